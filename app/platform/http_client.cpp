#include "platform/http_client.h"

#include "platform/service_settings.h"

#include <QCoreApplication>
#include <QElapsedTimer>
#include <QEventLoop>
#include <QHostAddress>
#include <QJsonParseError>
#include <QNetworkAccessManager>
#include <QNetworkCookie>
#include <QNetworkCookieJar>
#include <QNetworkProxy>
#include <QNetworkReply>
#include <QNetworkRequest>
#include <QThread>
#include <QTimer>
#include <QtConcurrent/QtConcurrentRun>
#include <algorithm>
#include <cctype>
#include <limits>
#include <memory>

namespace vd {

namespace {

constexpr int kCancelPollMs = 25;
// What Qt's network thread may hold for us unread. Without a bound it reads the socket as fast as
// the peer sends, whatever our cap, and a flood fills the memory before we see a byte of it.
constexpr qint64 kReadBufferBytes = 256 * 1024;

bool isLoopbackHost(const QString& host) {
    if (host.compare(QLatin1String("localhost"), Qt::CaseInsensitive) == 0)
        return true;
    const QHostAddress address(host);
    return !address.isNull() && address.isLoopback();
}

// The address as it may appear in an error text: no query, no user info, no fragment.
QString safeAddress(const QUrl& url) {
    return url.toDisplayString(QUrl::RemoveQuery | QUrl::RemoveUserInfo | QUrl::RemoveFragment);
}

QByteArray encodedQuery(const HttpQuery& query) {
    QByteArray out;
    for (const auto& [key, value] : query) {
        if (!out.isEmpty())
            out += '&';
        out += QUrl::toPercentEncoding(key) + '=' + QUrl::toPercentEncoding(value);
    }
    return out;
}

enum class Stop { none, connectLimit, receiveLimit, deadline, cancelled, tooLarge };

HttpError::Kind kindFor(QNetworkReply::NetworkError error, Stop stop, bool sent) {
    switch (stop) {
    case Stop::connectLimit:
        return HttpError::Kind::connectTimeout;
    case Stop::receiveLimit:
        return HttpError::Kind::receiveTimeout;
    case Stop::deadline:
        return sent ? HttpError::Kind::receiveTimeout : HttpError::Kind::connectTimeout;
    case Stop::cancelled:
        return HttpError::Kind::cancelled;
    case Stop::tooLarge:
        return HttpError::Kind::badBody;
    case Stop::none:
        break;
    }
    switch (error) {
    case QNetworkReply::OperationCanceledError:
        return HttpError::Kind::cancelled;
    case QNetworkReply::TimeoutError:
        return sent ? HttpError::Kind::receiveTimeout : HttpError::Kind::connectTimeout;
    case QNetworkReply::SslHandshakeFailedError:
        return HttpError::Kind::badCertificate;
    case QNetworkReply::ConnectionRefusedError:
    case QNetworkReply::RemoteHostClosedError:
    case QNetworkReply::HostNotFoundError:
    case QNetworkReply::TemporaryNetworkFailureError:
    case QNetworkReply::NetworkSessionFailedError:
    case QNetworkReply::UnknownNetworkError:
    case QNetworkReply::ProxyConnectionRefusedError:
    case QNetworkReply::ProxyConnectionClosedError:
    case QNetworkReply::ProxyNotFoundError:
    case QNetworkReply::ProxyTimeoutError:
        return HttpError::Kind::connectionError;
    default:
        return HttpError::Kind::unknown;
    }
}

QString describe(HttpError::Kind kind) {
    switch (kind) {
    case HttpError::Kind::connectTimeout:
        return QStringLiteral("no connection within the time limit");
    case HttpError::Kind::sendTimeout:
        return QStringLiteral("the request could not be sent in time");
    case HttpError::Kind::receiveTimeout:
        return QStringLiteral("no answer within the time limit");
    case HttpError::Kind::badCertificate:
        return QStringLiteral("the secure connection failed");
    case HttpError::Kind::badResponse:
        return QStringLiteral("the answer's status was rejected");
    case HttpError::Kind::badBody:
        return QStringLiteral("the answer could not be read");
    case HttpError::Kind::cancelled:
        return QStringLiteral("cancelled");
    case HttpError::Kind::connectionError:
        return QStringLiteral("could not reach the service");
    case HttpError::Kind::unknown:
        break;
    }
    return QStringLiteral("the request failed");
}

// What is wrong with the shape of a JSON body, if anything: nested deeper than `maxDepth`, or
// more than `maxValues` values. Counted without parsing, so the check itself stays cheap.
std::optional<QString> jsonShapeFault(const QByteArray& body, int maxDepth, qint64 maxValues) {
    qsizetype start = 0;
    while (start < body.size() && std::isspace(static_cast<unsigned char>(body[start])))
        ++start;
    if (start >= body.size() || (body[start] != '{' && body[start] != '['))
        return std::nullopt;
    int depth = 0;
    qint64 values = 0;
    bool inString = false;
    for (qsizetype i = start; i < body.size(); ++i) {
        const char c = body[i];
        if (inString) {
            if (c == '\\')
                ++i;
            else if (c == '"')
                inString = false;
            continue;
        }
        switch (c) {
        case '"':
            inString = true;
            break;
        case '{':
        case '[':
            if (++depth > maxDepth)
                return QStringLiteral("the answer nests deeper than %1 levels").arg(maxDepth);
            ++values;
            break;
        case '}':
        case ']':
            --depth;
            break;
        case ',':
            ++values;
            break;
        default:
            continue;
        }
        if (values > maxValues)
            return QStringLiteral("the answer holds more than %1 values").arg(maxValues);
    }
    return std::nullopt;
}

} // namespace

QByteArray HttpResponse::header(const QByteArray& name) const {
    for (const auto& [key, value] : headers)
        if (key.compare(name, Qt::CaseInsensitive) == 0)
            return value;
    return {};
}

QJsonDocument HttpResponse::json() const {
    QJsonParseError error{};
    QJsonDocument doc = QJsonDocument::fromJson(body, &error);
    if (error.error != QJsonParseError::NoError)
        throw HttpError(HttpError::Kind::badBody,
                        QStringLiteral("the answer is not valid JSON (%1)").arg(error.errorString()), status);
    return doc;
}

HttpClient::HttpClient(HttpClientOptions options)
    : m_options(std::move(options)) {}

QByteArray HttpClient::userAgent() {
    QByteArray agent = QByteArrayLiteral("Verdamira/") + QByteArrayLiteral(VERDAMIRA_VERSION);
    const QString project = ServiceSettings::projectAddress();
    if (!project.isEmpty())
        agent += " (+" + project.toUtf8() + ')';
    return agent;
}

QString HttpClient::segment(const QString& raw) {
    return QString::fromLatin1(QUrl::toPercentEncoding(raw));
}

QUrl HttpClient::baseUrl() const {
    return ServiceSettings::baseUrl(m_options.service, m_options.defaultBaseUrl);
}

QUrl HttpClient::urlFor(const HttpRequest& request) const {
    QUrl url = baseUrl();
    QString path = url.path(QUrl::FullyEncoded);
    while (path.endsWith(QLatin1Char('/')) && !request.path.isEmpty())
        path.chop(1);
    if (!request.path.isEmpty() && !request.path.startsWith(QLatin1Char('/')))
        path += QLatin1Char('/');
    url.setPath(path + request.path, QUrl::TolerantMode);
    if (!request.query.isEmpty())
        url.setQuery(QString::fromLatin1(encodedQuery(request.query)), QUrl::TolerantMode);
    return url;
}

HttpResponse HttpClient::get(const QString& path, const HttpQuery& query) const {
    return send(HttpRequest{.path = path, .query = query});
}

QFuture<HttpResponse> HttpClient::sendAsync(HttpRequest request) const {
    return QtConcurrent::run([client = *this, request = std::move(request)] { return client.send(request); });
}

namespace {

// One hop of a request: where it goes and what it carries.
struct Hop {
    QUrl url;
    QByteArray method;
    QByteArray body;
    bool ownHeaders = true; // the client's and the request's own headers (keys among them)
};

struct Answer {
    int status = 0;
    QByteArray body;
    HttpHeaders headers;
};

bool isRedirect(int status) {
    return status == 301 || status == 302 || status == 303 || status == 307 || status == 308;
}

int portOf(const QUrl& url) {
    return url.port(url.scheme() == QLatin1String("https") ? 443 : 80);
}

bool sameOrigin(const QUrl& a, const QUrl& b) {
    return a.scheme() == b.scheme() && a.host().compare(b.host(), Qt::CaseInsensitive) == 0 &&
           portOf(a) == portOf(b);
}

bool namedHost(const QStringList& hosts, const QUrl& url) {
    const QString host = url.host().toLower();
    const QString hostAndPort = host + QLatin1Char(':') + QString::number(portOf(url));
    for (const QString& named : hosts)
        if (named.compare(host, Qt::CaseInsensitive) == 0 ||
            named.compare(hostAndPort, Qt::CaseInsensitive) == 0)
            return true;
    return false;
}

// Whether a reply's error means the body broke off. Qt maps some statuses to errors of their own
// (400 to ProtocolInvalidOperationError, 407 to a proxy error): those are answers, not breaks.
bool brokeOff(QNetworkReply::NetworkError error) {
    return (error > QNetworkReply::NoError && error <= QNetworkReply::UnknownNetworkError) ||
           error == QNetworkReply::ProtocolFailure;
}

// A declared length the body must match; none when the body came compressed (the length then
// counts the compressed bytes) or cannot have one.
std::optional<qint64> declaredLength(const QNetworkReply& reply, const QByteArray& method, int status) {
    if (method == "HEAD" || status == 204 || status == 304 || status < 200)
        return std::nullopt;
    const QByteArray encoding = reply.rawHeader("Content-Encoding").trimmed().toLower();
    if (!encoding.isEmpty() && encoding != "identity")
        return std::nullopt;
    if (!reply.hasRawHeader("Content-Length"))
        return std::nullopt;
    bool ok = false;
    const qint64 length = reply.rawHeader("Content-Length").trimmed().toLongLong(&ok);
    return ok && length >= 0 ? std::optional<qint64>(length) : std::nullopt;
}

// Keeps no cookie: no answer's cookie goes with a later request.
class NoCookies : public QNetworkCookieJar {
public:
    QList<QNetworkCookie> cookiesForUrl(const QUrl&) const override { return {}; }
    bool setCookiesFromUrl(const QList<QNetworkCookie>&, const QUrl&) override { return false; }
};

std::unique_ptr<QNetworkAccessManager> newManager(bool loopback) {
    auto manager = std::make_unique<QNetworkAccessManager>();
    manager->setCookieJar(new NoCookies); // the manager owns it
    if (loopback)
        manager->setProxy(QNetworkProxy::NoProxy);
    return manager;
}

// A manager starts and stops a thread of Qt's own: one per calling thread is kept for the
// requests it makes, one for this computer's addresses (never through a proxy) and one for others.
struct ThreadManagers {
    std::unique_ptr<QNetworkAccessManager> loopback;
    std::unique_ptr<QNetworkAccessManager> other;
    bool watched = false;

    ~ThreadManagers() {
        // Past the application's end (the main thread's exit) Qt is gone: left to the process' end.
        if (!QCoreApplication::instance()) {
            (void)loopback.release();
            (void)other.release();
        }
    }
};
thread_local ThreadManagers t_managers;

QNetworkAccessManager& threadManager(bool loopback) {
    auto& held = loopback ? t_managers.loopback : t_managers.other;
    if (!held) {
        held = newManager(loopback);
        QThread* thread = QThread::currentThread();
        // Let go while the thread's Qt is still whole.
        if (!std::exchange(t_managers.watched, true) && thread && QCoreApplication::instance() &&
            thread != QCoreApplication::instance()->thread())
            QObject::connect(
                thread, &QThread::finished, thread,
                [] {
                    t_managers.loopback.reset();
                    t_managers.other.reset();
                    t_managers.watched = false;
                },
                Qt::DirectConnection);
    }
    return *held;
}

} // namespace

namespace {
thread_local std::optional<QDeadlineTimer> t_runDeadline;
} // namespace

HttpRunDeadline::HttpRunDeadline(QDeadlineTimer deadline)
    : m_previous(t_runDeadline) {
    t_runDeadline = deadline;
}

HttpRunDeadline::~HttpRunDeadline() {
    t_runDeadline = m_previous;
}

std::optional<QDeadlineTimer> HttpRunDeadline::current() {
    return t_runDeadline;
}

HttpResponse HttpClient::send(const HttpRequest& request) const {
    const QUrl url = urlFor(request);
    const QString where = QString::fromLatin1(request.method) + QLatin1Char(' ') + safeAddress(url);
    // The settings may shorten or lengthen a service's limits (a slow link, a test's fake).
    const ServiceLimits limits = ServiceSettings::limits(m_options.service);
    auto run = HttpRunDeadline::current();
    if (run && run->isForever())
        run.reset();
    if (run && run->hasExpired())
        throw HttpError(HttpError::Kind::receiveTimeout, where + QStringLiteral(": the run's time was up"));
    // No limit reaches past the run's deadline.
    const auto withinRun = [&run](int ms) {
        return run ? int(std::clamp<qint64>(run->remainingTime(), 1, ms)) : ms;
    };
    const int connectTimeoutMs = withinRun(limits.connectTimeoutMs.value_or(m_options.connectTimeoutMs));
    const int receiveTimeoutMs = withinRun(limits.receiveTimeoutMs.value_or(m_options.receiveTimeoutMs));
    const int deadlineMs =
        withinRun(request.deadlineMs.value_or(limits.deadlineMs.value_or(m_options.deadlineMs)));
    const qint64 maxBody = std::max<qint64>(
        request.maxBodyBytes.value_or(limits.maxBodyBytes.value_or(m_options.maxBodyBytes)), 0);
    const int maxJsonDepth = limits.maxJsonDepth.value_or(m_options.maxJsonDepth);
    const qint64 maxJsonValues = limits.maxJsonValues.value_or(m_options.maxJsonValues);
    Stop stop = Stop::none;
    const auto failWith = [&](HttpError::Kind kind, const QString& why,
                              std::optional<int> status = std::nullopt, bool socket = false) {
        QString text = where + QStringLiteral(": ") + why;
        if (status)
            text += httpStatusSuffix(*status);
        return HttpError(kind, text, status, socket);
    };
    const auto fail = [&](HttpError::Kind kind, std::optional<int> status = std::nullopt,
                          bool socket = false) {
        return failWith(kind,
                        stop == Stop::deadline
                            ? QStringLiteral("no complete answer within %1 ms").arg(deadlineMs)
                            : describe(kind),
                        status, socket);
    };

    if (!url.isValid() || url.host().isEmpty())
        throw fail(HttpError::Kind::connectionError);
    if (ServiceSettings::loopbackOnly() && !isLoopbackHost(url.host()))
        throw fail(HttpError::Kind::connectionError);
    if (request.cancel && request.cancel->isCancelled())
        throw fail(HttpError::Kind::cancelled);

    QElapsedTimer elapsed;
    elapsed.start();
    Hop hop{url, request.method, request.body, true};
    for (int redirects = 0;; ++redirects) {
        const qint64 leftMs = std::max<qint64>(deadlineMs - elapsed.elapsed(), 1);
        Answer answer;
        {
            const bool loopback = isLoopbackHost(hop.url.host());
            // A connection kept for a later request would go out under one trust setting, and
            // credentials in an address would be kept: those requests have a manager of their own.
            const bool ownManager = m_options.tls.has_value() || !hop.url.userInfo().isEmpty();
            const std::unique_ptr<QNetworkAccessManager> own = ownManager ? newManager(loopback) : nullptr;
            QNetworkAccessManager& manager = own ? *own : threadManager(loopback);

            QNetworkRequest netRequest(hop.url);
            // Redirects are ours to judge, hop by hop.
            netRequest.setAttribute(QNetworkRequest::RedirectPolicyAttribute,
                                    QNetworkRequest::ManualRedirectPolicy);
            if (m_options.sendUserAgent)
                netRequest.setRawHeader("User-Agent", userAgent());
            if (!m_options.accept.isEmpty())
                netRequest.setRawHeader("Accept", m_options.accept);
            if (hop.ownHeaders) {
                for (const auto& [name, value] : m_options.headers)
                    netRequest.setRawHeader(name, value);
                for (const auto& [name, value] : request.headers)
                    netRequest.setRawHeader(name, value);
            }
            if (m_options.tls)
                netRequest.setSslConfiguration(*m_options.tls);

            QEventLoop loop;
            // Gone with this hop, as it went with a manager of its own.
            const std::unique_ptr<QNetworkReply> ownedReply(
                hop.body.isEmpty() && hop.method == "GET"
                    ? manager.get(netRequest)
                    : manager.sendCustomRequest(netRequest, hop.method, hop.body));
            QNetworkReply* reply = ownedReply.get();
            const qint64 readBuffer = std::min<qint64>(maxBody + 1, kReadBufferBytes);
            reply->setReadBufferSize(readBuffer);
            // A request with a body starts only on the loop's next turn, and Qt's network thread
            // hears of a bound set before the start too late to stop reading the socket: set once
            // more after the start, or a flood fills the memory while this thread is slow to read.
            // Qt gives the bound no way in before the start: an answer that floods in within the
            // instant between the start and the bound, with this thread held back, is read unbounded.
            QMetaObject::invokeMethod(
                reply, [reply, readBuffer] { reply->setReadBufferSize(readBuffer); }, Qt::QueuedConnection);
            bool sent = false;
            const auto halt = [&](Stop why) {
                if (stop == Stop::none && reply->isRunning()) {
                    stop = why;
                    reply->abort();
                }
            };
            // Counted as it arrives, so an endless or oversized body never fills the memory.
            const auto takeBody = [&] {
                if (stop != Stop::none)
                    return;
                answer.body += reply->read(maxBody - answer.body.size() + 1);
                if (answer.body.size() > maxBody)
                    halt(Stop::tooLarge);
            };

            QTimer connectTimer;
            connectTimer.setSingleShot(true);
            QObject::connect(&connectTimer, &QTimer::timeout, &loop, [&] { halt(Stop::connectLimit); });
            QTimer receiveTimer;
            receiveTimer.setSingleShot(true);
            QObject::connect(&receiveTimer, &QTimer::timeout, &loop, [&] { halt(Stop::receiveLimit); });
            QTimer deadlineTimer;
            deadlineTimer.setSingleShot(true);
            QObject::connect(&deadlineTimer, &QTimer::timeout, &loop, [&] { halt(Stop::deadline); });
            QTimer cancelPoll;
            QObject::connect(&cancelPoll, &QTimer::timeout, &loop, [&] {
                if (request.cancel->isCancelled())
                    halt(Stop::cancelled);
            });

            // Connected once the request is on the wire; from then on only silence counts.
            const auto heardFrom = [&] {
                sent = true;
                connectTimer.stop();
                receiveTimer.start(receiveTimeoutMs);
            };
            QObject::connect(reply, &QNetworkReply::requestSent, &loop, heardFrom);
            QObject::connect(reply, &QNetworkReply::metaDataChanged, &loop, [&] {
                heardFrom();
                bool ok = false;
                const qint64 length = reply->rawHeader("Content-Length").trimmed().toLongLong(&ok);
                if (ok && length > maxBody)
                    halt(Stop::tooLarge);
            });
            QObject::connect(reply, &QNetworkReply::readyRead, &loop, [&] {
                heardFrom();
                takeBody();
            });
            // However the body comes (chunked, compressed), the count of what arrived ends it at the cap.
            QObject::connect(reply, &QNetworkReply::downloadProgress, &loop, [&](qint64 received, qint64) {
                if (received > maxBody)
                    halt(Stop::tooLarge);
            });
            QObject::connect(reply, &QNetworkReply::finished, &loop, &QEventLoop::quit);

            connectTimer.start(connectTimeoutMs);
            deadlineTimer.start(int(std::min<qint64>(leftMs, std::numeric_limits<int>::max())));
            if (request.cancel)
                cancelPoll.start(kCancelPollMs);
            if (reply->isRunning())
                loop.exec();
            connectTimer.stop();
            receiveTimer.stop();
            deadlineTimer.stop();
            cancelPoll.stop();
            takeBody();

            const QVariant statusAttribute = reply->attribute(QNetworkRequest::HttpStatusCodeAttribute);
            const QNetworkReply::NetworkError error = reply->error();
            if (stop == Stop::tooLarge) {
                throw failWith(HttpError::Kind::badBody,
                               QStringLiteral("the answer is larger than %1 bytes").arg(maxBody),
                               statusAttribute.isValid() ? std::optional<int>(statusAttribute.toInt())
                                                         : std::nullopt);
            }
            if (stop != Stop::none || !statusAttribute.isValid()) {
                const bool socket =
                    error != QNetworkReply::NoError && error < QNetworkReply::ProxyConnectionRefusedError;
                const HttpError::Kind kind = error == QNetworkReply::NoError && stop == Stop::none
                                                 ? HttpError::Kind::unknown
                                                 : kindFor(error, stop, sent);
                throw fail(kind, std::nullopt, socket);
            }
            answer.status = statusAttribute.toInt();
            const auto length = declaredLength(*reply, hop.method, answer.status);
            if (brokeOff(error) || (length && *length != answer.body.size())) {
                throw failWith(HttpError::Kind::badBody,
                               QStringLiteral("the answer broke off before its end"), answer.status);
            }
            for (const auto& [name, value] : reply->rawHeaderPairs())
                answer.headers.append({name, value});
        }

        HttpResponse response{answer.status, std::move(answer.body), std::move(answer.headers)};
        const QByteArray location = response.header("Location");
        if (isRedirect(response.status) && !location.isEmpty()) {
            const QUrl next = hop.url.resolved(QUrl::fromEncoded(location.trimmed()));
            if (redirects >= m_options.maxRedirects)
                throw failWith(HttpError::Kind::badResponse, QStringLiteral("too many redirects"),
                               response.status);
            const bool same = sameOrigin(next, url);
            // The body goes along only where a 307 or 308 keeps the method; it never leaves the host.
            const bool keepsMethod = response.status == 307 || response.status == 308;
            const bool carriesBody = keepsMethod && !hop.body.isEmpty();
            if (!next.isValid() || (!same && (next.scheme() != url.scheme() ||
                                              !namedHost(m_options.redirectHosts, next) || carriesBody)))
                throw failWith(HttpError::Kind::badResponse, QStringLiteral("redirected to another address"),
                               response.status);
            if (ServiceSettings::loopbackOnly() && !isLoopbackHost(next.host()))
                throw failWith(HttpError::Kind::connectionError,
                               QStringLiteral("redirected off this computer"), response.status);
            if (elapsed.elapsed() >= deadlineMs) {
                stop = Stop::deadline;
                throw fail(HttpError::Kind::receiveTimeout);
            }
            const bool toGet = !keepsMethod && hop.method != "HEAD";
            hop = Hop{next, toGet ? QByteArray("GET") : hop.method, toGet ? QByteArray() : hop.body,
                      hop.ownHeaders && same};
            continue;
        }

        const StatusPolicy policy = request.statuses.value_or(m_options.statuses);
        if (!policy.accepts(response.status))
            throw fail(HttpError::Kind::badResponse, response.status);
        if (const auto fault = jsonShapeFault(response.body, maxJsonDepth, maxJsonValues))
            throw failWith(HttpError::Kind::badBody, *fault, response.status);
        return response;
    }
}

} // namespace vd
