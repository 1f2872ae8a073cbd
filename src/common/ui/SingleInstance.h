#pragma once
// One RD482 per settings folder. The first instance holds a lock file in the folder and listens on a local
// stream socket named after it; a later start finds the lock held, connects, asks the first instance to come
// forward and ends. A lock left behind by a crashed instance is taken over (its process is gone), and so is
// the socket file it left.

#include <QObject>

#include <functional>
#include <memory>
#include <string>
#include <vector>

class QLockFile;
class QSocketNotifier;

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

    // The socket name for the folder, program and user: the same for every start that shares them.
    static std::string ServerName(const std::string& folder, const std::string& name);
    // The socket file: in the user's runtime folder ($XDG_RUNTIME_DIR), else in the temporary folder,
    // whichever gives a path that fits a socket address; empty when none does.
    static std::string SocketPath(const std::string& folder, const std::string& name);
    // True when a first instance for the folder and program listens now. It is not asked to come forward.
    static bool IsRunning(const std::string& folder, const std::string& name);

private:
    struct Connection;

    void Listen();
    void AskFirstInstanceForward() const;
    void OnNewConnection();
    void OnReadable(Connection& connection);
    void Drop(Connection& connection);

    std::string folder_;
    std::string name_;
    std::unique_ptr<QLockFile> lock_;
    std::string socketPath_; // set while this instance owns the socket file
    int listenFd_ = -1;
    QSocketNotifier* listenNotifier_ = nullptr;
    std::vector<std::unique_ptr<Connection>> connections_;
    std::function<void()> handler_;
    int activationRequests_ = 0;
};
