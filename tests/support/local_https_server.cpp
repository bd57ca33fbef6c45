/*
 * Answers HTTPS requests on loopback with bodies looked up by path, on a thread with its own event
 * loop. Each incoming connection becomes an encrypted socket that gathers the decrypted bytes up
 * to the end of the headers, asks the owner for the body, writes it and closes. The routes, counts
 * and last query are shared with the callers' threads under one mutex. The constructor returns
 * once the port is known, and the destructor joins the thread.
 */
#include "support/local_https_server.h"

#include <QHostAddress>
#include <QSemaphore>
#include <QSslCertificate>
#include <QSslKey>
#include <QSslSocket>
#include <QTcpServer>
#include <QThread>

namespace vd::test {

namespace {

class TlsServer : public QTcpServer {
public:
    TlsServer(QSslCertificate certificate, QSslKey key, LocalHttpsServer* owner)
        : m_certificate(std::move(certificate))
        , m_key(std::move(key))
        , m_owner(owner) {}

protected:
    // Overridden to build a QSslSocket from the descriptor in place of the plain socket QTcpServer
    // would create.
    void incomingConnection(qintptr descriptor) override {
        auto* socket = new QSslSocket(this);
        if (!socket->setSocketDescriptor(descriptor)) {
            delete socket;
            return;
        }
        // Certificate and key must be set before startServerEncryption(), as the handshake
        // presents them.
        socket->setLocalCertificate(m_certificate);
        socket->setPrivateKey(m_key);
        // Shared with the readyRead lambda, so the bytes gathered so far last from one signal to
        // the next.
        auto buffer = std::make_shared<QByteArray>();
        connect(socket, &QSslSocket::readyRead, socket, [this, socket, buffer] {
            *buffer += socket->readAll();
            const qsizetype end = buffer->indexOf("\r\n\r\n");
            if (end < 0)
                return;
            // "GET /api/x?a=1 HTTP/1.1" gives the target "/api/x?a=1", split below into path
            // "/api/x" and query "a=1".
            const QByteArray target = buffer->left(buffer->indexOf("\r\n")).split(' ').value(1);
            const QUrl url(QString::fromLatin1(target));
            const QByteArray body = m_owner->answer(url.path(), QUrlQuery(url.query()));
            // Null and empty differ: a path without a route yields a null array and 404, while a
            // route set to "" yields 200 with length 0.
            const QByteArray status = body.isNull() ? "404 Not Found" : "200 OK";
            socket->write("HTTP/1.1 " + status + "\r\nContent-Type: application/json\r\nContent-Length: " +
                          QByteArray::number(body.size()) + "\r\nConnection: close\r\n\r\n" + body);
            socket->disconnectFromHost();
        });
        connect(socket, &QSslSocket::disconnected, socket, &QObject::deleteLater);
        // A client that rejects the certificate ends up here without reaching answer(), so it is
        // not counted.
        connect(socket, &QSslSocket::errorOccurred, socket, [socket](QAbstractSocket::SocketError) {
            socket->abort();
            socket->deleteLater();
        });
        socket->startServerEncryption();
    }

private:
    QSslCertificate m_certificate;
    QSslKey m_key;
    LocalHttpsServer* m_owner;
};

} // namespace

class LocalHttpsServer::Thread : public QThread {
public:
    Thread(QByteArray certificatePem, QByteArray keyPem, LocalHttpsServer* owner)
        : m_certificatePem(std::move(certificatePem))
        , m_keyPem(std::move(keyPem))
        , m_owner(owner) {}
    // Written before `ready` is released and read only after the constructor has acquired it, so
    // it needs no lock.
    quint16 port = 0;
    QSemaphore ready;

protected:
    void run() override {
        // The key is parsed as elliptic-curve PEM; an RSA key would give a null QSslKey.
        TlsServer server(QSslCertificate(m_certificatePem, QSsl::Pem), QSslKey(m_keyPem, QSsl::Ec, QSsl::Pem),
                         m_owner);
        server.listen(QHostAddress::LocalHost, 0);
        port = server.serverPort();
        ready.release();
        exec();
    }

private:
    QByteArray m_certificatePem;
    QByteArray m_keyPem;
    LocalHttpsServer* m_owner;
};

LocalHttpsServer::LocalHttpsServer(const QByteArray& certificatePem, const QByteArray& keyPem)
    : m_thread(std::make_unique<Thread>(certificatePem, keyPem, this)) {
    m_thread->start();
    m_thread->ready.acquire();
}

LocalHttpsServer::~LocalHttpsServer() {
    m_thread->quit();
    m_thread->wait();
}

QUrl LocalHttpsServer::url() const {
    return QUrl(QStringLiteral("https://127.0.0.1:%1").arg(m_thread->port));
}

void LocalHttpsServer::on(const QString& path, const QByteArray& body) {
    QMutexLocker lock(&m_mutex);
    m_routes.insert(path, body);
}

int LocalHttpsServer::count(const QString& path) const {
    QMutexLocker lock(&m_mutex);
    return m_counts.value(path);
}

QUrlQuery LocalHttpsServer::lastQuery() const {
    QMutexLocker lock(&m_mutex);
    return m_lastQuery;
}

QByteArray LocalHttpsServer::answer(const QString& path, const QUrlQuery& query) {
    QMutexLocker lock(&m_mutex);
    // Counts paths without a route as well; operator[] starts a new path at 0.
    m_counts[path] += 1;
    m_lastQuery = query;
    return m_routes.contains(path) ? m_routes.value(path) : QByteArray();
}

} // namespace vd::test
