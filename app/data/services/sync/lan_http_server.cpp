#include "data/services/sync/lan_http_server.h"

#include <QTcpServer>
#include <QTcpSocket>
#include <QTimer>

#include <algorithm>
#include <utility>

namespace vd {

struct LanHttpServer::Connection {
    QPointer<QTcpSocket> socket;
    QTimer* deadline = nullptr;
    QByteArray buffer;
    bool headersDone = false;
    bool answered = false;  // the handler has the request, or an answer went out
    bool responded = false; // the answer was written
    qint64 bodyLength = 0;
    Request request;
};

namespace {

QByteArray lanStatusText(int status) {
    switch (status) {
    case 200:
        return "OK";
    case 400:
        return "Bad Request";
    case 401:
        return "Unauthorized";
    case 403:
        return "Forbidden";
    case 404:
        return "Not Found";
    case 408:
        return "Request Timeout";
    case 409:
        return "Conflict";
    case 411:
        return "Length Required";
    case 413:
        return "Content Too Large";
    case 429:
        return "Too Many Requests";
    case 431:
        return "Request Header Fields Too Large";
    default:
        return status >= 500 ? "Internal Server Error" : "Status";
    }
}

} // namespace

LanHttpServer::LanHttpServer(Handler handler, QObject* parent)
    : QObject(parent)
    , m_handler(std::move(handler)) {}

LanHttpServer::~LanHttpServer() {
    close();
}

bool LanHttpServer::listen(const QList<QHostAddress>& addresses, quint16 port) {
    close();
    quint16 chosen = port;
    for (const QHostAddress& address : addresses) {
        auto* server = new QTcpServer(this);
        if (!server->listen(address, chosen)) {
            delete server;
            close();
            return false;
        }
        chosen = server->serverPort();
        connect(server, &QTcpServer::newConnection, this, [this, server] { accept(server); });
        m_servers.push_back(server);
    }
    m_port = m_servers.empty() ? 0 : chosen;
    return !m_servers.empty();
}

QList<QHostAddress> LanHttpServer::boundAddresses() const {
    QList<QHostAddress> out;
    for (const auto* server : m_servers)
        out << server->serverAddress();
    return out;
}

void LanHttpServer::close() {
    for (auto* server : m_servers) {
        server->close();
        server->deleteLater();
    }
    m_servers.clear();
    const auto open = m_connections;
    for (const auto& connection : open)
        drop(connection);
    m_port = 0;
}

void LanHttpServer::stopAccepting() {
    for (auto* server : m_servers) {
        server->close();
        server->deleteLater();
    }
    m_servers.clear();
    const auto open = m_connections;
    for (const auto& connection : open)
        if (!connection->responded)
            drop(connection);
}

void LanHttpServer::deleteWhenIdle() {
    stopAccepting();
    m_deleteWhenIdle = true;
    if (m_connections.empty())
        deleteLater();
}

void LanHttpServer::accept(QTcpServer* server) {
    while (QTcpSocket* socket = server->nextPendingConnection()) {
        // Ours, not the listening socket's: an answer still goes out after listening stops.
        socket->setParent(this);
        // Qt buffers no more than this unread, so a body that is refused is never taken in.
        socket->setReadBufferSize(64 * 1024);
        if (m_connections.size() >= kMaxConnections) {
            socket->abort();
            socket->deleteLater();
            continue;
        }
        auto connection = std::make_shared<Connection>();
        connection->socket = socket;
        connection->request.remoteAddress = socket->peerAddress();
        connection->deadline = new QTimer(socket);
        connection->deadline->setSingleShot(true);
        m_connections.push_back(connection);
        std::weak_ptr<Connection> weak = connection;
        // Never while the handler works (a pairing waits for the user): only a request that has
        // not arrived, or an answer the client does not take, runs out.
        connect(connection->deadline, &QTimer::timeout, this, [this, weak] {
            if (auto c = weak.lock(); c && (!c->answered || c->responded))
                drop(c);
        });
        connection->deadline->start(deadlineMs);
        connect(socket, &QTcpSocket::readyRead, this, [this, weak] {
            if (auto c = weak.lock())
                readFrom(c);
        });
        connect(socket, &QTcpSocket::disconnected, this, [this, weak] {
            if (auto c = weak.lock())
                drop(c);
        });
    }
}

void LanHttpServer::readFrom(const std::shared_ptr<Connection>& c) {
    if (!c->socket || c->answered)
        return;
    if (!c->headersDone) {
        c->buffer += c->socket->read(kMaxHeaderBytes + 4 - c->buffer.size());
        const qsizetype end = c->buffer.indexOf("\r\n\r\n");
        if (end < 0) {
            if (c->buffer.size() > kMaxHeaderBytes)
                answer(c, {431, {}, {}});
            return;
        }
        const QList<QByteArray> lines = c->buffer.left(end).split('\n');
        const QList<QByteArray> first = lines.value(0).trimmed().split(' ');
        if (first.size() != 3 || !first[2].startsWith("HTTP/1.")) {
            answer(c, {400, {}, {}});
            return;
        }
        c->request.method = first[0];
        const QByteArray target = first[1];
        const qsizetype query = target.indexOf('?');
        c->request.path = query < 0 ? target : target.left(query);
        for (qsizetype i = 1; i < lines.size(); ++i) {
            const qsizetype colon = lines[i].indexOf(':');
            if (colon > 0)
                c->request.headers.insert(lines[i].left(colon).trimmed().toLower(),
                                          lines[i].mid(colon + 1).trimmed());
        }
        c->headersDone = true;
        c->buffer = c->buffer.mid(end + 4);
        if (c->request.headers.contains("transfer-encoding")) {
            answer(c, {411, {}, {}});
            return;
        }
        const QByteArray lengthText = c->request.header("content-length");
        bool ok = lengthText.isEmpty();
        qint64 length = 0;
        if (!lengthText.isEmpty()) {
            length = lengthText.toLongLong(&ok);
            ok = ok && length >= 0;
        }
        if (!ok || (lengthText.isEmpty() && c->request.method == "POST")) {
            answer(c, {411, {}, {}});
            return;
        }
        if (length > maxBodyBytes) {
            answer(c, {413, {}, {}});
            return;
        }
        c->bodyLength = length;
        // A large body may take longer on a slow network, never without bound.
        c->deadline->start(deadlineMs + int(std::min<qint64>(length / (1024 * 1024), 600)) * 1000);
    }
    if (c->buffer.size() < c->bodyLength)
        c->buffer += c->socket->read(c->bodyLength - c->buffer.size());
    if (c->buffer.size() < c->bodyLength)
        return;
    c->deadline->stop();
    c->buffer.truncate(c->bodyLength);
    c->request.body = std::exchange(c->buffer, QByteArray());
    c->answered = true;
    std::weak_ptr<Connection> weak = c;
    QPointer<LanHttpServer> self(this);
    // The handler owns the request from here; the connection keeps none of its body.
    m_handler(std::move(c->request), [self, weak](Response response) {
        auto connection = weak.lock();
        if (!self || !connection)
            return;
        self->answer(connection, response);
    });
}

void LanHttpServer::answer(const std::shared_ptr<Connection>& c, const Response& response) {
    if (c->responded)
        return;
    c->answered = true;
    c->responded = true;
    if (!c->socket) {
        drop(c);
        return;
    }
    QByteArray head =
        "HTTP/1.1 " + QByteArray::number(response.status) + ' ' + lanStatusText(response.status) +
        "\r\nContent-Length: " + QByteArray::number(response.body.size()) + "\r\nConnection: close\r\n";
    if (!response.contentType.isEmpty())
        head += "Content-Type: " + response.contentType + "\r\n";
    c->socket->write(head + "\r\n");
    c->socket->write(response.body);
    // Closes once written; the client's unread body is discarded.
    c->socket->disconnectFromHost();
    if (c->socket)
        c->deadline->start(deadlineMs +
                           int(std::min<qint64>(response.body.size() / (1024 * 1024), 600)) * 1000);
}

void LanHttpServer::drop(const std::shared_ptr<Connection>& c) {
    const auto it = std::find(m_connections.begin(), m_connections.end(), c);
    if (it == m_connections.end())
        return;
    m_connections.erase(it);
    if (m_deleteWhenIdle && m_connections.empty())
        deleteLater();
    if (QTcpSocket* socket = c->socket) {
        socket->disconnect(this);
        socket->abort();
        socket->deleteLater();
    }
}

} // namespace vd
