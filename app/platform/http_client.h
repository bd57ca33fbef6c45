#pragma once

#include "platform/http_error.h"

#include <QByteArray>
#include <QDeadlineTimer>
#include <QFuture>
#include <QJsonDocument>
#include <QList>
#include <QPair>
#include <QSslConfiguration>
#include <QString>
#include <QStringList>
#include <QUrl>
#include <atomic>
#include <memory>
#include <optional>

namespace vd {

// The one way the program calls an outside service.
//
//   HttpClient client({.service = "openMeteoArchive", .defaultBaseUrl =
//   "https://archive-api.open-meteo.com/v1",
//                      .connectTimeoutMs = 12000, .receiveTimeoutMs = 30000, .deadlineMs = 60000});
//   HttpResponse r = client.get("/archive", {{"latitude", "40.7"}, {"longitude", "-74.0"}});
//   if (r.status == 200 && !r.body.isEmpty()) { QJsonDocument doc = r.json(); ... }
//
// - The base address is looked up per request through ServiceSettings (a preference, or a test's
//   override), so tests point a service at 127.0.0.1 without touching the client.
// - `send` blocks: call it on a worker thread (QtConcurrent::run) or, from UI code, co_await
//   `sendAsync(...)` (a QFuture) with QCoro and check the widget is still alive afterwards. A
//   service built on the client stays synchronous; UI code runs the whole service call off the UI
//   thread the same way.
// - Three limits bound a request: the connect limit, the receive limit (silence once sent) and an
//   overall deadline from start to the last byte, so a server trickling bytes cannot hold it.
//   Running past either of the last two is HttpError::receiveTimeout.
// - A byte cap bounds the body, counted while it arrives and however it is sent (Qt may hold only
//   a small buffer of it unread); past it the request ends as HttpError::badBody. A JSON body
//   (one that starts with '{' or '[') is also held to a nesting depth and a number of values,
//   since a few megabytes of nested arrays parse into gigabytes. The settings may change all three
//   per service, beside the time-outs (ServiceLimits). So does a body shorter than its Content-Length or
//   broken off mid-way, whatever the status: a partial answer is never handed on as a whole one.
// - Redirects are followed (at most `maxRedirects` hops, within the one deadline) only to the same
//   scheme, host and port, or to a host the client names in `redirectHosts`; such a hop carries
//   none of the client's or the request's own headers and no body, so a key never reaches another
//   host. Any other redirect is HttpError::badResponse with its status. The test program's
//   loopback guard is checked on every hop.
// - Failures are HttpError (see its kinds). An answer whose status the policy rejects is
//   HttpError::badResponse with the status; every accepted status is returned as an answer.
//   From a QFuture the error arrives wrapped in QUnhandledException; its exception() holds it.
// - Error texts name the method and the address without the query, so keys and user input in
//   the query never reach a log or a screen. Put secrets in the query or a header, never the path.
// - Text from users or from responses that goes into the path must pass through `segment`.

// Which statuses count as an answer.
struct StatusPolicy {
    int lowest = 100;
    int highest = 599;
    bool accepts(int status) const { return status >= lowest && status <= highest; }

    static StatusPolicy anyBelow600() { return {100, 599}; }
    static StatusPolicy successOnly() { return {200, 299}; }
    // Statuses below `limit` are answers; `limit` and above raise.
    static StatusPolicy below(int limit) { return {100, limit - 1}; }
};

using HttpHeaders = QList<QPair<QByteArray, QByteArray>>;
using HttpQuery = QList<QPair<QString, QString>>;

inline constexpr qint64 kDefaultMaxBodyBytes = 4 * 1024 * 1024;
inline constexpr int kDefaultMaxJsonDepth = 32;
inline constexpr qint64 kDefaultMaxJsonValues = 250000;

struct HttpClientOptions {
    QString service{};        // the settings name of the base address ("services/<service>/baseUrl")
    QString defaultBaseUrl{}; // used when nothing overrides it
    int connectTimeoutMs = 10000;
    int receiveTimeoutMs = 10000;                 // longest silence once the request is sent
    int deadlineMs = 30000;                       // longest whole request, however steadily bytes trickle in
    QByteArray accept = "application/json";       // empty sends no Accept header
    bool sendUserAgent = true;                    // "Verdamira/<version>"
    qint64 maxBodyBytes = kDefaultMaxBodyBytes;   // longest body read; the answers of most services are small
    int maxJsonDepth = kDefaultMaxJsonDepth;      // deepest nesting of a JSON body
    qint64 maxJsonValues = kDefaultMaxJsonValues; // most values (objects, arrays and members) in a JSON body
    StatusPolicy statuses = StatusPolicy::anyBelow600();
    HttpHeaders headers{};       // sent with every request (never past a redirect to another host)
    QStringList redirectHosts{}; // other hosts ("host" or "host:port") a redirect may lead to
    int maxRedirects = 5;
    std::optional<QSslConfiguration> tls{}; // e.g. extra trusted roots for one service
};

// Shared between the caller and a running request; cancel() ends it with HttpError::cancelled.
class HttpCancelToken {
public:
    void cancel() { m_cancelled = true; }
    bool isCancelled() const { return m_cancelled; }

private:
    std::atomic_bool m_cancelled{false};
};

// One deadline for every request this thread makes while it lives (a refresh's steps, say): a
// request gets at most the time left, and one that starts after it is gone fails at once with
// HttpError::receiveTimeout, so services that never answer cost a run its deadline, not the sum
// of their limits. Scopes nest; the inner one holds until it ends.
class HttpRunDeadline {
public:
    explicit HttpRunDeadline(QDeadlineTimer deadline);
    ~HttpRunDeadline();
    HttpRunDeadline(const HttpRunDeadline&) = delete;
    HttpRunDeadline& operator=(const HttpRunDeadline&) = delete;

    // The deadline in force on this thread, if any.
    static std::optional<QDeadlineTimer> current();

private:
    std::optional<QDeadlineTimer> m_previous;
};

struct HttpRequest {
    QByteArray method = "GET";
    QString path{};    // appended to the base address' path; already percent-encoded (see segment)
    HttpQuery query{}; // in order; the client encodes keys and values
    HttpHeaders headers{};
    QByteArray body{};
    std::optional<StatusPolicy> statuses{}; // overrides the client's policy for this call
    std::optional<int> deadlineMs{};        // overrides the client's overall limit (a long download, say)
    std::optional<qint64> maxBodyBytes{};   // overrides the client's byte cap
    std::shared_ptr<HttpCancelToken> cancel{};
};

struct HttpResponse {
    int status = 0;
    QByteArray body{};
    HttpHeaders headers{};

    bool isOk() const { return status == 200 && !body.isEmpty(); }
    QString text() const { return QString::fromUtf8(body); }
    // Case-insensitive; empty when absent.
    QByteArray header(const QByteArray& name) const;
    // The body as JSON; broken JSON raises HttpError::badBody.
    QJsonDocument json() const;
};

class HttpClient {
public:
    explicit HttpClient(HttpClientOptions options);

    // Blocking. Throws HttpError.
    HttpResponse send(const HttpRequest& request) const;
    HttpResponse get(const QString& path, const HttpQuery& query = {}) const;
    // Runs `send` on the global thread pool.
    QFuture<HttpResponse> sendAsync(HttpRequest request) const;

    // The base address in force now.
    QUrl baseUrl() const;
    // The full address of a request (base + path + encoded query).
    QUrl urlFor(const HttpRequest& request) const;
    const HttpClientOptions& options() const { return m_options; }

    // One path segment, percent-encoded ("a/b c" gives "a%2Fb%20c").
    static QString segment(const QString& raw);
    static QByteArray userAgent();

private:
    HttpClientOptions m_options;
};

} // namespace vd
