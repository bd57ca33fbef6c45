#pragma once

#include <QByteArray>
#include <QHostAddress>
#include <QList>
#include <QMap>
#include <QObject>
#include <QPointer>
#include <functional>
#include <memory>
#include <vector>

class QTcpServer;
class QTcpSocket;

namespace vd {

// A small HTTP/1.1 server for the local-network sync, one request per connection. It refuses on
// the headers alone: a POST without a Content-Length gets 411, one above the cap 413, before any
// of the body is read; a request that has not fully arrived 30 s after the connection (plus a
// second per megabyte of a declared body) is dropped, so a trickling client cannot hold a socket.
class LanHttpServer : public QObject {
    Q_OBJECT
public:
    // The largest body accepted: a delta with thirty photos' files fits.
    static constexpr qint64 kMaxBodyBytes = 256LL * 1024 * 1024;
    static constexpr int kMaxHeaderBytes = 16 * 1024;
    static constexpr int kRequestDeadlineMs = 30'000;
    static constexpr std::size_t kMaxConnections = 16;

    struct Request {
        QByteArray method;
        QByteArray path;                      // without the query
        QMap<QByteArray, QByteArray> headers; // names lower-cased
        QByteArray body;
        QHostAddress remoteAddress;
        QByteArray header(const QByteArray& name) const { return headers.value(name.toLower()); }
    };
    struct Response {
        int status = 200;
        QByteArray body{};
        QByteArray contentType = "application/json";
    };
    // Calls `respond` once, now or later; the answer is dropped when the client has gone.
    using Responder = std::function<void(Response)>;
    using Handler = std::function<void(Request, Responder)>;

    explicit LanHttpServer(Handler handler, QObject* parent = nullptr);
    ~LanHttpServer() override;

    // Listens on every address on one port (0: the first bind picks it). False, with nothing
    // bound, when any address cannot take the port.
    bool listen(const QList<QHostAddress>& addresses, quint16 port);
    quint16 port() const { return m_port; }
    QList<QHostAddress> boundAddresses() const;
    // Stops listening and drops every open connection.
    void close();
    // Stops listening; answers already written still go out, other connections are dropped.
    void stopAccepting();
    // Stops listening and deletes itself once the answers already written have gone out.
    void deleteWhenIdle();

    int deadlineMs = kRequestDeadlineMs;
    qint64 maxBodyBytes = kMaxBodyBytes;

private:
    struct Connection;
    void accept(QTcpServer* server);
    void readFrom(const std::shared_ptr<Connection>& connection);
    void answer(const std::shared_ptr<Connection>& connection, const Response& response);
    void drop(const std::shared_ptr<Connection>& connection);

    Handler m_handler;
    std::vector<QTcpServer*> m_servers;
    std::vector<std::shared_ptr<Connection>> m_connections;
    quint16 m_port = 0;
    bool m_deleteWhenIdle = false;
};

} // namespace vd
