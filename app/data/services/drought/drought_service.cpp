/*
 * Finds the county of a point, fetches its weekly drought percents and turns them into an index
 * and a level. Both entry points, sync and severitySeries, prefer the county in the stored state
 * row and ask the geocoder only without one; then statistics fetches the records and readRecord
 * interprets them. sync runs inside DroughtSyncFrame, which decides whether a run is due and
 * writes the result or the error. severitySeries writes nothing and turns every failure into an
 * empty list.
 */
#include "data/services/drought/drought_service.h"

#include "data/db/garden_database.h"
#include "data/helpers/decimal_text.h"
#include "data/helpers/exception_text.h"
#include "data/helpers/property_time_zone.h"
#include "data/repositories/drought_sync_state_repository.h"
#include "data/services/alerts/cap_alert.h"
#include "data/services/climate/json_text.h"
#include "data/services/drought/drought_sync_frame.h"
#include "data/services/drought/usdm_trusted_root.h"
#include "data/tables/drought_sync_state_table.h"
#include "platform/clock.h"

#include <QDebug>
#include <QHash>
#include <QJsonArray>
#include <QJsonObject>
#include <QSslCertificate>
#include <algorithm>
#include <cmath>
#include <stdexcept>

namespace vd {

namespace {

constexpr const char* kStatisticsPath = "/api/CountyStatistics/GetDroughtSeverityStatisticsByAreaPercent";

// FIPS 5-2 state codes: the 50 states, the District of Columbia and five territories.
constexpr std::pair<const char*, const char*> kStates[] = {
    {"01", "AL"}, {"02", "AK"}, {"04", "AZ"}, {"05", "AR"}, {"06", "CA"}, {"08", "CO"}, {"09", "CT"},
    {"10", "DE"}, {"11", "DC"}, {"12", "FL"}, {"13", "GA"}, {"15", "HI"}, {"16", "ID"}, {"17", "IL"},
    {"18", "IN"}, {"19", "IA"}, {"20", "KS"}, {"21", "KY"}, {"22", "LA"}, {"23", "ME"}, {"24", "MD"},
    {"25", "MA"}, {"26", "MI"}, {"27", "MN"}, {"28", "MS"}, {"29", "MO"}, {"30", "MT"}, {"31", "NE"},
    {"32", "NV"}, {"33", "NH"}, {"34", "NJ"}, {"35", "NM"}, {"36", "NY"}, {"37", "NC"}, {"38", "ND"},
    {"39", "OH"}, {"40", "OK"}, {"41", "OR"}, {"42", "PA"}, {"44", "RI"}, {"45", "SC"}, {"46", "SD"},
    {"47", "TN"}, {"48", "TX"}, {"49", "UT"}, {"50", "VT"}, {"51", "VA"}, {"53", "WA"}, {"54", "WV"},
    {"55", "WI"}, {"56", "WY"}, {"60", "AS"}, {"66", "GU"}, {"69", "MP"}, {"72", "PR"}, {"78", "VI"},
};

// The record's keys by their lower-cased form, so "D0" and "d0" read alike.
class RecordKeys {
public:
    // Keeps a reference to the record, so the record must outlive this object and the pointers
    // value() returns.
    explicit RecordKeys(const nlohmann::ordered_json& record)
        : m_record(record) {
        // Keys that differ only in case share one entry, and the later one wins.
        for (const auto& [key, value] : record.items())
            m_keys.insert(QString::fromStdString(key).toLower(), key);
    }
    // The map leads from the lower-cased name to the key as the record spells it, and that
    // spelling is what the JSON look-up needs. Gives nullptr when the record has no such key.
    const nlohmann::ordered_json* value(const char* name) const {
        const auto it = m_keys.constFind(QString::fromLatin1(name).toLower());
        const std::string key = it == m_keys.constEnd() ? std::string(name) : *it;
        const auto found = m_record.find(key);
        return found == m_record.end() ? nullptr : &*found;
    }
    // Accepts a number or a number written as text. A missing or unreadable field counts as 0, so
    // the result alone cannot tell "no such field" from "zero percent"; readRecord checks for
    // that.
    double percent(const char* category) const {
        const auto* v = value(category);
        if (v && v->is_number())
            return v->get<double>();
        if (v && v->is_string())
            return DecimalText::parse(QString::fromStdString(v->get<std::string>())).value_or(0.0);
        return 0.0;
    }

private:
    const nlohmann::ordered_json& m_record;
    QHash<QString, std::string> m_keys;
};

// None when the field is absent, is no text or fits neither date form; parseUsdmSeries then drops
// the record, while sync stores its reading without a date.
std::optional<QDateTime> mapDate(const RecordKeys& keys) {
    const auto* value = keys.value("MapDate");
    if (!value || !value->is_string())
        return std::nullopt;
    const QString text = QString::fromStdString(value->get<std::string>());
    if (auto parsed = parseIsoDateTime(text))
        return parsed;
    // The compact form has no separators: "20240102" becomes 2 January 2024, midnight UTC. The
    // length check keeps other texts away from this pattern.
    if (text.size() == 8) {
        const QDate day = QDate::fromString(text, QStringLiteral("yyyyMMdd"));
        if (day.isValid())
            return day.startOfDay(Qt::UTC);
    }
    return std::nullopt;
}

// ordered_json keeps the keys in the order they were received, so the failure text shows the
// record as the service sent it.
QStringList keysInOrder(const nlohmann::ordered_json& record) {
    QStringList keys;
    for (const auto& [key, value] : record.items())
        keys << QString::fromStdString(key);
    return keys;
}

// The day in the property's time zone, which can differ from the UTC day: 02:00 UTC is still the
// evening before in North America.
QDate today() {
    return asPropertyTime(Clock::now()).date();
}

} // namespace

// The monitor's client waits for the first request: reading the system's roots is the most of a
// first drought screen's open, and a report whose county is unknown never asks the monitor.
DroughtService::DroughtService(GardenDatabase& database)
    : m_db(database)
    , m_census(defaultCensusClient()) {}

// With a monitor client given here, statistics() uses it and does not build the default one.
DroughtService::DroughtService(GardenDatabase& database, HttpClient census, HttpClient usdm)
    : m_db(database)
    , m_census(std::move(census))
    , m_usdm(std::move(usdm)) {}

HttpClient DroughtService::defaultCensusClient() {
    return HttpClient({.service = QString::fromLatin1(kCensusService),
                       .defaultBaseUrl = QStringLiteral("https://geocoding.geo.census.gov"),
                       .connectTimeoutMs = 10000,
                       .receiveTimeoutMs = 15000,
                       .deadlineMs = 30000,
                       .statuses = StatusPolicy::successOnly()});
}

HttpClient DroughtService::defaultUsdmClient() {
    // Reading the system's roots takes a fifth of a second, and every screen that shows drought
    // builds a service: they are read once a run.
    static const QSslConfiguration tls = tlsWithExtraRoot(usdmTrustedRootPem());
    return usdmClient(tls);
}

// Reads the system's roots anew on every call, unlike the overload without an argument, because
// the extra root may differ each time.
HttpClient DroughtService::defaultUsdmClient(const QByteArray& extraRootPem) {
    return usdmClient(tlsWithExtraRoot(extraRootPem));
}

HttpClient DroughtService::usdmClient(const QSslConfiguration& tls) {
    return HttpClient({.service = QString::fromLatin1(kUsdmService),
                       .defaultBaseUrl = QStringLiteral("https://usdmdataservices.unl.edu"),
                       .connectTimeoutMs = 10000,
                       .receiveTimeoutMs = 20000,
                       .deadlineMs = 40000,
                       .statuses = StatusPolicy::successOnly(),
                       .tls = tls});
}

// An unreadable PEM does not stop the client from being built: the configuration then holds the
// system's roots alone, and a connection that needed the extra one fails at its TLS handshake.
QSslConfiguration DroughtService::tlsWithExtraRoot(const QByteArray& pem) {
    QSslConfiguration tls = QSslConfiguration::defaultConfiguration();
    QList<QSslCertificate> roots = QSslConfiguration::systemCaCertificates();
    const QList<QSslCertificate> extra = QSslCertificate::fromData(pem, QSsl::Pem);
    if (extra.isEmpty() || extra.first().isNull())
        qInfo().noquote() << QStringLiteral("DroughtService: could not add extra trusted root: ") +
                                 QStringLiteral("the text holds no PEM certificate");
    else
        roots += extra;
    // This replaces the whole list, so the system's roots have to be in it; passing only the extra
    // certificate would drop trust in all others.
    tls.setCaCertificates(roots);
    return tls;
}

// Pads by hand to fixed widths, so 5 March 2024 gives "2024-03-05".
QString DroughtService::_isoDate(const QDate& date) {
    return QStringLiteral("%1-%2-%3")
        .arg(date.year(), 4, 10, QLatin1Char('0'))
        .arg(date.month(), 2, 10, QLatin1Char('0'))
        .arg(date.day(), 2, 10, QLatin1Char('0'));
}

// Codes are compared as text, so "06" gives CA but "6" gives none. An unknown code leaves only the
// abbreviation empty; the county itself stays usable.
std::optional<QString> DroughtService::_stateAbbrFromFips(const std::optional<QString>& stateCode) {
    if (!stateCode)
        return std::nullopt;
    for (const auto& [code, abbreviation] : kStates)
        if (*stateCode == QLatin1String(code))
            return QString::fromLatin1(abbreviation);
    return std::nullopt;
}

// Gives none both when the service failed and when it knows no county there. `unreachable` is
// written only when an exception was caught, so the caller must set it to false beforehand.
std::optional<DroughtService::County> DroughtService::_fipsFromLatLng(double latitude, double longitude,
                                                                      bool* unreachable) const {
    try {
        const HttpResponse response =
            m_census.get(QStringLiteral("/geocoder/geographies/coordinates"),
                         {{QStringLiteral("x"), DecimalText::shortest(longitude)},
                          {QStringLiteral("y"), DecimalText::shortest(latitude)},
                          {QStringLiteral("benchmark"), QStringLiteral("Public_AR_Current")},
                          {QStringLiteral("vintage"), QStringLiteral("Current_Current")},
                          {QStringLiteral("layers"), QStringLiteral("Counties")},
                          {QStringLiteral("format"), QStringLiteral("json")}});
        QJsonValue step = response.json().object().value(QLatin1String("result"));
        // Walks result, geographies, Counties one object at a time and stops at the first step
        // that is no object; the last step must then be a non-empty array.
        for (const char* key : {"geographies", "Counties"}) {
            if (!step.isObject())
                return std::nullopt;
            step = step.toObject().value(QLatin1String(key));
        }
        if (!step.isArray() || step.toArray().isEmpty() || !step.toArray().first().isObject())
            return std::nullopt;
        const QJsonObject county = step.toArray().first().toObject();
        // GEOID is the one field the look-up cannot do without, as statistics are asked for by it.
        // Name and state may be missing.
        const auto geoid = jsonText(county.value(QLatin1String("GEOID")));
        if (!geoid || geoid->isEmpty())
            return std::nullopt;
        return County{*geoid, jsonText(county.value(QLatin1String("BASENAME"))),
                      _stateAbbrFromFips(jsonText(county.value(QLatin1String("STATE"))))};
    } catch (...) {
        qInfo().noquote() << QStringLiteral("Census Bureau FIPS lookup failed: ") +
                                 exceptionText(std::current_exception());
        // Must stay inside the catch block, where current_exception() still holds the error.
        if (unreachable)
            *unreachable = DroughtSyncFrame::isUnreachable(std::current_exception());
        return std::nullopt;
    }
}

// Reads one record without throwing for missing fields; a record that names no usable category
// comes back with `unrecognized` set, and sync treats that as a failure.
DroughtService::RecordReading DroughtService::readRecord(const nlohmann::ordered_json& record) {
    const RecordKeys keys(record);
    double sum = 0;
    for (const char* category : {"D0", "D1", "D2", "D3", "D4"})
        sum += keys.percent(category);
    // With statisticsType 1 the percents are cumulative (D0 includes every worse class), so their
    // sum is the index, 0 to 500.
    RecordReading reading;
    // For example D0 80, D1 50, D2 10 and the rest 0 add up to 140, which fromDsci places in d1.
    reading.dsci = static_cast<int>(std::round(sum));
    reading.level = DroughtLevelLabel::fromDsci(reading.dsci);
    reading.reportDate = mapDate(keys);
    // An index of 0 is genuine when "None" has a share, as in a county wholly free of drought. If
    // that is 0 or absent too, no category was read, and the keys are listed to show what arrived
    // instead.
    if (reading.dsci == 0 && keys.percent("None") == 0.0)
        reading.unrecognized = QStringLiteral("USDM record had no recognizable D0-D4 fields; keys were: ") +
                               keysInOrder(record).join(QStringLiteral(", "));
    return reading;
}

// Gives a JSON null for an empty body and throws on a failed request or malformed JSON. Both
// callers handle the null as "no records".
nlohmann::ordered_json DroughtService::statistics(const QString& fips, const QDate& start,
                                                  const QDate& end) const {
    // m_usdm is mutable so that this const method can create the client at the first request and
    // keep it for later ones.
    if (!m_usdm)
        m_usdm = defaultUsdmClient();
    const QByteArray body = m_usdm
                                ->get(QString::fromLatin1(kStatisticsPath),
                                      {{QStringLiteral("aoi"), fips},
                                       {QStringLiteral("startdate"), _isoDate(start)},
                                       {QStringLiteral("enddate"), _isoDate(end)},
                                       {QStringLiteral("statisticsType"), QStringLiteral("1")}})
                                .body;
    if (body.trimmed().isEmpty())
        return nullptr;
    return nlohmann::ordered_json::parse(body.constBegin(), body.constEnd());
}

bool DroughtService::sync(double latitude, double longitude, bool force) {
    DroughtSyncFrame frame(m_db, {.refreshSeconds = kRefreshSeconds,
                                  .failurePrefix = QStringLiteral("DroughtService sync failed: ")});
    return frame.sync(force, [&](const DroughtSyncStateData& row) -> DroughtSyncFrame::Outcome {
        County county;
        // Once the row holds a county, the coordinates are no longer used and the geocoder is not
        // asked.
        if (row.countyFips && !row.countyFips->isEmpty()) {
            county = County{*row.countyFips, row.countyName, row.stateAbbreviation};
        } else if (bool unreachable = false;
                   auto found = _fipsFromLatLng(latitude, longitude, &unreachable)) {
            county = *found;
        } else {
            // `unreachable` is still in scope because it was declared in the condition of the
            // branch before. With it set, the frame stores the message but starts no back-off, so
            // the next sync may try again at once.
            return DroughtReadingMissing{QStringLiteral("Could not resolve county from your coordinates."),
                                         unreachable};
        }
        const QDate end = today();
        // The window is counted back from the current time and then cut to a day in the property's
        // zone, like `end`: on 20 June it starts on 6 June.
        const nlohmann::ordered_json body =
            statistics(county.fips, asPropertyTime(Clock::now().addSecs(-kWindowSeconds)).date(), end);
        // An empty body and an empty list both mean the service answered without data for this
        // county.
        if (body.is_null() || (body.is_array() && body.empty()))
            return DroughtReadingMissing{QStringLiteral("No USDM record found for FIPS ") + county.fips +
                                         QLatin1Char('.')};
        // Thrown, not returned: the frame logs it, stores its text and, as it is no connection
        // error, starts the back-off.
        if (!body.is_array() || !body.back().is_object())
            throw std::runtime_error("the USDM answer is not a list of records");
        const RecordReading record = readRecord(body.back());
        // A record we cannot read is a failed reading: the level it would give (none) is no reading.
        if (record.unrecognized)
            return DroughtReadingMissing{*record.unrecognized};
        // The county is stored only here, together with a reading. A run that fails after the
        // geocoder answered looks the county up again next time.
        return DroughtReading{.level = record.level,
                              .countyFips = county.fips,
                              .countyName = county.countyName,
                              .stateAbbreviation = county.stateAbbreviation,
                              .dsci = record.dsci,
                              .reportDate = record.reportDate};
    });
}

// Not limited by the frame's refresh interval or back-off: each call with a known county sends a
// request.
std::vector<DroughtWeek> DroughtService::severitySeries(const QDate& start, const QDate& end, double latitude,
                                                        double longitude) {
    try {
        std::optional<QString> fips;
        // The geocoder is asked only when the active property's row has no county, and its answer
        // is not stored. An unreachable service and an unknown county both leave `fips` empty.
        if (const auto state = DroughtSyncStateRepository(m_db).forActiveProperty();
            state && state->countyFips && !state->countyFips->isEmpty())
            fips = state->countyFips;
        else if (const auto county = _fipsFromLatLng(latitude, longitude))
            fips = county->fips;
        if (!fips)
            return {};
        // The null of an empty body is no array, so it comes out as an empty series.
        return parseUsdmSeries(statistics(*fips, start, end));
    } catch (...) {
        return {};
    }
}

std::optional<DroughtSyncStateData> currentDroughtState(GardenDatabase& database) {
    return DroughtSyncStateRepository(database).forActiveProperty();
}

std::vector<DroughtWeek> parseUsdmSeries(const nlohmann::ordered_json& body) {
    if (!body.is_array())
        return {};
    std::vector<DroughtWeek> weeks;
    for (const auto& value : body) {
        // An odd entry is skipped alone, so the other weeks of the answer are kept.
        if (!value.is_object())
            continue;
        const auto record = DroughtService::readRecord(value);
        if (record.reportDate)
            weeks.push_back(DroughtWeek{*record.reportDate, record.level});
    }
    // The order does not depend on how the service sorts its records. Weeks with equal dates are
    // all kept, in the order received.
    std::stable_sort(weeks.begin(), weeks.end(),
                     [](const auto& a, const auto& b) { return a.date < b.date; });
    return weeks;
}

} // namespace vd
