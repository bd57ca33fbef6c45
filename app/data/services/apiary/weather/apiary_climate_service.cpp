/*
 * Answers weather questions for one coordinate from Open-Meteo's archive and forecast services and
 * keeps the answers in a cache. The lookups that fetch share one path: build a key from the
 * coordinate, read the kept entry, return it while it is fresh, otherwise request, parse, store
 * and return a new result. When a request or its parsing fails, the older entry is returned
 * whatever its age, so a caller gets old figures before it gets none. keptNormals() stops after
 * the cache read. The parsing steps work on the replies alone, without touching the cache or the
 * network.
 */
#include "data/services/apiary/weather/apiary_climate_service.h"

#include "data/helpers/property_time_zone.h"
#include "data/services/climate/frost_date_service.h"
#include "platform/clock.h"

#include <QJsonArray>
#include <QJsonDocument>
#include <QLocale>
#include <chrono>
#include <cmath>
#include <unordered_map>

namespace vd {

using namespace std::chrono_literals;

namespace {

// How long an entry is served without a new request. Passing the age does not discard it: it stays
// the fallback for a failed fetch.
constexpr auto kNormalsAge = 120 * 24h;
constexpr auto kMoistureAge = 6h;
constexpr auto kSeasonAge = 18h;
constexpr auto kWindowAge = 12h;
constexpr auto kDayAge = 24h;
constexpr auto kYearlyAge = 90 * 24h;
// Multiplied into addSecs(), so "35 days ago" means 35 times 24 hours, and across a
// daylight-saving change the local time of day shifts by an hour.
constexpr qint64 kDaySeconds = 86'400;

// Asked for in Fahrenheit and inches by both the fifteen-year and the season request, so one
// parser can read both replies.
const QString kDailyTemps = QStringLiteral("temperature_2m_max,temperature_2m_min,precipitation_sum");
// climateBlendedSoil() looks these two names up in the reply; change them in both places together.
const QString kSoilHours = QStringLiteral("soil_moisture_0_to_7cm,soil_moisture_7_to_28cm");
// parseDayWeather() reads these names back, each by its own literal.
const QString kDayDaily = QStringLiteral("temperature_2m_max,wind_speed_10m_max,weather_code");

QString climateDateText(const QDate& date) {
    return date.toString(QStringLiteral("yyyy-MM-dd"));
}

// The shortest text that reads back as the same double, so 47.6 is sent as "47.6" without trailing
// noise digits.
QString climateCoordinate(double value) {
    return QString::number(value, 'g', QLocale::FloatingPointShortest);
}

// The calendar day on the property's clock, which near midnight can differ from the machine's own.
QDate climateToday() {
    return asPropertyTime(Clock::now()).date();
}

// A missing key, a null and a value of another type all read as none, which lets the nulls written
// by climateNullable() come back as empty optionals.
std::optional<double> climateNumber(const nlohmann::ordered_json& json, const char* key) {
    const auto it = json.find(key);
    if (it == json.end() || !it->is_number())
        return std::nullopt;
    return it->get<double>();
}

nlohmann::ordered_json climateNullable(const std::optional<double>& v) {
    return v ? nlohmann::ordered_json(*v) : nlohmann::ordered_json(nullptr);
}

// The whole text has to be a decimal number: "7" gives 7, while "7a" gives none and the readers
// skip that key.
std::optional<int> climateKeyNumber(const std::string& key) {
    bool ok = false;
    const int n = QString::fromStdString(key).toInt(&ok, 10);
    return ok ? std::optional<int>(n) : std::nullopt;
}

// Qt's and nlohmann's JSON types do not convert into each other, so the object goes through
// compact text.
nlohmann::ordered_json climateToStored(const QJsonObject& object) {
    return nlohmann::ordered_json::parse(QJsonDocument(object).toJson(QJsonDocument::Compact).toStdString());
}

// The way back from climateToStored(). Anything but an object becomes a null value.
QJsonValue climateFromStored(const nlohmann::ordered_json& json) {
    const QJsonDocument doc = QJsonDocument::fromJson(QByteArray::fromStdString(json.dump()));
    return doc.isObject() ? QJsonValue(doc.object()) : QJsonValue();
}

// The numbers of a list summed; none without a list or without a number in it.
std::optional<double> climateSumLast(const QJsonValue& list, std::optional<qsizetype> last) {
    if (!list.isArray())
        return std::nullopt;
    const QJsonArray values = list.toArray();
    // `last` counts positions, not numbers, so a null inside the span uses up its place. With 36
    // values and last = 14 the sum starts at index 22; a list of 14 or fewer is summed whole.
    const qsizetype from = last && values.size() > *last ? values.size() - *last : 0;
    // Stays empty until the first number, which keeps a dry span (0.0) apart from one with no
    // data.
    std::optional<double> sum;
    for (qsizetype i = from; i < values.size(); ++i)
        if (values.at(i).isDouble())
            sum = sum.value_or(0.0) + values.at(i).toDouble();
    return sum;
}

// Walks backwards past nulls, so [0.21, 0.22, null] gives 0.22.
std::optional<double> climateLastNumber(const QJsonValue& list) {
    if (!list.isArray())
        return std::nullopt;
    const QJsonArray values = list.toArray();
    for (qsizetype i = values.size() - 1; i >= 0; --i)
        if (values.at(i).isDouble())
            return values.at(i).toDouble();
    return std::nullopt;
}

// Weights the two layers by thickness: 7 cm for the top one and 21 cm for the one from 7 to 28 cm.
// Moisture of 0.20 above and 0.28 below gives (1.4 + 5.88) / 28 = 0.26. With only one layer known,
// that layer's value stands for both.
std::optional<double> climateBlendedSoil(const std::optional<QJsonObject>& reply) {
    if (!reply)
        return std::nullopt;
    const QJsonObject hourly = reply->value(QStringLiteral("hourly")).toObject();
    const auto top = climateLastNumber(hourly.value(QStringLiteral("soil_moisture_0_to_7cm")));
    const auto lower = climateLastNumber(hourly.value(QStringLiteral("soil_moisture_7_to_28cm")));
    if (top && lower)
        return (*top * 7 + *lower * 21) / 28;
    return top ? top : lower;
}

// A missing reply, block or key yields a value that is not an array, which climateSumLast() turns
// into none, so callers need no checks of their own.
QJsonValue climateDaily(const std::optional<QJsonObject>& reply, const QString& key) {
    return reply ? reply->value(QStringLiteral("daily")).toObject().value(key) : QJsonValue();
}

} // namespace

// JSON object keys are text, so the month numbers are written as "1" to "12" and turned back by
// climateKeyNumber() on reading.
nlohmann::ordered_json ClimateNormals::toJson() const {
    nlohmann::ordered_json fly = nlohmann::ordered_json::object();
    for (const auto& [month, days] : flyable)
        fly[std::to_string(month)] = days;
    nlohmann::ordered_json rain = nlohmann::ordered_json::object();
    for (const auto& [month, inches] : precip)
        rain[std::to_string(month)] = inches;
    // nlohmann makes an object, not an array, of a brace list whose elements are all pairs
    // starting with a string.
    return {{"flyable", fly}, {"precip", rain}, {"years", years}};
}

// Refuses only a value that is not an object. A section that is missing or of the wrong type
// leaves its part at the default instead of failing the whole entry.
std::optional<ClimateNormals> ClimateNormals::tryFromJson(const nlohmann::ordered_json& json) {
    if (!json.is_object())
        return std::nullopt;
    ClimateNormals out;
    const auto read = [&json](const char* name, auto&& put) {
        const auto it = json.find(name);
        if (it == json.end() || !it->is_object())
            return;
        // A key that is no number is skipped, while a month whose value is no number is kept as 0.
        for (const auto& [key, value] : it->items())
            if (const auto month = climateKeyNumber(key))
                put(*month, value.is_number() ? value.template get<double>() : 0.0);
    };
    // Flyable days are whole days in memory, so a stored 11.6 is read as 12; the year count
    // further down is cut off instead of rounded.
    read("flyable", [&out](int month, double v) { out.flyable[month] = int(std::round(v)); });
    read("precip", [&out](int month, double v) { out.precip[month] = v; });
    if (const auto years = climateNumber(json, "years"))
        out.years = int(std::trunc(*years));
    return out;
}

// All four keys are written, with null for an unknown figure, so unknown rain is not mistaken for
// 0.
nlohmann::ordered_json MoistureSnapshot::toJson() const {
    return {{"t14", climateNullable(rain14)},
            {"t30", climateNullable(rain30)},
            {"f7", climateNullable(forecastRain7)},
            {"soil", climateNullable(soilMoisture)}};
}

std::optional<MoistureSnapshot> MoistureSnapshot::tryFromJson(const nlohmann::ordered_json& json) {
    if (!json.is_object())
        return std::nullopt;
    return MoistureSnapshot{climateNumber(json, "t14"), climateNumber(json, "t30"), climateNumber(json, "f7"),
                            climateNumber(json, "soil")};
}

// Unknown figures are left out here instead of being written as null; climateNumber() reads both
// forms as none. `overcast` is a plain flag and is written in either state.
nlohmann::ordered_json DayWeather::toJson() const {
    nlohmann::ordered_json out = nlohmann::ordered_json::object();
    if (tempF)
        out["tempF"] = *tempF;
    if (windMph)
        out["windMph"] = *windMph;
    if (pTrend)
        out["pTrend"] = *pTrend;
    out["overcast"] = overcast;
    return out;
}

std::optional<DayWeather> DayWeather::tryFromJson(const nlohmann::ordered_json& json) {
    if (!json.is_object())
        return std::nullopt;
    // A missing or non-boolean flag reads as not overcast.
    const auto it = json.find("overcast");
    return DayWeather{climateNumber(json, "tempF"), climateNumber(json, "windMph"),
                      climateNumber(json, "pTrend"), it != json.end() && it->is_boolean() && it->get<bool>()};
}

// Both functions hold a reference to `db`, so the database must outlive the cache and any service
// the cache is moved into. A CacheStore is made for each call.
ClimateCache ClimateCache::over(GardenDatabase& db) {
    return {
        [&db](const QString& key) { return CacheStore(db).read(key); },
        [&db](const QString& key, const nlohmann::ordered_json& value) { CacheStore(db).write(key, value); }};
}

// Takes its cache and both clients from outside, so a caller can point the service at other
// endpoints or another store. The shorter constructor fills in the default clients.
ApiaryClimateService::ApiaryClimateService(ClimateCache cache, HttpClient archive, HttpClient forecast)
    : m_cache(std::move(cache))
    , m_archive(std::move(archive))
    , m_forecast(std::move(forecast)) {}

ApiaryClimateService::ApiaryClimateService(ClimateCache cache)
    : ApiaryClimateService(std::move(cache), defaultArchiveClient(), defaultForecastClient()) {}

HttpClient ApiaryClimateService::defaultArchiveClient() {
    // A fifteen-year daily reply is about 0.5 MB and 25,000 values.
    return HttpClient({.service = QString::fromLatin1(FrostDateService::kArchiveService),
                       .defaultBaseUrl = QStringLiteral("https://archive-api.open-meteo.com/v1"),
                       .connectTimeoutMs = 12000,
                       .receiveTimeoutMs = 30000,
                       .deadlineMs = 60000,
                       .accept = {},
                       .maxBodyBytes = kMaxArchiveBytes,
                       .maxJsonValues = 200000});
}

// Waits less than the archive client does (20 s against 30 s to receive, 40 s against 60 s in
// all), since the forecast requests here cover eleven days at most.
HttpClient ApiaryClimateService::defaultForecastClient() {
    return HttpClient({.service = QString::fromLatin1(FrostDateService::kForecastService),
                       .defaultBaseUrl = QStringLiteral("https://api.open-meteo.com/v1"),
                       .connectTimeoutMs = 12000,
                       .receiveTimeoutMs = 20000,
                       .deadlineMs = 40000,
                       .accept = {},
                       .maxBodyBytes = kMaxForecastBytes});
}

// A status other than 200 or a reply that is not an object gives none, while broken JSON throws. A
// new caller must handle both, as the present ones do by fetching inside a try block.
std::optional<QJsonObject> ApiaryClimateService::fetch(const HttpClient& client, const QString& path,
                                                       double latitude, double longitude,
                                                       const HttpQuery& parameters) const {
    HttpQuery query{{QStringLiteral("latitude"), climateCoordinate(latitude)},
                    {QStringLiteral("longitude"), climateCoordinate(longitude)}};
    for (const auto& parameter : parameters) {
        // timezone=auto makes the reply's days and hours the point's local ones instead of GMT. It
        // is added once, ahead of the first unit parameter; the contains() check keeps a second
        // unit from adding it again. A request with no "_unit" parameter would go out without it
        // and have its days cut at GMT midnight.
        if (parameter.first.endsWith(QLatin1String("_unit")) &&
            !query.contains({QStringLiteral("timezone"), QStringLiteral("auto")}))
            query.append({QStringLiteral("timezone"), QStringLiteral("auto")});
        query.append(parameter);
    }
    const HttpResponse response = client.get(path, query);
    if (response.status != 200)
        return std::nullopt;
    const QJsonDocument doc = response.json(); // broken JSON throws
    if (!doc.isObject())
        return std::nullopt;
    return doc.object();
}

// Whole calendar years only, without the running one: asked in 2024 it covers January 2009 through
// December 2023. A part year would distort yearly counts and monthly averages.
std::optional<QJsonObject> ApiaryClimateService::fetchFifteenYears(double latitude, double longitude) const {
    const int year = climateToday().year();
    return fetch(m_archive, QStringLiteral("/archive"), latitude, longitude,
                 {{QStringLiteral("start_date"), QString::number(year - 15) + QStringLiteral("-01-01")},
                  {QStringLiteral("end_date"), QString::number(year - 1) + QStringLiteral("-12-31")},
                  {QStringLiteral("daily"), kDailyTemps},
                  {QStringLiteral("temperature_unit"), QStringLiteral("fahrenheit")},
                  {QStringLiteral("precipitation_unit"), QStringLiteral("inch")}});
}

// Failing to read must not stop a lookup, because the network can still answer it.
std::optional<CacheEntry> ApiaryClimateService::readCache(const QString& key) const {
    try {
        return m_cache.read(key);
    } catch (...) {
        return std::nullopt; // a cache that cannot be read is an empty one
    }
}

// Collects the days into one bucket per year and month, then averages each calendar month's rain
// over the years that have enough days for it. The flyable figures come from ForagingDays on the
// same list.
ClimateNormals ApiaryClimateService::normalsFromDays(const std::vector<ForagingDay>& days) {
    struct Month {
        int days = 0;
        double total = 0;
    };
    // Keyed by year * 16 + month. Months stay below 16, so no two buckets collide: March 2020 is
    // 32323 and April 2020 is 32324.
    std::unordered_map<int, Month> months;
    std::vector<std::pair<int, int>> years; // year, parsed days; first-seen order
    std::unordered_map<int, size_t> yearIndex;
    for (const ForagingDay& day : days) {
        const int y = day.date.year();
        // The index offered is the current size of `years`, which is the slot the emplace_back()
        // just below fills for a new year. The two containers must grow together, or the counts
        // land on the wrong year.
        const auto [at, added] = yearIndex.try_emplace(y, years.size());
        if (added)
            years.emplace_back(y, 0);
        ++years[at->second].second;
        Month& m = months[y * 16 + day.date.month()];
        ++m.days;
        // A day without a rain figure adds nothing to the total but still counts towards the
        // month's 25 days.
        m.total += day.precipIn.value_or(0.0);
    }
    ClimateNormals out;
    out.flyable = ForagingDays::monthlyFlyableNormals(days);
    for (int month = 1; month <= 12; ++month) {
        int samples = 0;
        double sum = 0;
        for (const auto& [year, count] : years) {
            const auto it = months.find(year * 16 + month);
            // A month with fewer than 25 days is left out of the average, because its low total
            // would pull the average down. Totals of 3.0 and 5.0 from two full Marches and 0.4
            // from a ten-day one give 4.0, not 2.8.
            if (it == months.end() || it->second.days < 25)
                continue;
            ++samples;
            sum += it->second.total;
        }
        // A month with no usable year gets no entry, so it reads as unknown and not as rainless;
        // this also avoids dividing by zero.
        if (samples > 0)
            out.precip[month] = sum / samples;
    }
    // Counts the nearly complete years, those with at least 350 days. A shorter year is not
    // counted here, though its full months still enter the averages above.
    for (const auto& [year, count] : years)
        if (count >= 350)
            ++out.years;
    return out;
}

namespace {
// Shared by keptNormals() and normals(), so what one stores the other finds.
QString normalsKey(double latitude, double longitude) {
    return QStringLiteral("apiary_normals_") + FrostDateService::coordinateKey(latitude, longitude);
}
} // namespace

// Returns the kept normals at any age and makes no request; none means that nothing readable is
// stored for this place.
std::optional<ClimateNormals> ApiaryClimateService::keptNormals(double latitude, double longitude) const {
    const auto cached = readCache(normalsKey(latitude, longitude));
    return cached ? ClimateNormals::tryFromJson(cached->value) : std::nullopt;
}

std::optional<ClimateNormals> ApiaryClimateService::normals(double latitude, double longitude) const {
    const QString key = normalsKey(latitude, longitude);
    const auto cached = readCache(key);
    // Parsed whatever its age, since it is also the answer when the fetch fails. It can hold a
    // value only if `cached` does, which is why testing `stale` alone permits the dereference
    // below.
    const auto stale = cached ? ClimateNormals::tryFromJson(cached->value) : std::nullopt;
    if (stale && cached->isFresherThan(kNormalsAge))
        return stale;
    try {
        const auto reply = fetchFifteenYears(latitude, longitude);
        if (!reply)
            return stale;
        const auto days = ForagingDays::parseOpenMeteoDaily(QJsonValue(*reply));
        // A reply without days is not stored, so it cannot replace good normals with empty ones.
        if (days.empty())
            return stale;
        const ClimateNormals fresh = normalsFromDays(days);
        m_cache.write(key, fresh.toJson());
        return fresh;
    } catch (...) {
        return stale;
    }
}

// One reply is enough for a snapshot, with the figures of the other left as none; only when both
// are missing is there no result.
std::optional<MoistureSnapshot>
ApiaryClimateService::parseMoisture(const std::optional<QJsonObject>& archive,
                                    const std::optional<QJsonObject>& forecast) {
    if (!archive && !forecast)
        return std::nullopt;
    const QJsonValue past = climateDaily(archive, QStringLiteral("precipitation_sum"));
    // Past rain is taken from the end of the archive's list, the 14 and 30 newest positions. The
    // forecast list is summed whole, as the request already limits it to seven days.
    MoistureSnapshot out{
        climateSumLast(past, 14), climateSumLast(past, 30),
        climateSumLast(climateDaily(forecast, QStringLiteral("precipitation_sum")), std::nullopt),
        climateBlendedSoil(archive)};
    // The archive's soil figure comes first; the forecast fills in only when the archive has no
    // number in either layer.
    if (!out.soilMoisture)
        out.soilMoisture = climateBlendedSoil(forecast);
    return out;
}

std::optional<MoistureSnapshot> ApiaryClimateService::moisture(double latitude, double longitude) const {
    const QString key =
        QStringLiteral("apiary_moisture_") + FrostDateService::coordinateKey(latitude, longitude);
    const auto cached = readCache(key);
    const auto stale = cached ? MoistureSnapshot::tryFromJson(cached->value) : std::nullopt;
    if (stale && cached->isFresherThan(kMoistureAge))
        return stale;
    try {
        const QDateTime now = Clock::now();
        // From 35 days back through today is 36 daily values, enough for the 30-position sum.
        const auto archive = fetch(m_archive, QStringLiteral("/archive"), latitude, longitude,
                                   {{QStringLiteral("start_date"),
                                     climateDateText(asPropertyTime(now.addSecs(-35 * kDaySeconds)).date())},
                                    {QStringLiteral("end_date"), climateDateText(climateToday())},
                                    {QStringLiteral("daily"), QStringLiteral("precipitation_sum")},
                                    {QStringLiteral("hourly"), kSoilHours},
                                    {QStringLiteral("precipitation_unit"), QStringLiteral("inch")}});
        const auto forecast = fetch(m_forecast, QStringLiteral("/forecast"), latitude, longitude,
                                    {{QStringLiteral("daily"), QStringLiteral("precipitation_sum")},
                                     {QStringLiteral("hourly"), kSoilHours},
                                     {QStringLiteral("forecast_days"), QStringLiteral("7")},
                                     {QStringLiteral("precipitation_unit"), QStringLiteral("inch")}});
        // A reply with a status other than 200 only leaves its own part empty, whereas an
        // exception from either fetch skips this step and returns the older snapshot.
        const auto fresh = parseMoisture(archive, forecast);
        if (!fresh)
            return stale;
        m_cache.write(key, fresh->toJson());
        return fresh;
    } catch (...) {
        return stale;
    }
}

std::optional<std::vector<ForagingDay>> ApiaryClimateService::seasonToDate(double latitude, double longitude,
                                                                           std::optional<QDate> asOf) const {
    const QDate date = asOf.value_or(climateToday());
    const QString key = QStringLiteral("apiary_season_") +
                        FrostDateService::coordinateKey(latitude, longitude) + QLatin1Char('_') +
                        QString::number(date.year());
    const auto cached = readCache(key);
    // This entry holds the raw reply, so using it means parsing it again, which is put off until
    // it is needed. No entry gives none; an entry that makes the parser throw gives an empty list.
    const auto staleDays = [&cached]() -> std::optional<std::vector<ForagingDay>> {
        if (!cached)
            return std::nullopt;
        try {
            return ForagingDays::parseOpenMeteoDaily(climateFromStored(cached->value));
        } catch (...) {
            return std::vector<ForagingDay>{};
        }
    };
    if (cached && cached->isFresherThan(kSeasonAge))
        return staleDays();
    try {
        const auto reply =
            fetch(m_archive, QStringLiteral("/archive"), latitude, longitude,
                  {{QStringLiteral("start_date"), QString::number(date.year()) + QStringLiteral("-01-01")},
                   {QStringLiteral("end_date"), climateDateText(date)},
                   {QStringLiteral("daily"), kDailyTemps},
                   {QStringLiteral("temperature_unit"), QStringLiteral("fahrenheit")},
                   {QStringLiteral("precipitation_unit"), QStringLiteral("inch")}});
        if (!reply)
            return staleDays();
        // Parsed before it is stored, so a reply that makes the parser throw does not replace the
        // kept one.
        auto days = ForagingDays::parseOpenMeteoDaily(QJsonValue(*reply));
        m_cache.write(key, climateToStored(*reply));
        return days;
    } catch (...) {
        return staleDays();
    }
}

// Rain in inches over whole days, counting both the day of `start` and the day of `end` on the
// property's clock. Times of day do not matter within a date, so windows with the same two dates
// share one cache entry.
std::optional<double> ApiaryClimateService::precipInWindow(const QDateTime& start, const QDateTime& end,
                                                           double latitude, double longitude) const {
    const QString first = climateDateText(asPropertyTime(start).date());
    const QString last = climateDateText(asPropertyTime(end).date());
    const QString key = QStringLiteral("apiary_precipwin_") +
                        FrostDateService::coordinateKey(latitude, longitude) + QLatin1Char('_') + first +
                        QLatin1Char('_') + last;
    const auto cached = readCache(key);
    const std::optional<double> stale = cached && cached->value.is_number()
                                            ? std::optional<double>(cached->value.get<double>())
                                            : std::nullopt;
    if (stale && cached->isFresherThan(kWindowAge))
        return stale;
    try {
        // Keyed by date, so a day present in both replies is counted once. The forecast is
        // absorbed second and its number replaces the archive's.
        std::map<QString, double> byDate;
        const auto absorb = [&byDate](const std::optional<QJsonObject>& reply) {
            if (!reply || !reply->value(QStringLiteral("daily")).isObject())
                return;
            const QJsonObject daily = reply->value(QStringLiteral("daily")).toObject();
            const QJsonArray times = daily.value(QStringLiteral("time")).toArray();
            const QJsonArray rain = daily.value(QStringLiteral("precipitation_sum")).toArray();
            // Stops at the shorter of the two lists, which are matched by position. Null days are
            // skipped, so a gap in the second reply does not erase a number from the first.
            for (qsizetype i = 0; i < std::min(times.size(), rain.size()); ++i)
                if (times.at(i).isString() && rain.at(i).isDouble())
                    byDate[times.at(i).toString()] = rain.at(i).toDouble();
        };
        const QDateTime now = Clock::now();
        // The two conditions overlap so that old and recent days are both covered. A window from
        // 30 to 15 days ago asks only the archive, one from 3 days ago until now only the
        // forecast, and one from 20 to 2 days ago asks both. As long as `end` is not before
        // `start`, at least one request is made.
        if (start < now.addSecs(-5 * kDaySeconds))
            absorb(fetch(m_archive, QStringLiteral("/archive"), latitude, longitude,
                         {{QStringLiteral("start_date"), first},
                          {QStringLiteral("end_date"), last},
                          {QStringLiteral("daily"), QStringLiteral("precipitation_sum")},
                          {QStringLiteral("precipitation_unit"), QStringLiteral("inch")}}));
        // This reply spans the last ten days and today whatever the window is, so the date filter
        // below is needed.
        if (end > now.addSecs(-10 * kDaySeconds))
            absorb(fetch(m_forecast, QStringLiteral("/forecast"), latitude, longitude,
                         {{QStringLiteral("daily"), QStringLiteral("precipitation_sum")},
                          {QStringLiteral("past_days"), QStringLiteral("10")},
                          {QStringLiteral("forecast_days"), QStringLiteral("1")},
                          {QStringLiteral("precipitation_unit"), QStringLiteral("inch")}}));
        // No numbers at all means no data, not a dry window, so no 0 is stored.
        if (byDate.empty())
            return stale;
        double sum = 0.0;
        // Dates written as yyyy-MM-dd sort as text in calendar order, so comparing strings is
        // enough.
        for (const auto& [date, inches] : byDate)
            if (date >= first && date <= last)
                sum += inches;
        m_cache.write(key, sum);
        return sum;
    } catch (...) {
        return stale;
    }
}

// Picks the daily figures by date and the pressure trend by hour, independently of each other, so
// either part can be missing.
std::optional<DayWeather> ApiaryClimateService::parseDayWeather(const QJsonObject& reply, const QDate& date,
                                                                const QString& hourKey) {
    DayWeather out;
    const QJsonObject daily = reply.value(QStringLiteral("daily")).toObject();
    const QJsonArray days = daily.value(QStringLiteral("time")).toArray();
    const QString dateText = climateDateText(date);
    for (qsizetype i = 0; i < days.size(); ++i) {
        if (days.at(i).toString() != dateText)
            continue;
        // QJsonArray::at() gives an undefined value past the end, so a list shorter than the dates
        // reads as none.
        const auto numberAt = [&daily, i](const char* name) -> std::optional<double> {
            const QJsonValue v = daily.value(QLatin1String(name)).toArray().at(i);
            return v.isDouble() ? std::optional<double>(v.toDouble()) : std::nullopt;
        };
        out.tempF = numberAt("temperature_2m_max");
        out.windMph = numberAt("wind_speed_10m_max");
        const auto code = numberAt("weather_code");
        // In the WMO weather codes 3 is an overcast sky and the higher ones are fog, rain, snow
        // and storms, all of which count as overcast here. A missing code counts as not overcast.
        out.overcast = code && std::round(*code) >= 3;
        break;
    }
    const QJsonObject hourly = reply.value(QStringLiteral("hourly")).toObject();
    const QJsonValue hoursValue = hourly.value(QStringLiteral("time"));
    const QJsonValue pressureValue = hourly.value(QStringLiteral("surface_pressure"));
    if (hoursValue.isArray() && pressureValue.isArray()) {
        const QJsonArray hours = hoursValue.toArray();
        const QJsonArray pressure = pressureValue.toArray();
        // Hours and pressures are matched by index, so lists of different length cannot be paired
        // and give no trend.
        if (hours.size() == pressure.size()) {
            for (qsizetype i = 0; i < hours.size(); ++i) {
                if (!hours.at(i).toString().startsWith(hourKey))
                    continue;
                // The change over the three hours up to the wanted one: 1009 now and 1012 three
                // hours earlier gives -3, a falling pressure. The first three hours of a reply
                // have nothing to compare with. An archive reply starts at the day's own midnight,
                // so there this means the hours 0 to 2.
                if (i >= 3 && pressure.at(i).isDouble() && pressure.at(i - 3).isDouble())
                    out.pTrend = pressure.at(i).toDouble() - pressure.at(i - 3).toDouble();
                break;
            }
        }
    }
    // A false `overcast` may only mean that no code was found, so by itself it does not make a
    // result; a true one does.
    if (!out.tempF && !out.windMph && !out.pTrend && !out.overcast)
        return std::nullopt;
    return out;
}

std::optional<DayWeather> ApiaryClimateService::dayWeather(const QDateTime& time, double latitude,
                                                           double longitude) const {
    // The reply's hours are the point's own (timezone=auto): read the moment on the property's clock.
    const QDateTime local = asPropertyTime(time);
    const QDate date = local.date();
    // Minutes are dropped to match the reply's hourly stamps: 14:35 becomes "T14:00", with the
    // hour padded to two digits. The cache key takes the first 13 characters, the date and the
    // hour.
    const QString hourKey =
        climateDateText(date) + QStringLiteral("T%1:00").arg(local.time().hour(), 2, 10, QLatin1Char('0'));
    // By hour as well as date: two inspections of one day have their own pressure trends.
    const QString key = QStringLiteral("apiary_dayw_") +
                        FrostDateService::coordinateKey(latitude, longitude) + QLatin1Char('_') +
                        hourKey.left(13);
    const auto cached = readCache(key);
    const auto stale = cached ? DayWeather::tryFromJson(cached->value) : std::nullopt;
    if (stale && cached->isFresherThan(kDayAge))
        return stale;
    try {
        const QDateTime midnight = propertyDateTime(date, QTime(0, 0));
        // A day that began more than six days ago is read from the archive. Later ones come from
        // the forecast service, whose seven past days reach a little beyond that limit, so no day
        // falls between the two.
        const bool old = midnight < Clock::now().addSecs(-6 * kDaySeconds);
        const auto reply = old ? fetch(m_archive, QStringLiteral("/archive"), latitude, longitude,
                                       {{QStringLiteral("start_date"), climateDateText(date)},
                                        {QStringLiteral("end_date"), climateDateText(date)},
                                        {QStringLiteral("daily"), kDayDaily},
                                        {QStringLiteral("hourly"), QStringLiteral("surface_pressure")},
                                        {QStringLiteral("temperature_unit"), QStringLiteral("fahrenheit")},
                                        {QStringLiteral("wind_speed_unit"), QStringLiteral("mph")}})
                               : fetch(m_forecast, QStringLiteral("/forecast"), latitude, longitude,
                                       {{QStringLiteral("daily"), kDayDaily},
                                        {QStringLiteral("hourly"), QStringLiteral("surface_pressure")},
                                        {QStringLiteral("past_days"), QStringLiteral("7")},
                                        {QStringLiteral("forecast_days"), QStringLiteral("1")},
                                        {QStringLiteral("temperature_unit"), QStringLiteral("fahrenheit")},
                                        {QStringLiteral("wind_speed_unit"), QStringLiteral("mph")}});
        // The forecast request ends with today, so a later date is not found in the reply and
        // gives none.
        const auto fresh = reply ? parseDayWeather(*reply, date, hourKey) : std::nullopt;
        if (!fresh)
            return stale;
        m_cache.write(key, fresh->toJson());
        return fresh;
    } catch (...) {
        return stale;
    }
}

std::vector<std::pair<int, int>> ApiaryClimateService::yearlyFlyableDays(double latitude,
                                                                         double longitude) const {
    const QString key =
        QStringLiteral("apiary_yearly_") + FrostDateService::coordinateKey(latitude, longitude);
    const auto cached = readCache(key);
    std::vector<std::pair<int, int>> stale;
    // The stored object keeps its insertion order, so the pairs come back in the order they were
    // written. Entries whose key or value is no number are dropped.
    if (cached && cached->value.is_object())
        for (const auto& [text, value] : cached->value.items())
            if (const auto year = climateKeyNumber(text); year && value.is_number())
                stale.emplace_back(*year, int(std::trunc(value.get<double>())));
    // Tests the entry itself, because an empty `stale` list cannot tell a missing entry from a
    // stored object without years.
    if (cached && cached->value.is_object() && cached->isFresherThan(kYearlyAge))
        return stale;
    try {
        const auto reply = fetchFifteenYears(latitude, longitude);
        // Offline the past years keep the flyable days counted before.
        if (!reply)
            return stale;
        const auto days = ForagingDays::parseOpenMeteoDaily(QJsonValue(*reply));
        // As with the normals, an empty reply leaves the kept counts in place.
        if (days.empty())
            return stale;
        const auto fresh = ForagingDays::yearlyFlyableFromDays(days);
        nlohmann::ordered_json stored = nlohmann::ordered_json::object();
        // Years become text keys, which climateKeyNumber() reads back on the next call.
        for (const auto& [year, flyable] : fresh)
            stored[std::to_string(year)] = flyable;
        m_cache.write(key, stored);
        return fresh;
    } catch (...) {
        return stale;
    }
}

} // namespace vd
