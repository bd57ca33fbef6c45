#pragma once

#include <QFuture>
#include <QObject>
#include <QStringList>
#include <memory>

class QLocalServer;
class QLocalSocket;
class QLockFile;

namespace vd {

// One running window per user and database folder. The first start becomes the primary and
// listens on a local socket; a later start hands its arguments (deep links) to it and exits
// without opening the database. The primary hears them through argumentsReceived().
//
//     SingleInstance guard(SingleInstance::serverNameFor(databaseFolder));
//     switch (guard.claim(arguments)) {
//     case SingleInstance::Role::handedOver: return;          // the other window has them
//     case SingleInstance::Role::primary: break;              // open the database, run
//     case SingleInstance::Role::otherNotAnswering: break;    // say so; Retry calls claimAsync()
//     }
//     connect(&guard, &SingleInstance::argumentsReceived, router, &LinkRouter::open);
//
// The running application's guard is SingleInstance::current() (null in tests that set none);
// launchArguments() are the arguments of this start, handled like received ones.
//
// On Unix the socket lives in the user's private runtime folder and only the user may connect;
// on Windows the pipe name carries the user. Messages are bounded in size and time.
class SingleInstance : public QObject {
    Q_OBJECT
public:
    enum class Role {
        primary,           // this process runs; later starts hand their arguments here
        handedOver,        // the running window took this start's arguments: exit now
        otherNotAnswering, // another window holds the guard but did not answer in time
    };
    static constexpr int kDefaultTimeoutMs = 3000;

    // The server name for a database folder: per user, the same for every spelling of the path.
    static QString serverNameFor(const QString& databaseFolder);

    explicit SingleInstance(QString serverName, QObject* parent = nullptr);
    ~SingleInstance() override;

    // Becomes the primary or hands `arguments` to the running one, blocking at most about
    // `timeoutMs` (start-up, before the event loop runs).
    Role claim(const QStringList& arguments, int timeoutMs = kDefaultTimeoutMs);
    // The same off the UI thread (a retry while the window shows); the result lands on this
    // object's thread, which then listens when it became the primary.
    QFuture<Role> claimAsync(const QStringList& arguments, int timeoutMs = kDefaultTimeoutMs);

    Role role() const { return m_role; }
    bool isPrimary() const { return m_role == Role::primary; }
    const QString& serverName() const { return m_serverName; }
    // The arguments this process was started with (given to the last claim).
    const QStringList& launchArguments() const { return m_launchArguments; }

    static SingleInstance* current();
    static void setCurrent(SingleInstance* guard);

Q_SIGNALS:
    // On the primary, on its thread: another start's arguments, in their order.
    void argumentsReceived(const QStringList& arguments);

private:
    enum class Forward { handedOver, noServer, notAnswering };
    static Forward forward(const QString& serverName, const QStringList& arguments, int timeoutMs);
    Role settle(Forward result);
    bool listen();
    void readMessage(QLocalSocket* socket);

    QString m_serverName;
    QStringList m_launchArguments;
    Role m_role = Role::otherNotAnswering;
    std::shared_ptr<QLockFile> m_lock;
    QLocalServer* m_server = nullptr;
};

} // namespace vd
