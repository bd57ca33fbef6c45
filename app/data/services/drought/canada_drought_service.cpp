/*
 * Reads the drought class at a point from a map image service and leaves the storing to
 * DroughtSyncFrame. The frame decides whether a request is due; if so, the callback in sync asks
 * for the class first and for the report date only once a class text came back. A failed class
 * request travels as an exception to the frame, which records it, while a failed date request only
 * leaves the date empty.
 */
#include "data/services/drought/canada_drought_service.h"

#include "data/helpers/decimal_text.h"
#include "data/helpers/exception_text.h"
#include "data/services/climate/json_text.h"
#include "data/services/drought/drought_sync_frame.h"
#include "data/tables/drought_sync_state_table.h"

#include <QDebug>
#include <QJsonArray>
#include <QJsonObject>
#include <cmath>

namespace vd {

namespace {

constexpr const char* kImageServer = "/imagery-images/rest/services/canadian_drought_monitor/ImageServer";

} // namespace

CanadaDroughtService::CanadaDroughtService(GardenDatabase& database)
    : CanadaDroughtService(database, defaultClient()) {}
CanadaDroughtService::CanadaDroughtService(GardenDatabase& database, HttpClient client)
    : m_db(database)
    , m_client(std::move(client)) {}

HttpClient CanadaDroughtService::defaultClient() {
    return HttpClient({.service = QString::fromLatin1(kService),
                       .defaultBaseUrl = QStringLiteral("https://agriculture.canada.ca"),
                       .connectTimeoutMs = 10000,
                       .receiveTimeoutMs = 20000,
                       .deadlineMs = 40000,
                       .statuses = StatusPolicy::successOnly()});
}

// Empty text and "nodata" mean no drought here, not a failed reading: sync stores them as level
// none.
DroughtLevel canadaDroughtLevelFromCdmValue(const QString& classText) {
    const QString text = classText.trimmed().toLower();
    if (text.isEmpty() || text == QLatin1String("nodata"))
        return DroughtLevel::none;
    // Raster values may come back as reals ("2.0"): a whole class number counts, a fraction not.
    const auto number = DecimalText::parse(text);
    // Only whole numbers from 0 to 4 pass, which also keeps the cast below inside the enum. "2.5",
    // "-1" and "5" all give none.
    if (!number || std::floor(*number) != *number || *number < 0 || *number > 4)
        return DroughtLevel::none;
    // The enum has none at 0, so classes sit one higher: "2.0" parses to 2, becomes 3 and is d2.
    return static_cast<DroughtLevel>(static_cast<int>(*number) + 1);
}

// Does not catch: a request or parse error must reach the frame, which tells an unreachable
// service from one that answered badly.
std::optional<QString> CanadaDroughtService::_identifyDroughtClass(double latitude, double longitude) const {
    // In the point geometry x is the longitude and y the latitude, in degrees (4326 is WGS 84).
    // Swapping them would ask about another place without any error.
    const QString geometry = QStringLiteral("{\"x\":%1,\"y\":%2,\"spatialReference\":{\"wkid\":4326}}")
                                 .arg(DecimalText::shortest(longitude), DecimalText::shortest(latitude));
    const HttpResponse response =
        m_client.get(QString::fromLatin1(kImageServer) + QStringLiteral("/identify"),
                     {{QStringLiteral("geometry"), geometry},
                      {QStringLiteral("geometryType"), QStringLiteral("esriGeometryPoint")},
                      {QStringLiteral("returnGeometry"), QStringLiteral("false")},
                      {QStringLiteral("returnCatalogItems"), QStringLiteral("false")},
                      {QStringLiteral("renderingRule"),
                       QStringLiteral("{\"rasterFunction\":\"canadian_drought_monitor\"}")},
                      {QStringLiteral("f"), QStringLiteral("json")}});
    // An empty body is a missing reading, so it is sorted out before the JSON is read.
    if (response.body.trimmed().isEmpty())
        return std::nullopt;
    return jsonText(response.json().object().value(QLatin1String("value")));
}

// The date is an extra to the class, so every failure is caught here; letting it out would make
// the frame throw away a class already read.
std::optional<QDateTime> CanadaDroughtService::_latestReportDate() const {
    try {
        // Sorting by dateEnd downwards and asking for one record leaves the newest report as the
        // first feature.
        const HttpResponse response =
            m_client.get(QString::fromLatin1(kImageServer) + QStringLiteral("/query"),
                         {{QStringLiteral("where"), QStringLiteral("1=1")},
                          {QStringLiteral("outFields"), QStringLiteral("dateEnd")},
                          {QStringLiteral("returnGeometry"), QStringLiteral("false")},
                          {QStringLiteral("orderByFields"), QStringLiteral("dateEnd DESC")},
                          {QStringLiteral("resultRecordCount"), QStringLiteral("1")},
                          {QStringLiteral("f"), QStringLiteral("json")}});
        const QJsonArray features = response.json().object().value(QLatin1String("features")).toArray();
        if (features.isEmpty() || !features.first().isObject())
            return std::nullopt;
        const QJsonValue attributes = features.first().toObject().value(QLatin1String("attributes"));
        const QJsonValue dateEnd = attributes.toObject().value(QLatin1String("dateEnd"));
        if (!attributes.isObject() || !dateEnd.isDouble())
            return std::nullopt;
        // dateEnd counts milliseconds since 1970, which JSON carries as a double; the time is kept
        // in UTC, so the day does not shift with the machine's zone.
        return QDateTime::fromMSecsSinceEpoch(static_cast<qint64>(dateEnd.toDouble()), Qt::UTC);
    } catch (...) {
        qInfo().noquote() << QStringLiteral("CDM report-date query failed: ") +
                                 exceptionText(std::current_exception());
        return std::nullopt;
    }
}

bool CanadaDroughtService::sync(double latitude, double longitude, bool force) {
    DroughtSyncFrame frame(m_db, {.refreshSeconds = kRefreshSeconds,
                                  .failurePrefix = QStringLiteral("CanadaDroughtService sync failed: ")});
    return frame.sync(force, [&](const DroughtSyncStateData&) -> DroughtSyncFrame::Outcome {
        const auto reading = _identifyDroughtClass(latitude, longitude);
        // No value in the answer is a failed reading: the frame stores this text as the error and
        // leaves the stored level alone.
        if (!reading)
            return DroughtReadingMissing{QStringLiteral("Could not read CDM drought class for your point.")};
        return DroughtReading{.level = canadaDroughtLevelFromCdmValue(*reading),
                              .reportDate = _latestReportDate()};
    });
}

} // namespace vd
