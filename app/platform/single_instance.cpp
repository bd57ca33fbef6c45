#include "platform/single_instance.h"

#include <QCryptographicHash>
#include <QDebug>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QJsonArray>
#include <QJsonDocument>
#include <QLocalServer>
#include <QLocalSocket>
#include <QLockFile>
#include <QStandardPaths>
#include <QTimer>
#include <QtConcurrent/QtConcurrentRun>
#include <QtEndian>
#include <atomic>

namespace vd {

namespace {
// A message is a 4-byte big-endian length and that many bytes of a JSON array of strings.
constexpr qint64 kMaxMessageBytes = 1 << 20;
constexpr int kHeaderBytes = 4;
const QByteArray kAck = QByteArrayLiteral("OK\n");
// A connection that has not sent its whole message by then is dropped.
constexpr int kReceiveTimeoutMs = 5000;

std::atomic<SingleInstance*> g_current{nullptr};

QString userName() {
    const QString name = qEnvironmentVariable("USER");
    return name.isEmpty() ? qEnvironmentVariable("USERNAME") : name;
}

QByteArray encode(const QStringList& arguments) {
    const QByteArray body =
        QJsonDocument(QJsonArray::fromStringList(arguments)).toJson(QJsonDocument::Compact);
    QByteArray message(kHeaderBytes, '\0');
    qToBigEndian<quint32>(static_cast<quint32>(body.size()), message.data());
    return message + body;
}
} // namespace

QString SingleInstance::serverNameFor(const QString& databaseFolder) {
    QString folder = QDir::cleanPath(QFileInfo(databaseFolder).absoluteFilePath());
    if (const QString canonical = QFileInfo(folder).canonicalFilePath(); !canonical.isEmpty())
        folder = canonical;
    const QByteArray key = (userName() + u'\n' + folder).toUtf8();
    const QString id =
        QStringLiteral("verdamira-") +
        QString::fromLatin1(QCryptographicHash::hash(key, QCryptographicHash::Sha256).toHex().left(32));
#ifdef Q_OS_UNIX
    // The user's private runtime folder (mode 0700), so nobody else can take or spoof the name.
    QString dir = QStandardPaths::writableLocation(QStandardPaths::RuntimeLocation);
    if (dir.isEmpty())
        dir = QDir::tempPath();
    return QDir(dir).filePath(id);
#else
    return id;
#endif
}

SingleInstance::SingleInstance(QString serverName, QObject* parent)
    : QObject(parent)
    , m_serverName(std::move(serverName)) {}

SingleInstance::~SingleInstance() {
    if (current() == this)
        setCurrent(nullptr);
}

SingleInstance* SingleInstance::current() {
    return g_current.load();
}
void SingleInstance::setCurrent(SingleInstance* guard) {
    g_current.store(guard);
}

SingleInstance::Forward SingleInstance::forward(const QString& serverName, const QStringList& arguments,
                                                int timeoutMs) {
    QLocalSocket socket;
    socket.connectToServer(serverName);
    if (!socket.waitForConnected(timeoutMs)) {
        const auto error = socket.error();
        // No live listener behind the name (never started, or a crash left its socket file).
        if (error == QLocalSocket::ServerNotFoundError || error == QLocalSocket::ConnectionRefusedError)
            return Forward::noServer;
        return Forward::notAnswering;
    }
    socket.write(encode(arguments));
    if (!socket.waitForBytesWritten(timeoutMs))
        return Forward::notAnswering;
    QByteArray reply;
    while (reply.size() < kAck.size() && socket.waitForReadyRead(timeoutMs))
        reply += socket.readAll();
    return reply.startsWith(kAck) ? Forward::handedOver : Forward::notAnswering;
}

SingleInstance::Role SingleInstance::claim(const QStringList& arguments, int timeoutMs) {
    m_launchArguments = arguments;
    if (isPrimary())
        return m_role;
    // Serialises two starts at the same moment: without it both could see no server and listen.
    m_lock = std::make_shared<QLockFile>(m_serverName + QStringLiteral(".lock"));
    m_lock->setStaleLockTime(0); // a lock whose process is gone is stale at once
    if (!m_lock->tryLock(timeoutMs)) {
        m_lock.reset();
        return m_role = Role::otherNotAnswering;
    }
    return settle(forward(m_serverName, arguments, timeoutMs));
}

QFuture<SingleInstance::Role> SingleInstance::claimAsync(const QStringList& arguments, int timeoutMs) {
    m_launchArguments = arguments;
    if (isPrimary())
        return QtFuture::makeReadyFuture(m_role);
    auto lock = std::make_shared<QLockFile>(m_serverName + QStringLiteral(".lock"));
    lock->setStaleLockTime(0);
    const QString name = m_serverName;
    return QtConcurrent::run([lock, name, arguments, timeoutMs] {
               if (!lock->tryLock(timeoutMs))
                   return std::optional<Forward>();
               return std::optional<Forward>(forward(name, arguments, timeoutMs));
           })
        .then(this, [this, lock](std::optional<Forward> result) {
            if (!result)
                return m_role = Role::otherNotAnswering;
            m_lock = lock;
            return settle(*result);
        });
}

SingleInstance::Role SingleInstance::settle(Forward result) {
    switch (result) {
    case Forward::handedOver:
        m_role = Role::handedOver;
        break;
    case Forward::notAnswering:
        m_role = Role::otherNotAnswering;
        break;
    case Forward::noServer:
        // Even when listening fails (no runtime folder) this start runs: one window without the
        // guard is better than none.
        listen();
        m_role = Role::primary;
        break;
    }
    if (m_lock)
        m_lock->unlock();
    m_lock.reset();
    return m_role;
}

namespace {
// Socket files that hard-killed runs for other garden folders left in the runtime folder: nothing
// listens behind them any more (a refused connection says so at once).
void sweepStaleGuards(const QString& ownName) {
    const QFileInfo own(ownName);
    if (!own.isAbsolute())
        return;
    const QDir dir = own.absoluteDir();
    for (const QFileInfo& entry :
         dir.entryInfoList({QStringLiteral("verdamira-*")}, QDir::System | QDir::NoDotAndDotDot)) {
        if (entry.fileName().endsWith(QLatin1String(".lock")) || entry.filePath() == own.filePath())
            continue;
        QLocalSocket probe;
        probe.connectToServer(entry.filePath());
        if (!probe.waitForConnected(50) && probe.error() == QLocalSocket::ConnectionRefusedError)
            QFile::remove(entry.filePath());
        probe.abort();
    }
}
} // namespace

bool SingleInstance::listen() {
    // A socket file left by a process that ended without closing it.
    QLocalServer::removeServer(m_serverName);
    sweepStaleGuards(m_serverName);
    m_server = new QLocalServer(this);
    m_server->setSocketOptions(QLocalServer::UserAccessOption);
    if (!m_server->listen(m_serverName)) {
        qWarning().noquote()
            << QStringLiteral("Single-instance guard not listening: %1").arg(m_server->errorString());
        delete m_server;
        m_server = nullptr;
        return false;
    }
    connect(m_server, &QLocalServer::newConnection, this, [this] {
        while (QLocalSocket* socket = m_server->nextPendingConnection()) {
            connect(socket, &QLocalSocket::disconnected, socket, &QObject::deleteLater);
            connect(socket, &QLocalSocket::readyRead, this, [this, socket] { readMessage(socket); });
            QTimer::singleShot(kReceiveTimeoutMs, socket, [socket] { socket->abort(); });
            readMessage(socket);
        }
    });
    return true;
}

void SingleInstance::readMessage(QLocalSocket* socket) {
    if (socket->bytesAvailable() < kHeaderBytes)
        return;
    const QByteArray header = socket->peek(kHeaderBytes);
    const qint64 length = qFromBigEndian<quint32>(header.constData());
    if (length > kMaxMessageBytes) {
        socket->abort();
        return;
    }
    if (socket->bytesAvailable() < kHeaderBytes + length)
        return;
    socket->read(kHeaderBytes);
    const QJsonDocument document = QJsonDocument::fromJson(socket->read(length));
    if (!document.isArray()) {
        socket->abort();
        return;
    }
    QStringList arguments;
    for (const auto& value : document.array())
        arguments << value.toString();
    socket->write(kAck);
    socket->flush();
    socket->disconnectFromServer();
    Q_EMIT argumentsReceived(arguments);
}

} // namespace vd
