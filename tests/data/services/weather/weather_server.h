#pragma once

// A local server standing in for one weather service, and a clock fixed for the test.
#include "platform/clock.h"
#include "platform/http_client.h"
#include "platform/http_error.h"
#include "support/local_http_server.h"

#include <QDateTime>
#include <QTimeZone>
#include <functional>
#include <gtest/gtest.h>
#include <optional>

namespace vd::test {

inline const QDateTime kWeatherNow = QDateTime::fromSecsSinceEpoch(1'781'000'000); // June 2026

// The HttpError a call raised, or none.
template <class F> std::optional<HttpError> httpErrorOf(F&& call) {
    try {
        call();
    } catch (const HttpError& e) {
        return e;
    }
    return std::nullopt;
}

// The text of whatever a call raised ("" when it raised nothing).
template <class F> QString errorTextOf(F&& call) {
    try {
        call();
    } catch (const std::exception& e) {
        return QString::fromUtf8(e.what());
    }
    return {};
}

class WeatherServer {
public:
    // Points `service` here (its path prefix `basePath`) until the object dies.
    WeatherServer(const char* service, const QString& basePath)
        : m_basePath(basePath)
        , m_scope(m_server.serve(QString::fromLatin1(service), basePath)) {}

    // A route under the base path.
    void on(const QString& path, LocalHttpServer::Route route) {
        m_server.on(m_basePath + path, std::move(route));
    }
    void handle(const QString& path, LocalHttpServer::Handler handler) {
        m_server.handle(m_basePath + path, std::move(handler));
    }
    int count(const QString& path = {}) const {
        return m_server.count(path.isEmpty() ? QString() : m_basePath + path);
    }
    LocalHttpServer& server() { return m_server; }
    const LocalHttpServer& server() const { return m_server; }
    std::optional<LocalHttpServer::Request> last() const { return m_server.lastRequest(); }

private:
    LocalHttpServer m_server;
    QString m_basePath;
    std::unique_ptr<ScopedServiceOverride> m_scope;
};

// `options` with short limits, for answers that come too late.
inline HttpClientOptions shortLimits(HttpClientOptions options) {
    options.connectTimeoutMs = 300;
    options.receiveTimeoutMs = 300;
    options.deadlineMs = 2000;
    return options;
}

} // namespace vd::test
