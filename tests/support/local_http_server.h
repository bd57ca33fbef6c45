#pragma once

#include "platform/service_settings.h"

#include <QByteArray>
#include <QMap>
#include <QMutex>
#include <QString>
#include <QUrl>
#include <QUrlQuery>
#include <atomic>
#include <functional>
#include <memory>
#include <optional>
#include <vector>

namespace vd::test {

// A small HTTP/1.1 server on 127.0.0.1 at a free port, running in its own thread, so a client
// blocking on any thread (the test's own included) still gets its answer.
//
//   LocalHttpServer server;
//   server.on("/v1/archive", {.body = R"({"daily":{}})"});            // 200 with a JSON body
//   server.on("/search", {.status = 429});                             // any status
//   server.on("/slow", {.body = "{}", .delayMs = 1500});               // answer after a delay
//   server.on("/broken", {.body = "{not json"});                       // broken JSON
//   server.on("/gone", {.drop = true});                                // close without answering
//   server.on("/drip", {.body = "{...}", .trickleMs = 50});            // the body one byte at a time
//   server.on("/short", {.body = "{", .declaredLength = 100000});      // a body cut short after the headers
//   server.on("/flood", {.body = "xxxx", .endless = true});            // the body repeated, chunked, forever
//   ... server.bytesSent() ...                                         // what the kernel took of it so far
//   server.on("/moved", LocalHttpServer::redirect("/elsewhere"));      // 302 to a path or an address
//   server.handle("/q", [](const auto& req) { return LocalHttpServer::Route{.body = req.path.toUtf8()}; });
//   auto scope = server.serve("openMeteoArchive", "/v1");              // the service's base address = here
//   ... run the code under test ...
//   EXPECT_EQ(server.count("/v1/archive"), 1);
//   EXPECT_EQ(server.lastRequest()->query.queryItemValue("latitude"), "40.7");
//   EXPECT_EQ(server.lastRequest()->header("user-agent"), "Verdamira/0.1.0");
//
// A path without a route answers 404 with an empty body. Routes match the path exactly (the
// query is ignored) and may be changed while the server runs.
class LocalHttpServer {
public:
    struct Route {
        int status = 200;
        QByteArray body{};
        QByteArray contentType = "application/json";
        int delayMs = 0;   // wait this long before answering (past a client's time-out, say)
        bool drop = false; // close the connection without an answer
        QList<QPair<QByteArray, QByteArray>> headers{};
        int trickleMs = 0;          // send the body one byte per this many ms (never silent, never done soon)
        qint64 declaredLength = -1; // the Content-Length sent instead of the body's own size
        bool endless = false;       // chunked, the body sent again and again until the client hangs up
    };
    static Route redirect(const QByteArray& location, int status = 302) {
        return {.status = status, .body = {}, .contentType = {}, .headers = {{"Location", location}}};
    }
    struct Request {
        QByteArray method;
        QString path;       // decoded
        QByteArray rawPath; // as sent, percent-encoding kept
        QUrlQuery query;
        QByteArray rawQuery;
        QMap<QByteArray, QByteArray> headers; // names lower-cased
        QByteArray body;
        QByteArray header(const QByteArray& name) const { return headers.value(name.toLower()); }
    };
    using Handler = std::function<Route(const Request&)>;

    LocalHttpServer();
    ~LocalHttpServer();
    LocalHttpServer(const LocalHttpServer&) = delete;
    LocalHttpServer& operator=(const LocalHttpServer&) = delete;

    quint16 port() const { return m_port; }
    // http://127.0.0.1:<port> followed by `path`.
    QUrl url(const QString& path = {}) const;

    void on(const QString& path, Route route);
    void handle(const QString& path, Handler handler);
    // Every answer, whatever its route, waits this much longer (a service far away).
    void answerAfter(int delayMs) { m_answerDelayMs = delayMs; }

    // Points a service's base address here (plus `basePath`) until the returned object dies.
    std::unique_ptr<ScopedServiceOverride> serve(const QString& service, const QString& basePath = {}) const;

    // Requests received (fully read), for one path or for all when `path` is empty.
    int count(const QString& path = {}) const;
    std::optional<Request> lastRequest() const;
    std::vector<Request> requests() const;
    void clearRequests();
    // Bytes of answers the kernel took from the server (headers and chunk framing included), all
    // routes together; a test of a byte cap compares it with the cap.
    qint64 bytesSent() const { return m_bytesSent.load(); }
    void resetBytesSent() { m_bytesSent = 0; }
    void addBytesSent(qint64 bytes) { m_bytesSent += bytes; }

    // Called on the server thread.
    Route answer(const Request& request);

private:
    class Thread;
    mutable QMutex m_mutex;
    QMap<QString, Handler> m_routes;
    std::vector<Request> m_requests;
    std::unique_ptr<Thread> m_thread;
    quint16 m_port = 0;
    std::atomic<qint64> m_bytesSent{0};
    std::atomic<int> m_answerDelayMs{0};
};

// A port on 127.0.0.1 that takes no new connection: its backlog is full and it never accepts,
// so a connect to it hangs until the client's connect time-out.
class UnansweredPort {
public:
    UnansweredPort();
    ~UnansweredPort();
    UnansweredPort(const UnansweredPort&) = delete;
    UnansweredPort& operator=(const UnansweredPort&) = delete;
    quint16 port() const { return m_port; }
    bool ok() const { return m_ok; }
    QUrl url() const;

private:
    int m_listener = -1;
    std::vector<int> m_fillers;
    quint16 m_port = 0;
    bool m_ok = false;
};

} // namespace vd::test
