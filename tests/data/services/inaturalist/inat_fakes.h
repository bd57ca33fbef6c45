#pragma once

// The outside services of the iNaturalist, natives and pest tests, all on one local server:
// iNaturalist under /v1, Trefle under /trefle, FloraAPI under /flora.
#include "platform/clock.h"
#include "support/local_http_server.h"

#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QStringList>
#include <memory>

namespace vd::test {

class InatFakes {
public:
    InatFakes()
        : m_inat(m_server.serve(QStringLiteral("inaturalist"), QStringLiteral("/v1")))
        , m_trefle(m_server.serve(QStringLiteral("trefle"), QStringLiteral("/trefle")))
        , m_flora(m_server.serve(QStringLiteral("floraapi"), QStringLiteral("/flora"))) {}

    // A route under iNaturalist's base path.
    void on(const QString& path, LocalHttpServer::Route route) {
        m_server.on(QStringLiteral("/v1") + path, std::move(route));
    }
    void json(const QString& path, const QJsonObject& body, int status = 200) {
        on(path, {.status = status, .body = QJsonDocument(body).toJson(QJsonDocument::Compact)});
    }
    void handle(const QString& path, LocalHttpServer::Handler handler) {
        m_server.handle(QStringLiteral("/v1") + path, std::move(handler));
    }
    int count(const QString& path) const { return m_server.count(QStringLiteral("/v1") + path); }
    int total() const { return m_server.count(); }
    // Every request's path and query, in order ("/v1/taxa?q=...").
    QStringList asked() const {
        QStringList out;
        for (const auto& r : m_server.requests())
            out << r.path + (r.rawQuery.isEmpty() ? QString() : u'?' + QString::fromUtf8(r.rawQuery));
        return out;
    }
    // Every path answers by dropping the connection (a service that cannot be reached).
    void dropEverything(const QStringList& paths) {
        for (const auto& path : paths)
            m_server.on(path, {.drop = true});
    }
    LocalHttpServer& server() { return m_server; }

    static LocalHttpServer::Route body(const QJsonObject& object, int status = 200) {
        return {.status = status, .body = QJsonDocument(object).toJson(QJsonDocument::Compact)};
    }

private:
    LocalHttpServer m_server;
    std::unique_ptr<ScopedServiceOverride> m_inat;
    std::unique_ptr<ScopedServiceOverride> m_trefle;
    std::unique_ptr<ScopedServiceOverride> m_flora;
};

inline QJsonObject results(const QJsonArray& list) {
    return QJsonObject{{QStringLiteral("results"), list}};
}

inline QJsonObject object(const char* json) {
    return QJsonDocument::fromJson(QByteArray(json)).object();
}

} // namespace vd::test
