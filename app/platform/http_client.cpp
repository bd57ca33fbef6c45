#include "platform/http_client.h"

#include "platform/service_settings.h"

#include <QEventLoop>
#include <QHostAddress>
#include <QJsonParseError>
#include <QNetworkAccessManager>
#include <QNetworkProxy>
#include <QNetworkReply>
#include <QNetworkRequest>
#include <QTimer>
#include <QtConcurrent/QtConcurrentRun>
#include <algorithm>

namespace vd {

namespace {

constexpr int kCancelPollMs = 25;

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

enum class Stop { none, connectLimit, receiveLimit, deadline, cancelled };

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

HttpClient::HttpClient(HttpClientOptions options) : m_options(std::move(options)) {}

QByteArray HttpClient::userAgent() {
    QByteArray agent = QByteArrayLiteral("Verdamira/") + QByteArrayLiteral(VERDAMIRA_VERSION);
    const QString project = ServiceSettings::projectAddress();
    if (!project.isEmpty())
        agent += " (+" + project.toUtf8() + ')';
    return agent;
}

QString HttpClient::segment(const QString& raw) { return QString::fromLatin1(QUrl::toPercentEncoding(raw)); }

QUrl HttpClient::baseUrl() const { return ServiceSettings::baseUrl(m_options.service, m_options.defaultBaseUrl); }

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

HttpResponse HttpClient::send(const HttpRequest& request) const {
    const QUrl url = urlFor(request);
    const QString where = QString::fromLatin1(request.method) + QLatin1Char(' ') + safeAddress(url);
    const int deadlineMs = request.deadlineMs.value_or(m_options.deadlineMs);
    Stop stop = Stop::none;
    const auto fail = [&](HttpError::Kind kind, std::optional<int> status = std::nullopt, bool socket = false) {
        QString text = where + QStringLiteral(": ") +
                       (stop == Stop::deadline ? QStringLiteral("no complete answer within %1 ms").arg(deadlineMs)
                                               : describe(kind));
        if (status)
            text += QStringLiteral(" (status %1)").arg(*status);
        return HttpError(kind, text, status, socket);
    };

    if (!url.isValid() || url.host().isEmpty())
        throw fail(HttpError::Kind::connectionError);
    if (ServiceSettings::loopbackOnly() && !isLoopbackHost(url.host()))
        throw fail(HttpError::Kind::connectionError);
    if (request.cancel && request.cancel->isCancelled())
        throw fail(HttpError::Kind::cancelled);

    QNetworkAccessManager manager;
    if (isLoopbackHost(url.host()))
        manager.setProxy(QNetworkProxy::NoProxy);

    QNetworkRequest netRequest(url);
    if (m_options.sendUserAgent)
        netRequest.setRawHeader("User-Agent", userAgent());
    if (!m_options.accept.isEmpty())
        netRequest.setRawHeader("Accept", m_options.accept);
    for (const auto& [name, value] : m_options.headers)
        netRequest.setRawHeader(name, value);
    for (const auto& [name, value] : request.headers)
        netRequest.setRawHeader(name, value);
    if (m_options.tls)
        netRequest.setSslConfiguration(*m_options.tls);

    QEventLoop loop;
    QNetworkReply* reply = request.body.isEmpty() && request.method == "GET"
                               ? manager.get(netRequest)
                               : manager.sendCustomRequest(netRequest, request.method, request.body);
    bool sent = false;
    const auto halt = [&](Stop why) {
        if (stop == Stop::none && reply->isRunning()) {
            stop = why;
            reply->abort();
        }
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
        receiveTimer.start(m_options.receiveTimeoutMs);
    };
    QObject::connect(reply, &QNetworkReply::requestSent, &loop, heardFrom);
    QObject::connect(reply, &QNetworkReply::metaDataChanged, &loop, heardFrom);
    QObject::connect(reply, &QNetworkReply::readyRead, &loop, heardFrom);
    QObject::connect(reply, &QNetworkReply::finished, &loop, &QEventLoop::quit);

    connectTimer.start(m_options.connectTimeoutMs);
    deadlineTimer.start(std::max(deadlineMs, 1));
    if (request.cancel)
        cancelPoll.start(kCancelPollMs);
    if (reply->isRunning())
        loop.exec();
    connectTimer.stop();
    receiveTimer.stop();
    deadlineTimer.stop();
    cancelPoll.stop();

    const QVariant statusAttribute = reply->attribute(QNetworkRequest::HttpStatusCodeAttribute);
    const QNetworkReply::NetworkError error = reply->error();
    if (stop != Stop::none || !statusAttribute.isValid()) {
        const bool socket = error != QNetworkReply::NoError && error < QNetworkReply::ProxyConnectionRefusedError;
        const HttpError::Kind kind =
            error == QNetworkReply::NoError && stop == Stop::none ? HttpError::Kind::unknown : kindFor(error, stop, sent);
        reply->deleteLater();
        throw fail(kind, std::nullopt, socket);
    }

    HttpResponse response;
    response.status = statusAttribute.toInt();
    response.body = reply->readAll();
    for (const auto& [name, value] : reply->rawHeaderPairs())
        response.headers.append({name, value});
    reply->deleteLater();

    const StatusPolicy policy = request.statuses.value_or(m_options.statuses);
    if (!policy.accepts(response.status))
        throw fail(HttpError::Kind::badResponse, response.status);
    return response;
}

} // namespace vd
