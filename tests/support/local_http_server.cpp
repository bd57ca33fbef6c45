/*
 * Answers HTTP requests on loopback from a thread with its own event loop, and separately provides
 * a port on which connects hang. The server's constructor waits until the listener has its port;
 * after that each accepted socket gets a Connection, which gathers bytes until one request is
 * complete, asks the owner for a route and writes it whole, slowly, endlessly or not at all.
 * Routes and recorded requests are shared with the callers' threads under one mutex, while the
 * byte count and the extra delay are atomics. The destructor ends the event loop and joins the
 * thread before any member goes away.
 */
#include "support/local_http_server.h"

#include <QHostAddress>
#include <QPointer>
#include <QSemaphore>
#include <QTcpServer>
#include <QTcpSocket>
#include <QThread>
#include <QTimer>
#include <algorithm>

#include <arpa/inet.h>
#include <netinet/in.h>
#include <sys/socket.h>
#include <unistd.h>

namespace vd::test {

namespace {

// A status outside the table keeps its number and gets a filler phrase: 418 goes out as "418
// Status".
QByteArray reasonFor(int status) {
    switch (status) {
    case 200:
        return "OK";
    case 204:
        return "No Content";
    case 301:
        return "Moved Permanently";
    case 302:
        return "Found";
    case 303:
        return "See Other";
    case 307:
        return "Temporary Redirect";
    case 308:
        return "Permanent Redirect";
    case 400:
        return "Bad Request";
    case 401:
        return "Unauthorized";
    case 403:
        return "Forbidden";
    case 404:
        return "Not Found";
    case 429:
        return "Too Many Requests";
    case 500:
        return "Internal Server Error";
    case 502:
        return "Bad Gateway";
    case 503:
        return "Service Unavailable";
    default:
        return "Status";
    }
}

// Reads one request from a socket, then writes the route's answer and closes.
class Connection : public QObject {
public:
    // The socket is the parent, so its deleteLater on disconnect takes this object along.
    Connection(QTcpSocket* socket, LocalHttpServer* owner)
        : QObject(socket)
        , m_socket(socket)
        , m_owner(owner) {
        connect(socket, &QTcpSocket::readyRead, this, [this] { read(); });
        connect(socket, &QTcpSocket::disconnected, socket, &QObject::deleteLater);
        connect(socket, &QTcpSocket::bytesWritten, this,
                [owner](qint64 bytes) { owner->addBytesSent(bytes); });
    }

private:
    // Runs on each readyRead. A request may arrive in pieces, so a call that finds it incomplete
    // returns and leaves the bytes in the buffer for the next one.
    void read() {
        m_buffer += m_socket->readAll();
        if (m_answered)
            return;
        const qsizetype headerEnd = m_buffer.indexOf("\r\n\r\n");
        if (headerEnd < 0)
            return;
        LocalHttpServer::Request request;
        const QList<QByteArray> lines = m_buffer.left(headerEnd).split('\n');
        // trimmed() drops the '\r' left by splitting at '\n'. value() yields an empty array for a
        // missing part, so a malformed request line gives an empty method or target instead of an
        // out-of-range access.
        const QList<QByteArray> first = lines.value(0).trimmed().split(' ');
        request.method = first.value(0);
        const QByteArray target = first.value(1);
        // "/search?q=a%20b" gives rawPath "/search" and rawQuery "q=a%20b". The cut comes before
        // decoding, so an encoded "%3F" stays part of the path.
        const qsizetype mark = target.indexOf('?');
        request.rawPath = mark < 0 ? target : target.left(mark);
        request.rawQuery = mark < 0 ? QByteArray() : target.mid(mark + 1);
        request.path = QUrl::fromPercentEncoding(request.rawPath);
        request.query = QUrlQuery(QString::fromLatin1(request.rawQuery));
        for (qsizetype i = 1; i < lines.size(); ++i) {
            const qsizetype colon = lines[i].indexOf(':');
            if (colon > 0)
                request.headers.insert(lines[i].left(colon).trimmed().toLower(),
                                       lines[i].mid(colon + 1).trimmed());
        }
        // The 4 below is the blank-line separator: with headerEnd 60 and a length of 10, the
        // request is complete at 74 bytes. A missing or non-numeric length counts as 0.
        const qsizetype length = request.headers.value("content-length", "0").toLongLong();
        if (m_buffer.size() < headerEnd + 4 + length)
            return;
        request.body = m_buffer.mid(headerEnd + 4, length);
        // Set before the answer is prepared, so bytes that arrive during a delay cannot start a
        // second one.
        m_answered = true;

        const LocalHttpServer::Route route = m_owner->answer(request);
        // The client may hang up during the delay and the socket be deleted; the guarded pointer
        // then reads as null. The route is captured by value because the reply can run after this
        // method has returned.
        QPointer<QTcpSocket> socket = m_socket;
        const auto reply = [socket, route] {
            if (!socket)
                return;
            if (route.drop) {
                socket->abort();
                return;
            }
            QByteArray out =
                "HTTP/1.1 " + QByteArray::number(route.status) + ' ' + reasonFor(route.status) + "\r\n";
            if (!route.contentType.isEmpty())
                out += "Content-Type: " + route.contentType + "\r\n";
            for (const auto& [name, value] : route.headers)
                out += name + ": " + value + "\r\n";
            // Checked before the trickle and the declared length, so an endless route ignores
            // both.
            if (route.endless) {
                out += "Transfer-Encoding: chunked\r\nConnection: close\r\n\r\n";
                socket->write(out);
                // Chunk framing is the size in hex, then the data: "xxxx" becomes "4\r\nxxxx\r\n".
                // The body must not be empty, since a chunk of size 0 ends the stream.
                const QByteArray chunk =
                    QByteArray::number(route.body.size(), 16) + "\r\n" + route.body + "\r\n";
                // Refilled whenever the kernel has taken most of what was written, so the server
                // itself never buffers much; it stops when the client hangs up.
                const auto refill = [socket, chunk] {
                    while (socket && socket->state() == QAbstractSocket::ConnectedState &&
                           socket->bytesToWrite() < 256 * 1024)
                        socket->write(chunk);
                };
                QObject::connect(socket, &QTcpSocket::bytesWritten, socket, refill);
                refill();
                return;
            }
            // 0 counts as a declared length; only a negative value falls back to the body's size.
            // A body of "{" declared as 100000 sends one byte and closes, which the client sees as
            // a truncated answer.
            const qint64 length = route.declaredLength >= 0 ? route.declaredLength : route.body.size();
            out += "Content-Length: " + QByteArray::number(length) + "\r\nConnection: close\r\n\r\n";
            if (route.trickleMs > 0) {
                socket->write(out);
                // Owned by the socket, so a client that hangs up also ends the timer.
                auto* drip = new QTimer(socket);
                QObject::connect(drip, &QTimer::timeout, socket,
                                 [socket, drip, body = route.body, sent = 0]() mutable {
                                     // `sent` lives in the lambda from tick to tick. For "ab" the
                                     // first tick sends "a", the second sends "b" and closes; an
                                     // empty body closes on the first tick.
                                     if (sent < body.size())
                                         socket->write(body.mid(sent++, 1));
                                     if (sent >= body.size()) {
                                         drip->stop();
                                         socket->disconnectFromHost();
                                     }
                                 });
                drip->start(route.trickleMs);
                return;
            }
            out += route.body;
            socket->write(out);
            // Unlike abort(), this closes only after the pending bytes are written.
            socket->disconnectFromHost();
        };
        // The wait is a timer rather than a sleep, so other connections are served meanwhile.
        if (route.delayMs > 0)
            QTimer::singleShot(route.delayMs, m_socket, reply);
        else
            reply();
    }

    QTcpSocket* m_socket;
    LocalHttpServer* m_owner;
    QByteArray m_buffer;
    bool m_answered = false;
};

} // namespace

class LocalHttpServer::Thread : public QThread {
public:
    explicit Thread(LocalHttpServer* owner)
        : m_owner(owner) {}
    // Hides QThread::start() and blocks until run() has stored the port; the semaphore orders that
    // write before the read here.
    quint16 start() {
        QThread::start();
        m_ready.acquire();
        return m_port;
    }

protected:
    void run() override {
        // Created inside run() so that the server and its sockets belong to this thread and its
        // event loop.
        QTcpServer server;
        server.listen(QHostAddress::LocalHost, 0);
        m_port = server.serverPort();
        QObject::connect(&server, &QTcpServer::newConnection, &server, [&server, this] {
            // One newConnection signal can stand for several waiting sockets, hence the loop.
            while (QTcpSocket* socket = server.nextPendingConnection())
                new Connection(socket, m_owner);
        });
        m_ready.release();
        exec();
        // Sockets are the server's children and go with it, here on their own thread.
    }

private:
    LocalHttpServer* m_owner;
    QSemaphore m_ready;
    quint16 m_port = 0;
};

LocalHttpServer::LocalHttpServer()
    : m_thread(std::make_unique<Thread>(this)) {
    // Started in the body, not the initializer list, so the members declared after m_thread exist
    // before the server thread can use them.
    m_port = m_thread->start();
}

LocalHttpServer::~LocalHttpServer() {
    m_thread->quit();
    m_thread->wait();
}

QUrl LocalHttpServer::url(const QString& path) const {
    // The path is substituted last, so a "%20" in it is not mistaken for a place marker.
    return QUrl(QStringLiteral("http://127.0.0.1:%1%2").arg(m_port).arg(path));
}

void LocalHttpServer::on(const QString& path, Route route) {
    handle(path, [route](const Request&) { return route; });
}

void LocalHttpServer::handle(const QString& path, Handler handler) {
    QMutexLocker lock(&m_mutex);
    // Replaces an earlier route for the same path; requests already answered keep the old one.
    m_routes.insert(path, std::move(handler));
}

std::unique_ptr<ScopedServiceOverride> LocalHttpServer::serve(const QString& service,
                                                              const QString& basePath) const {
    return std::make_unique<ScopedServiceOverride>(service, url(basePath));
}

LocalHttpServer::Route LocalHttpServer::answer(const Request& request) {
    Handler handler;
    {
        // The lock covers only the recording and the copy of the handler. The handler runs
        // unlocked, so it may itself call count() or on(); the mutex is not recursive. Delayed,
        // dropped and 404 requests are recorded too.
        QMutexLocker lock(&m_mutex);
        m_requests.push_back(request);
        handler = m_routes.value(request.path);
    }
    Route route = handler ? handler(request) : Route{.status = 404, .contentType = {}};
    // Adds to the route's own delay: 100 ms plus 50 ms waits 150 ms, also for a drop or a 404.
    route.delayMs += m_answerDelayMs;
    return route;
}

int LocalHttpServer::count(const QString& path) const {
    QMutexLocker lock(&m_mutex);
    if (path.isEmpty())
        return int(m_requests.size());
    return int(std::count_if(m_requests.begin(), m_requests.end(),
                             [&](const Request& r) { return r.path == path; }));
}

std::optional<LocalHttpServer::Request> LocalHttpServer::lastRequest() const {
    QMutexLocker lock(&m_mutex);
    if (m_requests.empty())
        return std::nullopt;
    return m_requests.back();
}

std::vector<LocalHttpServer::Request> LocalHttpServer::requests() const {
    QMutexLocker lock(&m_mutex);
    return m_requests;
}

void LocalHttpServer::clearRequests() {
    QMutexLocker lock(&m_mutex);
    m_requests.clear();
}

UnansweredPort::UnansweredPort() {
    m_listener = ::socket(AF_INET, SOCK_STREAM, 0);
    sockaddr_in address{};
    address.sin_family = AF_INET;
    address.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
    address.sin_port = 0;
    socklen_t size = sizeof(address);
    // Port 0 lets the kernel choose, and getsockname reads the choice back. On a failure m_ok
    // stays false and m_port 0, and the destructor still closes an opened listener.
    if (m_listener < 0 || ::bind(m_listener, reinterpret_cast<sockaddr*>(&address), size) != 0 ||
        ::listen(m_listener, 0) != 0 ||
        ::getsockname(m_listener, reinterpret_cast<sockaddr*>(&address), &size) != 0)
        return;
    m_port = ntohs(address.sin_port);
    // Fill the accept queue; once it is full the kernel drops further handshakes.
    for (int i = 0; i < 4; ++i) {
        // Non-blocking, so connect returns at once even when the queue is already full; its result
        // is not needed.
        const int filler = ::socket(AF_INET, SOCK_STREAM | SOCK_NONBLOCK, 0);
        if (filler < 0)
            break;
        ::connect(filler, reinterpret_cast<sockaddr*>(&address), sizeof(address));
        m_fillers.push_back(filler);
    }
    m_ok = true;
}

UnansweredPort::~UnansweredPort() {
    for (const int filler : m_fillers)
        ::close(filler);
    if (m_listener >= 0)
        ::close(m_listener);
}

QUrl UnansweredPort::url() const {
    return QUrl(QStringLiteral("http://127.0.0.1:%1").arg(m_port));
}

} // namespace vd::test
