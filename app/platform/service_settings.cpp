#include "platform/service_settings.h"

#include <QHash>
#include <QMutex>
#include <QSettings>
#include <atomic>

namespace vd {

namespace {
QMutex g_mutex;
QHash<QString, QUrl>& overrides() {
    static QHash<QString, QUrl> map;
    return map;
}
std::atomic_bool g_loopbackOnly{false};
QHash<QString, ServiceLimits>& limitOverrides() {
    static QHash<QString, ServiceLimits> map;
    return map;
}

std::optional<int> storedLimit(const QSettings& settings, const QString& service, const char* name) {
    bool ok = false;
    const int ms =
        settings.value(QStringLiteral("services/") + service + QLatin1Char('/') + QLatin1String(name))
            .toString()
            .trimmed()
            .toInt(&ok);
    return ok && ms > 0 ? std::optional<int>(ms) : std::nullopt;
}

std::optional<qint64> storedCount(const QSettings& settings, const QString& service, const char* name) {
    bool ok = false;
    const qint64 count =
        settings.value(QStringLiteral("services/") + service + QLatin1Char('/') + QLatin1String(name))
            .toString()
            .trimmed()
            .toLongLong(&ok);
    return ok && count > 0 ? std::optional<qint64>(count) : std::nullopt;
}

QString keyFor(const QString& service) {
    return QStringLiteral("services/") + service + QStringLiteral("/baseUrl");
}
} // namespace

QUrl ServiceSettings::baseUrl(const QString& service, const QString& fallback) {
    {
        QMutexLocker lock(&g_mutex);
        const auto it = overrides().constFind(service);
        if (it != overrides().constEnd())
            return *it;
    }
    const QString stored = QSettings().value(keyFor(service)).toString().trimmed();
    const QUrl url(stored.isEmpty() ? fallback : stored);
    return url.isValid() ? url : QUrl(fallback);
}

ServiceLimits ServiceSettings::limits(const QString& service) {
    {
        QMutexLocker lock(&g_mutex);
        const auto it = limitOverrides().constFind(service);
        if (it != limitOverrides().constEnd())
            return *it;
    }
    const QSettings settings;
    return {.connectTimeoutMs = storedLimit(settings, service, "connectTimeoutMs"),
            .receiveTimeoutMs = storedLimit(settings, service, "receiveTimeoutMs"),
            .deadlineMs = storedLimit(settings, service, "deadlineMs"),
            .maxBodyBytes = storedCount(settings, service, "maxBodyBytes"),
            .maxJsonDepth = storedLimit(settings, service, "maxJsonDepth"),
            .maxJsonValues = storedCount(settings, service, "maxJsonValues")};
}

void ServiceSettings::setLimitsOverride(const QString& service, const ServiceLimits& limits) {
    QMutexLocker lock(&g_mutex);
    limitOverrides().insert(service, limits);
}

void ServiceSettings::clearLimitsOverride(const QString& service) {
    QMutexLocker lock(&g_mutex);
    limitOverrides().remove(service);
}

void ServiceSettings::setBaseUrl(const QString& service, const QString& url) {
    QSettings settings;
    if (url.trimmed().isEmpty())
        settings.remove(keyFor(service));
    else
        settings.setValue(keyFor(service), url.trimmed());
}

void ServiceSettings::setOverride(const QString& service, const QUrl& url) {
    QMutexLocker lock(&g_mutex);
    overrides().insert(service, url);
}

void ServiceSettings::clearOverride(const QString& service) {
    QMutexLocker lock(&g_mutex);
    overrides().remove(service);
}

QString ServiceSettings::projectAddress() {
    return QSettings().value(QStringLiteral("services/projectAddress")).toString().trimmed();
}

QString ServiceSettings::supportAddress() {
    const QString stored = QSettings().value(QStringLiteral("services/supportAddress")).toString().trimmed();
    return stored.isEmpty() ? QStringLiteral("support@verdamira.app") : stored;
}

QString ServiceSettings::privacyPolicyAddress() {
    const QString stored =
        QSettings().value(QStringLiteral("services/privacyPolicyAddress")).toString().trimmed();
    return stored.isEmpty() ? QStringLiteral("https://verdamira.app/privacy") : stored;
}

void ServiceSettings::setLoopbackOnly(bool on) {
    g_loopbackOnly = on;
}
bool ServiceSettings::loopbackOnly() {
    return g_loopbackOnly;
}

} // namespace vd
