/*
 * Reduces a postal code to its first five digits, asks the web service for that code's small JSON
 * answer and returns the zone text from it.
 */
#include "data/services/climate/zone_service.h"

#include "data/services/climate/json_text.h"

#include <QJsonObject>

namespace vd {

ZoneService::ZoneService()
    : ZoneService(defaultClient()) {}
ZoneService::ZoneService(HttpClient client)
    : m_client(std::move(client)) {}

HttpClient ZoneService::defaultClient() {
    return HttpClient({.service = QString::fromLatin1(kService),
                       .defaultBaseUrl = QStringLiteral("https://phzmapi.org"),
                       .connectTimeoutMs = 10000,
                       .receiveTimeoutMs = 10000,
                       .maxBodyBytes = 1024 * 1024, // one small JSON answer
                       .statuses = StatusPolicy::below(500)});
}

std::optional<QString> ZoneService::lookupByZip(const std::optional<QString>& postalCode) const {
    if (!postalCode)
        return std::nullopt;
    QString digits;
    // Spaces, dashes and letters are dropped wherever they stand. The explicit range takes ASCII
    // digits only, because QChar::isDigit would also accept digits of other scripts, which do not
    // belong in the request path.
    for (const QChar c : *postalCode)
        if (c >= QLatin1Char('0') && c <= QLatin1Char('9'))
            digits += c;
    if (digits.size() < 5)
        return std::nullopt;
    const HttpResponse response =
        m_client.get(QStringLiteral("/") + digits.left(5) + QStringLiteral(".json"));
    if (!response.isOk())
        return std::nullopt;
    const QJsonDocument doc = response.json();
    // JSON that is valid but not an object, such as a list, counts as no answer.
    if (!doc.isObject())
        return std::nullopt;
    return jsonText(doc.object().value(QLatin1String("zone")));
}

} // namespace vd
