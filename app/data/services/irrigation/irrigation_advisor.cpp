/*
 * Turns recent weather, soil, crop and schedule into a weekly watering recommendation.
 * computeRainfedDeficit reads the display units, then has weekWeather merge the forecast series
 * with station readings into sums for the week. compute scales the schedule's anchor minutes by
 * the resulting deficit and other factors, spreads them over days and runs, and words the
 * difference from the current schedule. Series, normals and the last week's sums are remembered in
 * members, so repeated questions about a place need little new work. Normals can be started ahead
 * on a worker and are collected when first needed.
 */
#include "data/services/irrigation/irrigation_advisor.h"

#include "data/services/irrigation/public/irrigation_drought_multiplier.h"

#include "data/api/on_worker.h"
#include "data/db/garden_database.h"
#include "data/helpers/cache_store.h"
#include "data/helpers/property_time_zone.h"
#include "data/repositories/user_profile_repository.h"
#include "data/services/irrigation/heat_classification.h"
#include "data/services/irrigation/public/irrigation_unit.h"
#include "data/services/irrigation/typical_et.h"

#include <QStringList>
#include <QtConcurrent/QtConcurrentRun>
#include <algorithm>
#include <chrono>
#include <cmath>

namespace vd {

namespace {

// Days are matched on the property's calendar, whatever zone a time carries.
QDate propertyDate(const QDateTime& time) {
    return asPropertyTime(time).date();
}

// Scales the weekly minutes by the tier of the coming days, while the deficit looks at the days
// already past.
double heatMultiplier(HeatTier tier) {
    switch (tier) {
    case HeatTier::mild:
        return 1.0;
    case HeatTier::warm:
        return 1.05;
    case HeatTier::hot:
        return 1.15;
    case HeatTier::extreme:
        return 1.25;
    }
    return 1.0;
}

// multiplier scales the weekly minutes, baseDays is the number of watering days before the other
// adjustments, and label goes into the advice text.
struct SoilRow {
    SoilType soil;
    double multiplier;
    int baseDays;
    const char* label;
};

constexpr SoilRow kSoils[] = {
    {SoilType::sandy, 1.2, 4, "sandy soil"},   {SoilType::sandyLoam, 1.1, 3, "sandy loam"},
    {SoilType::loam, 1.0, 3, "loam"},          {SoilType::clayLoam, 0.95, 2, "clay loam"},
    {SoilType::clay, 0.9, 2, "clay"},          {SoilType::raisedBedMix, 1.1, 4, "raised-bed mix"},
    {SoilType::mixed, 1.05, 3, "mixed soils"},
};

const SoilRow& soilRow(SoilType soil) {
    for (const auto& row : kSoils)
        if (row.soil == soil)
            return row;
    // Index 2 is the loam row with its neutral multiplier of 1.0, used for a soil not in the
    // table. Reordering the table would change this fallback.
    return kSoils[2];
}

QString typeLabel(IrrigationType type) {
    switch (type) {
    case IrrigationType::none:
        return QStringLiteral("no irrigation");
    case IrrigationType::drip:
        return QStringLiteral("drip");
    case IrrigationType::soakerHose:
        return QStringLiteral("soaker hose");
    case IrrigationType::sprinkler:
        return QStringLiteral("sprinklers");
    case IrrigationType::microSpray:
        return QStringLiteral("micro-spray");
    case IrrigationType::handWater:
        return QStringLiteral("hand-watering");
    }
    return {};
}

QString monthName(int month) {
    static const char* const kMonths[] = {"January",   "February", "March",    "April",
                                          "May",       "June",     "July",     "August",
                                          "September", "October",  "November", "December"};
    // The clamp keeps the index inside the table; a month outside 1 to 12 reads as January or
    // December.
    return QString::fromLatin1(kMonths[std::clamp(month, 1, 12) - 1]);
}

// Watering from above adds a day to the week in compute, and on clay and clay loam it also splits
// the day's water in two.
bool overheadWatering(IrrigationType type) {
    return type == IrrigationType::sprinkler || type == IrrigationType::handWater;
}

// Days to add to or take from the soil's base. Shallow roots reach little stored water and need it
// more often: 1 ft gives +2, 2 ft +1, 3 ft 0, and 4 ft or more −1. A missing or non-positive depth
// changes nothing.
int rootTerm(std::optional<double> rootDepthFt) {
    if (!rootDepthFt || *rootDepthFt <= 0)
        return 0;
    if (*rootDepthFt < 1.5)
        return 2;
    if (*rootDepthFt < 2.5)
        return 1;
    if (*rootDepthFt < 4)
        return 0;
    return -1;
}

// The extra water that carries salts below the roots (FAO-29): EC / (12.5 − EC), at most 0.35.
// Water at or above 12.5 dS/m needs the most, not none.
std::optional<double> leachingFraction(std::optional<double> ec) {
    // Unknown or low-salt water, up to and including 1.0 dS/m, needs no extra.
    if (!ec || *ec <= 1.0)
        return std::nullopt;
    if (*ec >= 12.5)
        return 0.35;
    // At 2.5 dS/m this is 2.5 / 10 = 0.25; at 3.5 it would be about 0.39 and is held at 0.35. The
    // cap keeps 1 − fraction well above zero, which compute divides by.
    return std::clamp(*ec / (12.5 - *ec), 0.0, 0.35);
}

QString plural(int n, const QString& word) {
    return QString::number(n) + u' ' + word + (n == 1 ? QString() : QStringLiteral("s"));
}

// Reads a cached array back into days. A value that is no array gives an empty list, which
// seriesWithCache treats as nothing usable.
std::vector<EtPrecipDay> decodeSeries(const nlohmann::ordered_json& value) {
    std::vector<EtPrecipDay> days;
    if (!value.is_array())
        return days;
    for (const auto& element : value) {
        if (!element.is_object())
            continue;
        try {
            if (auto day = EtPrecipDay::fromJson(element))
                days.push_back(std::move(*day));
        } catch (const std::exception&) {
            // An element that does not read as a day counts for nothing.
        }
    }
    return days;
}

} // namespace

IrrigationAdvisor::IrrigationAdvisor(GardenDatabase* db, OpenMeteoEtService etService,
                                     ClimateNormalsService normals)
    : m_db(db)
    , m_etService(std::move(etService))
    , m_normals(std::move(normals)) {}

// Waits for the reads started by askNormalsAhead and not yet collected, so they do not run on
// after the advisor is gone.
IrrigationAdvisor::~IrrigationAdvisor() {
    for (auto& [key, ahead] : m_normalsAhead)
        ahead.waitForFinished();
}

void IrrigationAdvisor::askNormalsAhead(double latitude, double longitude) {
    const QString key = memoKey(latitude, longitude);
    // Asks at most once for a place whose answer is already known or on its way.
    if (m_normalsMemo.contains(key) || m_normalsAhead.contains(key))
        return;
    // The order of asking stays as the balances have it: the series first, the normals only
    // when there is one.
    if (seriesWithCache(latitude, longitude).empty())
        return;
    // The task captures the service and coordinates by value and does not touch the advisor's
    // members. The run deadline is read here, on the calling thread, and carried along.
    m_normalsAhead.emplace(key, QtConcurrent::run(workerPool(), [normals = m_normals, latitude, longitude,
                                                                 run = HttpRunDeadline::current()] {
                               // Declared outside the if so that the deadline stays in place until
                               // the request below has returned.
                               std::optional<HttpRunDeadline> bounded;
                               if (run)
                                   bounded.emplace(*run);
                               return normals.weeklyEtByMonth(latitude, longitude);
                           }));
}

// Two decimals make nearby points share an entry: 12.346 and −3.004 give et_series_12.35_-3.00.
QString IrrigationAdvisor::seriesCacheKey(double latitude, double longitude) {
    return QStringLiteral("et_series_") + QString::number(latitude, 'f', 2) + u'_' +
           QString::number(longitude, 'f', 2);
}

std::vector<EtPrecipDay> IrrigationAdvisor::fetchSeries(double latitude, double longitude) const {
    return m_etService.dailySeries(latitude, longitude, 7, 7);
}

// Tries the memo, then a fresh cache entry, then the service, then a stale entry. Whatever comes
// out is memoized, an empty list included, so a failed fetch is not repeated while that memo entry
// stands.
std::vector<EtPrecipDay> IrrigationAdvisor::seriesWithCache(double latitude, double longitude) {
    const QString key = memoKey(latitude, longitude);
    if (const auto memo = m_memo.find(key); memo != m_memo.end())
        return memo->second;
    // Without a database there is no stored copy to read or write, so the memo alone holds the
    // result.
    if (!m_db)
        return m_memo[key] = fetchSeries(latitude, longitude);
    CacheStore cache(*m_db);
    // The entry is kept whatever its age, because a stale one is the last resort at the end of
    // this method.
    const auto entry = cache.read(key);
    if (entry && entry->isFresherThan(std::chrono::seconds(kSeriesFreshSeconds))) {
        auto cached = decodeSeries(entry->value);
        // A fresh entry that holds no readable day does not count, and the service is asked
        // instead.
        if (!cached.empty())
            return m_memo[key] = std::move(cached);
    }
    auto fetched = fetchSeries(latitude, longitude);
    // Only a non-empty answer is stored, so a failed fetch cannot overwrite an older copy that is
    // still useful.
    if (!fetched.empty()) {
        nlohmann::ordered_json array = nlohmann::ordered_json::array();
        for (const auto& day : fetched)
            array.push_back(day.toJson());
        cache.write(key, array);
        return m_memo[key] = std::move(fetched);
    }
    // The service is down: an older copy beats no advice.
    return m_memo[key] = entry ? decodeSeries(entry->value) : std::vector<EtPrecipDay>{};
}

// Takes the memo first, then a read started ahead, and otherwise asks in place. An answer of none
// is memoized too.
std::optional<std::map<int, double>> IrrigationAdvisor::normalsFor(double latitude, double longitude) {
    const QString key = memoKey(latitude, longitude);
    if (const auto memo = m_normalsMemo.find(key); memo != m_normalsMemo.end())
        return memo->second;
    if (const auto ahead = m_normalsAhead.find(key); ahead != m_normalsAhead.end()) {
        // Blocks until the worker is done. The answer is taken out before the erase, which ends
        // the life of the future it came from.
        auto answer = ahead->second.result();
        m_normalsAhead.erase(ahead);
        return m_normalsMemo[key] = std::move(answer);
    }
    return m_normalsMemo[key] = m_normals.weeklyEtByMonth(latitude, longitude);
}

double IrrigationAdvisor::droughtMultiplier(DroughtLevel level) {
    return irrigationDroughtMultiplier(level);
}

namespace {
// Compares only the fields that weekWeather uses. Passing both end iterators makes lists of
// different length unequal, and the same days in another order count as different too.
bool sameDays(const std::vector<AmbientDailyAggregate>& a, const std::vector<AmbientDailyAggregate>& b) {
    return std::equal(a.begin(), a.end(), b.begin(), b.end(),
                      [](const AmbientDailyAggregate& x, const AmbientDailyAggregate& y) {
                          return x.day == y.day && x.dailyRainIn == y.dailyRainIn && x.highF == y.highF &&
                                 x.lowF == y.lowF;
                      });
}
} // namespace

// Formats the key again only when the coordinates change. The returned reference is to a member
// that the next call for another place overwrites, so the callers here copy it.
const QString& IrrigationAdvisor::memoKey(double latitude, double longitude) {
    if (m_seriesKey.isEmpty() || m_seriesKeyLatitude != latitude || m_seriesKeyLongitude != longitude) {
        m_seriesKey = seriesCacheKey(latitude, longitude);
        m_seriesKeyLatitude = latitude;
        m_seriesKeyLongitude = longitude;
    }
    return m_seriesKey;
}

// Returns the merged week, or null when there is no series. The pointer leads into m_lastWeek, so
// it holds only until another week is computed.
const IrrigationAdvisor::WeekWeather*
IrrigationAdvisor::weekWeather(const std::vector<AmbientDailyAggregate>& aggregates,
                               const std::optional<QString>& zone, double latitude, double longitude,
                               const QDateTime& now, const QDate& windowStart) {
    const QDate today = now.date();
    const std::optional<QTimeZone> calendar = PropertyTimeZone::zone();
    // Everything the sums depend on is compared, including the calendar zone, since a changed zone
    // can move a reading to another day. kc is absent because the caller applies it afterwards,
    // which lets several crops share one week.
    if (m_lastWeek && m_lastWeek->today == today && m_lastWeek->calendar == calendar &&
        m_lastWeek->windowStart == windowStart && m_lastWeek->zone == zone &&
        m_lastWeek->latitude == latitude && m_lastWeek->longitude == longitude &&
        sameDays(m_lastWeek->station, aggregates))
        return &*m_lastWeek;
    const auto series = seriesWithCache(latitude, longitude);
    if (series.empty())
        return nullptr;

    // Points into the caller's list, which lasts for this call. If two readings fall on the same
    // date, emplace keeps the first.
    std::map<QDate, const AmbientDailyAggregate*> station;
    for (const auto& aggregate : aggregates)
        station.emplace(aggregate.day.date(), &aggregate);

    // Keeps its own copy of the readings, so that the next call can be compared with them after
    // the caller's list is gone.
    WeekWeather week{.today = today,
                     .windowStart = windowStart,
                     .calendar = calendar,
                     .zone = zone,
                     .latitude = latitude,
                     .longitude = longitude,
                     .station = aggregates};
    std::vector<double> comingHighs;
    for (const auto& day : series) {
        const QDate date = propertyDate(day.date);
        double precip = day.precipIn;
        std::optional<double> high = day.maxTempF;
        if (const auto found = station.find(date); found != station.end()) {
            const AmbientDailyAggregate& reading = *found->second;
            // For a finished day the station's measurements replace the series values, each only
            // where the station has one.
            if (date < today) {
                precip = reading.dailyRainIn.value_or(precip);
                high = reading.highF ? reading.highF : high;
            } else if (date == today && reading.dailyRainIn) {
                // Today is not over, so the gauge may still be behind the forecast. Taking the
                // larger keeps rain that has already fallen beyond the forecast without dropping
                // what is still expected.
                precip = std::max(precip, *reading.dailyRainIn);
            }
        }
        // The window includes its start and excludes today: on 15 June with the usual start it
        // covers 8 to 14 June. Today's rain goes to the forecast instead and is not counted twice.
        if (date >= windowStart && date < today) {
            week.etSum += day.et0In;
            week.rainSum += precip;
            if (high && *high >= 90)
                ++week.hotDays;
        }
        // Today and tomorrow, which the advice calls the next 48 h.
        if (date >= today && date < today.addDays(2))
            week.forecastRain += precip;
        // The heat tier looks at up to three days, today included. Days without a high are left
        // out, and with none left the tier is mild.
        if (date >= today && date < today.addDays(3) && high)
            comingHighs.push_back(*high);
    }
    const HeatSignal heat = classifyHeat(comingHighs, m_units);
    week.heatTier = heat.tier;
    week.heatNote = heat.note;

    // The table value for zone and month is the fallback; the place's own normals replace it below
    // when they have this month.
    week.typicalWeeklyEt = TypicalEt::weeklyForZoneMonth(zone, today.month());
    if (const auto normals = normalsFor(latitude, longitude))
        if (const auto month = normals->find(today.month()); month != normals->end())
            week.typicalWeeklyEt = month->second;
    m_lastWeek = std::move(week);
    return &*m_lastWeek;
}

std::optional<DeficitState> IrrigationAdvisor::computeRainfedDeficit(
    const std::vector<AmbientDailyAggregate>& aggregates, const std::optional<QString>& zone, double kc,
    double latitude, double longitude, const std::vector<RecordedWatering>& wateringEvents) {
    // The units are read once, and before weekWeather, because the heat note stored with the week
    // is already worded in them.
    if (m_db && !m_unitsRead) {
        const auto profile = UserProfileRepository(*m_db).loadActiveLocationProfile();
        m_units = profile ? profile->units : Units::imperial;
        m_unitsRead = true;
    }

    // Seven calendar days before today on the property's calendar (not 7 × 24 h, which is an
    // hour off across a clock change).
    const QDateTime now = propertyNow();
    const QDate today = now.date();
    QDate windowStart = today.addDays(-7);
    // A watering without a depth cannot be subtracted, so the balance starts again on its day. On
    // 15 June such a watering on 12 June leaves 12 to 14 June. Several of them end at the latest
    // day whatever their order, and one from today leaves an empty window with no deficit.
    for (const auto& event : wateringEvents)
        if (!event.depthIn && propertyDate(event.at) >= windowStart)
            windowStart = std::max(windowStart, propertyDate(event.at));
    // Needs a second pass, because a measured watering counts only if it falls inside the final
    // window.
    double wateredIn = 0;
    for (const auto& event : wateringEvents)
        if (event.depthIn && propertyDate(event.at) >= windowStart)
            wateredIn += *event.depthIn;

    const WeekWeather* week = weekWeather(aggregates, zone, latitude, longitude, now, windowStart);
    if (!week)
        return std::nullopt;

    DeficitState state;
    state.etIn = week->etSum * kc;
    state.rainIn = week->rainSum;
    // The crop factor scales evaporation but not water received: 1.75 in × 0.8 is 1.4, less 0.5
    // rain and 0.3 watered leaves 0.6. A surplus is cut to 0 and not carried on.
    state.deficitIn = std::max(0.0, week->etSum * kc - week->rainSum - wateredIn);
    state.typicalEtIn = week->typicalWeeklyEt * kc;
    state.forecastRainIn = week->forecastRain;
    // Less than a quarter inch over the two days is not enough to advise skipping a run.
    state.rainExpected = week->forecastRain >= 0.25;
    state.heatTier = week->heatTier;
    state.heatNote = week->heatNote;
    state.kc = kc;
    state.hotDays = week->hotDays;
    return state;
}

std::optional<IrrigationRecommendation>
IrrigationAdvisor::compute(const std::vector<AmbientDailyAggregate>& aggregates,
                           const IrrigationConfig& config, DroughtLevel drought,
                           const std::optional<QString>& zone, double latitude, double longitude,
                           double cropKc, std::optional<double> rootDepthFt) {
    if (!config.isConfigured())
        return std::nullopt;
    const auto state = computeRainfedDeficit(aggregates, zone, cropKc, latitude, longitude);
    if (!state)
        return std::nullopt;
    // Has to follow computeRainfedDeficit, which fills in m_units on its first run with a
    // database.
    const UnitSystem units = m_units;
    const auto water = [&](double inches) { return formatPrecipIn(inches, units); };
    const int month = propertyNow().date().month();
    const SoilRow& soil = soilRow(config.soilType);
    const QString soilLabel = QString::fromLatin1(soil.label);

    // Weekly minutes.
    const double demand =
        std::clamp(state->typicalEtIn > 0 ? state->deficitIn / state->typicalEtIn : 1.0, 0.5, 1.6);
    const auto leaching = leachingFraction(config.irrigationWaterEc);
    // Raises the total so that the crop still gets its full share after the leached part: a
    // fraction of 0.25 gives 1 / 0.75, or about 1.33.
    const double leachingMultiplier = leaching ? 1.0 / (1.0 - *leaching) : 1.0;
    // A factor given for the plot wins over the one derived from the mulch type.
    const double mulch = config.plotMulchFactor ? *config.plotMulchFactor : mulchFactor(config.mulchType);
    // demand compares the deficit with a typical week: 0.9 in against 1.2 gives 0.75. It is held
    // within 0.5 to 1.6, so a rainy week halves the minutes at most and a dry one cannot run away.
    // Without a typical value it is neutral at 1.0.
    const double factor = demand * soil.multiplier * heatMultiplier(state->heatTier) *
                          irrigationDroughtMultiplier(drought) * mulch * leachingMultiplier;
    // With an anchor of 120 min and hot weather as the sole adjustment, 1.15 × 120 gives 138 min.
    // The ceiling of 1680 equals seven days of 240 min, the longest run allowed below.
    const int weekly = std::clamp(int(std::round(factor * config.scalingAnchorMinutes())), 0, 1680);

    // Days a week and runs a day.
    const bool overhead = overheadWatering(config.irrigationType);
    const int baseDays = soil.baseDays + (overhead ? 1 : 0);
    const bool heavySoil = config.soilType == SoilType::clay || config.soilType == SoilType::clayLoam;
    // Clay and clay loam take water slowly, so watering from above is split in two to limit
    // runoff; drip stays at one run.
    const int runsPerDay = heavySoil && overhead ? 2 : 1;
    const int roots = rootTerm(rootDepthFt);
    const bool fastDraining = config.soilType == SoilType::sandy || config.soilType == SoilType::sandyLoam ||
                              config.soilType == SoilType::raisedBedMix;
    const bool shallowRoots = rootDepthFt && *rootDepthFt < 2.5;
    const bool shortCycle = fastDraining || shallowRoots;
    // Extra days for heat or drought are given only where the soil or root zone holds little
    // water; elsewhere stress stays 0.
    int stress = 0;
    if (shortCycle) {
        const HeatTier tier = state->heatTier;
        // Past hot days count beside the forecast tier, so five of them score 2 even if the coming
        // days are mild.
        const int heatScore = (tier == HeatTier::hot || tier == HeatTier::extreme || state->hotDays >= 5) ? 2
                              : (tier == HeatTier::warm || state->hotDays >= 3)                           ? 1
                                                                                                          : 0;
        const int droughtScore = (drought == DroughtLevel::d3 || drought == DroughtLevel::d4)   ? 2
                                 : (drought == DroughtLevel::d1 || drought == DroughtLevel::d2) ? 1
                                                                                                : 0;
        // The larger score counts, not the sum, so heat and drought together add at most two days.
        stress = std::max(heatScore, droughtScore);
    }
    // Sandy soil with sprinklers and 1 ft roots in extreme heat gives 5 + 2 + 2 = 9, held at 7.
    // Clay with drip and deep roots gives 2 − 1 = 1. The lower bound also protects the division
    // below.
    const int days = std::clamp(baseDays + roots + stress, 1, 7);
    // Integer division drops the remainder: 200 min over 3 days is 66 a day, or 33 a run when
    // split in two.
    int perRun = weekly / days;
    if (runsPerDay > 1)
        perRun /= runsPerDay;
    // At least 5 min remain even when the weekly total is 0, which also keeps the divisor of the
    // closeness test below from being zero.
    perRun = std::clamp(perRun, 5, 240);

    // Against the current schedule.
    const double dayGap = std::abs(config.effectiveRunsPerWeek() - days);
    const int runGap = std::abs(config.runsPerDay - runsPerDay);
    // Marks a change in the shape of the week; a difference in minutes alone does not set it.
    const bool restructure = dayGap >= 2 || runGap >= 1;
    // The gap is measured against the recommended run: with 30 min advised, 34 is close at 13%,
    // while 35 is not at 17%.
    const bool close = std::abs(double(config.minutesPerRun - perRun)) / perRun < 0.15;
    // Allows less than a full day of difference, because an interval schedule gives fractions:
    // every 2 days is 3.5 a week and fits an advice of 3 or 4.
    const bool matches = dayGap < 1 && runGap == 0 && close;
    const QString split = runsPerDay >= 2 ? QStringLiteral(" (split AM + PM)") : QString();
    const QString typeText = typeLabel(config.irrigationType);
    const QString schedule =
        QStringLiteral("~%1 min/run × %2 days").arg(perRun).arg(days); // "Run longer" and "Cut back"

    QString headline, detail;
    // The order of these branches sets the priority: coming rain outweighs the rest, then a
    // matching schedule, a wrong number of days, a wrong split and last the minutes.
    if (state->rainExpected) {
        headline = state->forecastRainIn >= 0.5 ? QStringLiteral("Skip the next run — heavy rain coming")
                                                : QStringLiteral("Skip the next run — rain coming");
        detail =
            water(state->forecastRainIn) +
            QStringLiteral(" of rain expected in the next 48 h. Pause the timer or shorten the next run.");
    } else if (matches) {
        headline = QStringLiteral("Your schedule matches the recommendation");
        detail =
            QStringLiteral("You're running about %1 min/run × %2 days/week")
                .arg(config.minutesPerRun)
                .arg(days) +
            (runsPerDay >= 2 ? QStringLiteral(" split AM + PM") : QString()) +
            QStringLiteral(", which lines up with what this week's weather and your soil call for. Nothing "
                           "to change — keep it going.");
    } else if (dayGap >= 2) {
        headline = QStringLiteral("Try: ~%1 min/run × %2 days/week").arg(perRun).arg(days) + split;
        QStringList paragraphs;
        // Speaks of the schedule the way the user entered it, as an interval or as days a week.
        const QString phrase =
            config.intervalDays
                ? QStringLiteral("every ") + plural(*config.intervalDays, QStringLiteral("day"))
                : plural(config.runsPerWeek.value_or(0), QStringLiteral("day")) + QStringLiteral(" a week");
        // With a gap of at least 2 days, one of these two tests holds, so the detail has at least
        // one paragraph. The paragraphs on roots and splitting are added where they apply.
        if (config.effectiveRunsPerWeek() > days + 1)
            paragraphs << QStringLiteral("You're watering ") + phrase + QStringLiteral(". On ") + soilLabel +
                              QStringLiteral(
                                  ", that keeps roots near the surface — they don't reach down for "
                                  "moisture, so plants get brittle in a heat wave.");
        else if (config.effectiveRunsPerWeek() < days - 1)
            paragraphs << QStringLiteral("On ") + soilLabel +
                              QStringLiteral(
                                  ", water drains too fast to hold a once-a-week schedule — a few "
                                  "shorter runs spread across the week reach the roots more reliably.");
        // roots is above zero for depths under 2.5 ft and below zero from 4 ft; in between, depth
        // did not move the days and is not mentioned.
        if (roots > 0 && rootDepthFt)
            paragraphs << QStringLiteral("The shallow-rooted crops on this zone (~") +
                              QString::number(*rootDepthFt, 'f', 1) +
                              QStringLiteral(
                                  " ft effective root depth) draw from a small slice of soil, so they "
                                  "do best with more frequent, lighter waterings than the soil alone "
                                  "would call for.");
        else if (roots < 0 && rootDepthFt)
            paragraphs << QStringLiteral("The deep-rooted crops here (~") +
                              QString::number(*rootDepthFt, 'f', 1) +
                              QStringLiteral(
                                  " ft effective root depth) pull moisture from a large soil "
                                  "reservoir, so fewer but deeper soaks suit them and encourage roots "
                                  "to follow the water down.");
        if (config.runsPerDay < runsPerDay)
            paragraphs << QStringLiteral("A single long run on ") + soilLabel +
                              QStringLiteral(
                                  " risks pooling and runoff before water gets into the root zone. "
                                  "Splitting into morning + evening (cycle-and-soak) lets the first run "
                                  "soften the soil so the second one absorbs.");
        else if (config.runsPerDay > runsPerDay)
            paragraphs << QStringLiteral("You're splitting the day's water into %1 sessions. On ")
                                  .arg(config.runsPerDay) +
                              soilLabel + QStringLiteral(" with ") + typeText +
                              QStringLiteral(
                                  ", one continuous run drives water deeper and encourages stronger "
                                  "roots.");
        detail = paragraphs.join(QStringLiteral("\n\n"));
    } else if (runGap >= 1) {
        // The day gap is under 2 here, so the number of runs a day is what the advice addresses.
        const bool fewer = config.runsPerDay > runsPerDay;
        headline =
            fewer ? QStringLiteral("Days/week looks right — consider one continuous run instead of AM + PM")
                  : QStringLiteral("Days/week looks right — consider splitting each run into AM + PM");
        detail = QStringLiteral("You've matched the recommended watering days. The only tweak: on ") +
                 soilLabel + QStringLiteral(" with ") + typeText;
        if (fewer)
            detail +=
                QStringLiteral(", water soaks in as fast as it's applied, so a single continuous run "
                               "reaches deeper and builds stronger roots than splitting into %1 sessions. "
                               "Splitting (cycle-and-soak) only helps when water would run off before "
                               "soaking in — heavy soils, slopes, or sprinklers. To cut evaporation, water "
                               "in the early morning and add mulch rather than adding a second run.")
                    .arg(config.runsPerDay);
        else
            detail +=
                QStringLiteral(", a single long run tends to run off before it soaks in — splitting into "
                               "morning + evening (cycle-and-soak) lets each pass infiltrate so the water "
                               "reaches the roots instead of sheeting off.");
    } else if (close) {
        // Reached when the run length and the split fit but the days differ by 1 or more and less
        // than 2, which is too little to suggest a new week.
        headline = QStringLiteral("Stick with your usual schedule");
        detail = water(state->etIn) + QStringLiteral(" ET vs ") + water(state->rainIn) +
                 QStringLiteral(" rain over the last 7 d, about typical for your zone in ") +
                 monthName(month) + u'.';
    } else if (config.minutesPerRun < perRun) {
        // From here on the split already fits and the minutes are off by 15% or more, so their
        // direction decides between longer and shorter.
        headline = QStringLiteral("Run longer: ") + schedule + split + QStringLiteral(" this week");
        detail = QStringLiteral("Past 7 d: ") + water(state->etIn) + QStringLiteral(" ET losses, only ") +
                 water(state->rainIn) + QStringLiteral(" rain (deficit ") + water(state->deficitIn) +
                 QStringLiteral("). Typical for your zone in ") + monthName(month) + QStringLiteral(" is ") +
                 water(state->typicalEtIn) + QStringLiteral(" — drier than usual.");
    } else {
        headline = QStringLiteral("Cut back: ") + schedule + split + QStringLiteral(" this week");
        detail = QStringLiteral("Past 7 d: ") + water(state->etIn) + QStringLiteral(" ET losses, ") +
                 water(state->rainIn) + QStringLiteral(" rain (deficit ") + water(state->deficitIn) +
                 QStringLiteral("). Typical for your zone in ") + monthName(month) + QStringLiteral(" is ") +
                 water(state->typicalEtIn) + QStringLiteral(" — milder week.");
    }

    QString cadence;
    // Explains the spacing behind the day count in one of three ways: deep soaks where water is
    // held well, more frequent runs where it is not, and extra days for heat or drought. The last
    // occurs only with a short cycle, since stress is zero otherwise.
    if (stress == 0 && !shortCycle)
        cadence =
            QStringLiteral("Why fewer, deeper runs: a thorough soak pulls roots downward and builds drought "
                           "resilience, while frequent shallow watering keeps roots near the surface where "
                           "they dry out — and stress — first.");
    else if (stress == 0)
        cadence =
            QStringLiteral("Why this spacing: ") +
            (fastDraining ? QStringLiteral("fast-draining soil") : QStringLiteral("shallow roots")) +
            QStringLiteral(" can't bank a big soak for long, so a few lighter, more frequent runs reach the "
                           "roots more reliably than one heavy one.");
    else
        cadence =
            QStringLiteral("Why more often right now: ") +
            (fastDraining || !shallowRoots ? QStringLiteral("fast-draining beds")
                                           : QStringLiteral("shallow-rooted beds")) +
            QStringLiteral(" hold only a little water at a time, and the heat/dry spell pulls it out before "
                           "a deep soak can sit — so short, frequent runs keep the root zone from drying "
                           "between waterings. Stretch the days back out once it cools.");

    std::optional<QString> mulchTip;
    // 0.83 serves as the factor of a well-mulched bed, and the tip is for beds above it.
    if (mulch > 0.83 && weekly > 0) {
        // The share of this week's minutes that goes beyond the mulched level: a factor of 1.0
        // gives 0.17, so 200 min a week contain 34 extra.
        const double bare = 1.0 - 0.83 / mulch;
        const int extra = int(std::round(weekly * bare));
        // Small savings are not worth a tip: 60 min a week at the same factor gives 10 extra and
        // stays silent.
        if (extra >= 12)
            mulchTip =
                QStringLiteral("These beds aren't fully mulched. At this week's evaporative demand you're "
                               "running roughly %1 extra min/week (~%2% more water) just to offset what "
                               "bare soil loses to evaporation. A ")
                    .arg(extra)
                    .arg(int(std::round(bare * 100))) +
                (units == Units::metric ? QStringLiteral("5–8 cm") : QStringLiteral("2–3 in")) +
                QStringLiteral(" layer of straw or wood chips would claw most of that back — cheaper than "
                               "watering longer, and it shields the soil through the heat.");
    }

    IrrigationRecommendation rec;
    // A value here implies that the water's EC is known, as leachingFraction returns none without
    // it, so reading the optional below is allowed.
    if (leaching)
        rec.leachingNote =
            QStringLiteral("+%1% to carry salts past the roots — your irrigation water runs about ")
                .arg(int(std::round(*leaching * 100))) +
            QString::number(*config.irrigationWaterEc, 'f', 1) + QStringLiteral(" dS/m. (FAO-29)");
    rec.deficitIn = state->deficitIn;
    // Given even when the headline says to skip a run, so the minutes remain available once the
    // rain has passed.
    rec.recommendedMinutesPerRun = perRun;
    rec.rainComing = state->rainExpected;
    rec.heatTier = state->heatTier;
    rec.heatNote = state->heatNote;
    rec.droughtLevel = drought;
    rec.restructure = restructure;
    rec.headline = headline;
    rec.detail = detail;
    rec.cadenceNote = cadence;
    rec.mulchTip = mulchTip;
    return rec;
}

} // namespace vd
