#pragma once

#include <QString>
#include <QUrl>
#include <optional>

namespace vd {

// Where each outside service lives. A base address is a preference ("services/<name>/baseUrl"
// in QSettings) with a built-in default, so a user or a test can point a service elsewhere.
// Tests use `override` (process-wide, in memory) and never write the user's settings.
// A service's request limits where the settings change them; none keeps the client's own.
// The answer caps sit beside the time-outs: bytes of a body, and the nesting depth and number of
// values of a JSON body, so a small body cannot unfold into a huge parsed value either.
struct ServiceLimits {
    std::optional<int> connectTimeoutMs{};
    std::optional<int> receiveTimeoutMs{};
    std::optional<int> deadlineMs{};
    std::optional<qint64> maxBodyBytes{};
    std::optional<int> maxJsonDepth{};
    std::optional<qint64> maxJsonValues{};
};

class ServiceSettings {
public:
    // The override, else the preferences "services/<name>/connectTimeoutMs", "…/receiveTimeoutMs"
    // and "…/deadlineMs" (whole positive milliseconds), "…/maxBodyBytes", "…/maxJsonDepth" and
    // "…/maxJsonValues" (whole positive numbers); anything else is ignored.
    static ServiceLimits limits(const QString& service);
    static void setLimitsOverride(const QString& service, const ServiceLimits& limits);
    static void clearLimitsOverride(const QString& service);

    // The override, else the stored preference, else `fallback`.
    static QUrl baseUrl(const QString& service, const QString& fallback);
    // Stores a preference; an empty url removes it.
    static void setBaseUrl(const QString& service, const QString& url);

    static void setOverride(const QString& service, const QUrl& url);
    static void clearOverride(const QString& service);

    // The project address sent in the User-Agent ("Verdamira/<version> (+<address>)"); empty
    // leaves it out. A preference: "services/projectAddress".
    static QString projectAddress();

    // The makers' support mail address and privacy-policy page ("services/supportAddress",
    // "services/privacyPolicyAddress"), each with a built-in default.
    static QString supportAddress();
    static QString privacyPolicyAddress();

    // With loopback-only on, every request to a host other than 127.0.0.1 / localhost / ::1 fails
    // at once as a connection error. The test program turns it on so no test reaches the internet.
    static void setLoopbackOnly(bool on);
    static bool loopbackOnly();
};

// Points one service at `url` for the life of the object.
class ScopedServiceOverride {
public:
    ScopedServiceOverride(QString service, const QUrl& url)
        : m_service(std::move(service)) {
        ServiceSettings::setOverride(m_service, url);
    }
    ~ScopedServiceOverride() { ServiceSettings::clearOverride(m_service); }
    ScopedServiceOverride(const ScopedServiceOverride&) = delete;
    ScopedServiceOverride& operator=(const ScopedServiceOverride&) = delete;

private:
    QString m_service;
};

// Sets one service's limits for the life of the object.
class ScopedServiceLimits {
public:
    ScopedServiceLimits(QString service, const ServiceLimits& limits)
        : m_service(std::move(service)) {
        ServiceSettings::setLimitsOverride(m_service, limits);
    }
    ~ScopedServiceLimits() { ServiceSettings::clearLimitsOverride(m_service); }
    ScopedServiceLimits(const ScopedServiceLimits&) = delete;
    ScopedServiceLimits& operator=(const ScopedServiceLimits&) = delete;

private:
    QString m_service;
};

} // namespace vd
