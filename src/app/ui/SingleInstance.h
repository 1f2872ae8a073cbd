#pragma once
// One RD482 per settings folder. The first instance holds a lock file in the folder and listens on a local
// socket named after it; a later start finds the lock held, asks the first instance through the socket to
// come forward and ends. A lock left behind by a crashed instance is taken over (its process is gone).

#include <QObject>

#include <functional>
#include <memory>
#include <string>

class QLocalServer;
class QLockFile;

class SingleInstance : public QObject {
public:
    // `folder` is the settings folder (no trailing separator needed); `name` the program's name.
    SingleInstance(const std::string& folder, const std::string& name);
    ~SingleInstance() override;
    SingleInstance(const SingleInstance&) = delete;
    SingleInstance& operator=(const SingleInstance&) = delete;

    // True when this is the first instance (it now listens for later starts). False when another instance
    // runs; that one has then been asked to come forward.
    bool Acquire();

    // Called on the UI thread each time a later start asks this instance to come forward.
    void SetActivationHandler(std::function<void()> handler) { handler_ = std::move(handler); }
    // How many requests to come forward this instance received.
    int ActivationRequests() const { return activationRequests_; }

    // The socket name for the folder and program: the same for every start that shares the folder.
    static std::string ServerName(const std::string& folder, const std::string& name);

private:
    void AskFirstInstanceForward() const;
    void OnNewConnection();

    std::string folder_;
    std::string name_;
    std::unique_ptr<QLockFile> lock_;
    QLocalServer* server_ = nullptr;
    std::function<void()> handler_;
    int activationRequests_ = 0;
};
