/*
 * Reads the drought indicator at one point from the European Drought Observatory and turns its
 * newest value into a drought level for the state row. sync hands a reader to DroughtSyncFrame,
 * which decides whether the source is asked at all; the reader calls _latestCdiValue and maps the
 * number with europeDroughtLevelFromCdi. An answer without a usable value becomes a missing
 * reading with its own message, while an HttpError leaves the reader and is left to the frame.
 */
#include "data/services/drought/europe_drought_service.h"

#include "data/helpers/decimal_text.h"
#include "data/helpers/property_time_zone.h"
#include "data/services/alerts/cap_alert.h"
#include "data/services/climate/json_text.h"
#include "data/services/drought/drought_service.h"
#include "data/services/drought/drought_sync_frame.h"
#include "data/tables/drought_sync_state_table.h"
#include "platform/clock.h"

#include <QJsonArray>
#include <QJsonObject>

namespace vd {

EuropeDroughtService::EuropeDroughtService(GardenDatabase& database)
    : EuropeDroughtService(database, defaultClient()) {}
EuropeDroughtService::EuropeDroughtService(GardenDatabase& database, HttpClient client)
    : m_db(database)
    , m_client(std::move(client)) {}

HttpClient EuropeDroughtService::defaultClient() {
    return HttpClient({.service = QString::fromLatin1(kService),
                       .defaultBaseUrl = QStringLiteral("https://drought.emergency.copernicus.eu/api"),
                       .connectTimeoutMs = 10000,
                       .receiveTimeoutMs = 20000,
                       .deadlineMs = 40000,
                       .statuses = StatusPolicy::successOnly()});
}

// A code outside 1 to 3, such as 0 or 7, is still a reading: it is stored as none with its report
// date, not as an error. The three codes are spread over the wider scale, so d1 and d3 do not come
// from this source.
DroughtLevel europeDroughtLevelFromCdi(int value) {
    switch (value) {
    case 1:
        return DroughtLevel::d0;
    case 2:
        return DroughtLevel::d2;
    case 3:
        return DroughtLevel::d4;
    default:
        return DroughtLevel::none;
    }
}

std::optional<std::pair<QDateTime, int>> EuropeDroughtService::_latestCdiValue(double latitude,
                                                                               double longitude) const {
    // Both ends of the requested window come from this one instant, so a request built around
    // midnight cannot mix two days.
    const QDateTime now = Clock::now();
    const HttpResponse response =
        m_client.get(QStringLiteral("/services/webmap/hst"),
                     {{QStringLiteral("lon"), DecimalText::shortest(longitude)},
                      {QStringLiteral("lat"), DecimalText::shortest(latitude)},
                      {QStringLiteral("appCode"), QStringLiteral("edo_expertMap")},
                      {QStringLiteral("srvs"), QStringLiteral("cdiad")},
                      {QStringLiteral("inds"), QStringLiteral("cdiad")},
                      {QStringLiteral("date_ini"),
                       DroughtService::_isoDate(asPropertyTime(now.addSecs(-kHistorySeconds)).date())},
                      {QStringLiteral("date_end"), DroughtService::_isoDate(asPropertyTime(now).date())}});
    if (response.body.trimmed().isEmpty())
        return std::nullopt;
    const QJsonObject body = response.json().object();
    const QJsonArray dates = body.value(QLatin1String("dates")).toArray();
    const QJsonArray values = body.value(QLatin1String("cdiad")).toArray();
    // A missing key or a wrong type reads as an empty array, so this test covers those too. A null
    // in last place is not a double and means no reading; earlier values are not searched.
    if (dates.isEmpty() || values.isEmpty() || !values.last().isDouble())
        return std::nullopt;
    const auto date = parseIsoDateTime(jsonText(dates.last()).value_or(QString()));
    if (!date)
        return std::nullopt;
    return std::pair{*date, static_cast<int>(values.last().toDouble())};
}

bool EuropeDroughtService::sync(double latitude, double longitude, bool force) {
    DroughtSyncFrame frame(m_db, {.refreshSeconds = kRefreshSeconds,
                                  .failurePrefix = QStringLiteral("EuropeDroughtService sync failed: ")});
    // The reader borrows the coordinates by reference, so it must not be kept beyond this call.
    return frame.sync(force, [&](const DroughtSyncStateData&) -> DroughtSyncFrame::Outcome {
        const auto reading = _latestCdiValue(latitude, longitude);
        if (!reading)
            return DroughtReadingMissing{QStringLiteral("Could not read CDI drought class for your point.")};
        return DroughtReading{.level = europeDroughtLevelFromCdi(reading->second),
                              .reportDate = reading->first};
    });
}

} // namespace vd
