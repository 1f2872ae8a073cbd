#include "app/ui/SingleInstance.h"

#include <QCryptographicHash>
#include <QDir>
#include <QLocalServer>
#include <QLocalSocket>
#include <QLockFile>

namespace {

constexpr const char kActivateRequest[] = "activate\n";
constexpr int kConnectTimeoutMs = 1000;

} // namespace

SingleInstance::SingleInstance(const std::string& folder, const std::string& name)
    : folder_(folder), name_(name)
{
}

SingleInstance::~SingleInstance() = default;

std::string SingleInstance::ServerName(const std::string& folder, const std::string& name)
{
    // A socket path has a small length limit, so the folder enters the name as a digest.
    const QByteArray key = QDir::cleanPath(QString::fromStdString(folder)).toUtf8();
    const QByteArray digest = QCryptographicHash::hash(key, QCryptographicHash::Sha1).toHex().left(16);
    return name + "-" + digest.toStdString();
}

bool SingleInstance::Acquire()
{
    const QString lockPath =
        QDir(QString::fromStdString(folder_)).filePath(QString::fromStdString(name_ + ".lock"));
    lock_ = std::make_unique<QLockFile>(lockPath);
    lock_->setStaleLockTime(0); // only a lock whose process is gone counts as stale
    if (!lock_->tryLock(0)) {
        if (lock_->error() == QLockFile::LockFailedError) {
            AskFirstInstanceForward();
            return false;
        }
        // A folder that takes no lock file cannot tell instances apart; run rather than refuse to start.
        return true;
    }
    const QString serverName = QString::fromStdString(ServerName(folder_, name_));
    QLocalServer::removeServer(serverName); // a socket left behind by a crashed instance
    server_ = new QLocalServer(this);
    server_->setSocketOptions(QLocalServer::UserAccessOption);
    connect(server_, &QLocalServer::newConnection, this, [this] { OnNewConnection(); });
    server_->listen(serverName);
    return true;
}

void SingleInstance::AskFirstInstanceForward() const
{
    QLocalSocket socket;
    socket.connectToServer(QString::fromStdString(ServerName(folder_, name_)));
    if (!socket.waitForConnected(kConnectTimeoutMs))
        return;
    socket.write(kActivateRequest);
    socket.waitForBytesWritten(kConnectTimeoutMs);
    socket.disconnectFromServer();
}

void SingleInstance::OnNewConnection()
{
    while (QLocalSocket* socket = server_->nextPendingConnection()) {
        connect(socket, &QLocalSocket::disconnected, socket, &QObject::deleteLater);
        connect(socket, &QLocalSocket::readyRead, this, [this, socket] {
            if (!socket->readAll().contains(kActivateRequest))
                return;
            ++activationRequests_;
            if (handler_)
                handler_();
        });
    }
}
