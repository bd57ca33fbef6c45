#include "data/services/succession/succession_service.h"

#include "data/db/garden_database.h"
#include "data/helpers/property_time_zone.h"
#include "data/helpers/readable_rows.h"
#include "data/repositories/active_property_repository.h"
#include "data/repositories/crop_catalogue_maps.h"
#include "data/repositories/forecast_repository.h"
#include "data/repositories/frost_date_repository.h"
#include "data/repositories/readable_plantings.h"
#include "data/repositories/weather_sample_repository.h"
#include "data/services/climate/frost_date_stamp.h"
#include "data/services/weather/ambient_daily_aggregate.h"
#include "data/tables/forecasts_table.h"
#include "data/tables/frost_dates_table.h"
#include "data/tables/varieties_table.h"
#include "data/tables/weather_samples_table.h"
#include "l10n/app_language.h"
#include "l10n/app_localizations.h"

#include <QHash>
#include <algorithm>

namespace vd {

namespace {

enum class FrostClass { bySeason, tender, hardy };

struct SuccessionCrop {
    const char* key;
    int intervalDays;
    int maturityDays;
    bool heatSensitive;
    FrostClass frost;
};

// The lookup order matters where keys contain each other.
constexpr SuccessionCrop kCrops[] = {
    {"lettuce", 14, 50, true, FrostClass::bySeason},
    {"arugula", 14, 40, true, FrostClass::hardy},
    {"spinach", 14, 42, true, FrostClass::hardy},
    {"bok choy / asian greens", 14, 45, true, FrostClass::bySeason},
    {"asian greens", 14, 45, true, FrostClass::bySeason},
    {"mustard greens", 14, 40, true, FrostClass::hardy},
    {"mesclun", 14, 35, true, FrostClass::bySeason},
    {"salad mix", 14, 35, true, FrostClass::bySeason},
    {"cilantro", 14, 45, true, FrostClass::bySeason},
    {"dill", 21, 60, false, FrostClass::bySeason},
    {"radish", 10, 28, true, FrostClass::hardy},
    {"turnip", 14, 50, true, FrostClass::hardy},
    {"beet", 21, 55, false, FrostClass::bySeason},
    {"carrot", 21, 70, true, FrostClass::bySeason},
    {"bush bean", 14, 55, false, FrostClass::tender},
    {"pole bean", 21, 65, false, FrostClass::tender},
    {"bean", 14, 55, false, FrostClass::tender},
    {"kale", 28, 55, false, FrostClass::hardy},
    {"swiss chard", 28, 55, false, FrostClass::bySeason},
    {"sweet corn", 14, 75, false, FrostClass::tender},
    {"corn", 14, 75, false, FrostClass::tender},
    {"cucumber", 21, 58, false, FrostClass::tender},
    {"summer squash / zucchini", 21, 50, false, FrostClass::tender},
    {"summer squash", 21, 50, false, FrostClass::tender},
    {"zucchini", 21, 50, false, FrostClass::tender},
    {"peas", 14, 60, true, FrostClass::bySeason},
    {"snap pea", 14, 60, true, FrostClass::bySeason},
    {"snow pea", 14, 60, true, FrostClass::bySeason},
    {"sugar snap pea", 14, 60, true, FrostClass::bySeason},
    {"english pea", 14, 60, true, FrostClass::bySeason},
    {"garden pea", 14, 60, true, FrostClass::bySeason},
    {"field pea", 14, 60, true, FrostClass::bySeason},
    {"shelling pea", 14, 60, true, FrostClass::bySeason},
    {"green onion", 21, 60, false, FrostClass::hardy},
    {"green onions", 21, 60, false, FrostClass::hardy},
    {"scallion", 21, 60, false, FrostClass::hardy},
    {"scallions", 21, 60, false, FrostClass::hardy},
    {"bunching onion", 21, 60, false, FrostClass::hardy},
    {"basil", 21, 55, false, FrostClass::tender},
};

struct Advice {
    const char* key;
    SuccessionAdvice advice;
};
constexpr Advice kAdvice[] = {
    {"sweet corn", SuccessionAdvice::corn},      {"corn", SuccessionAdvice::corn},
    {"cucumber", SuccessionAdvice::cucumber},    {"summer squash / zucchini", SuccessionAdvice::squash},
    {"summer squash", SuccessionAdvice::squash}, {"zucchini", SuccessionAdvice::squash},
    {"basil", SuccessionAdvice::basil},
};

constexpr double kHeatThresholdF = 85;
constexpr int kHotDaysForPause = 3;

QString keyOf(const QString& cropName) {
    return cropName.trimmed().toLower();
}

// The exact key, else the longest contained key (first on equal length).
template <class Row, std::size_t N> const Row* lookUp(const Row (&rows)[N], const QString& cropName) {
    const QString name = keyOf(cropName);
    const Row* best = nullptr;
    for (const Row& row : rows) {
        const QLatin1String key(row.key);
        if (name == key)
            return &row;
        if (name.contains(key) && (!best || qstrlen(row.key) > qstrlen(best->key)))
            best = &row;
    }
    return best;
}

bool nameHas(const QString& name, const char* key, bool exact) {
    return exact ? name == QLatin1String(key) : name.contains(QLatin1String(key));
}

// Calendar day of a stored time on the property's calendar.
QDate propertyDateOf(const QDateTime& time) {
    return asPropertyTime(time).date();
}

} // namespace

std::optional<int> successionIntervalFor(const QString& cropName) {
    const auto* row = lookUp(kCrops, cropName);
    return row ? std::optional<int>(row->intervalDays) : std::nullopt;
}

int successionMaturityDaysFor(const QString& cropName) {
    const auto* row = lookUp(kCrops, cropName);
    return row ? row->maturityDays : 60;
}

bool isHeatSensitiveSuccessionCrop(const QString& cropName) {
    const QString name = keyOf(cropName);
    for (const auto& row : kCrops)
        if (row.heatSensitive && nameHas(name, row.key, false))
            return true;
    return false;
}

int SuccessionService::_frostAllowanceFor(const QString& cropName, std::optional<SeasonRole> role) {
    const QString name = keyOf(cropName);
    for (bool exact : {true, false}) {
        for (FrostClass wanted : {FrostClass::tender, FrostClass::hardy})
            for (const auto& row : kCrops)
                if (row.frost == wanted && nameHas(name, row.key, exact))
                    return wanted == FrostClass::tender ? -14 : 28;
    }
    return role == SeasonRole::warmSeason ? -14 : 7;
}

std::optional<SuccessionAdvice> successionAdviceFor(const QString& cropName) {
    if (const auto* row = lookUp(kAdvice, cropName))
        return row->advice;
    if (isHeatSensitiveSuccessionCrop(cropName))
        return SuccessionAdvice::heatSensitive;
    return std::nullopt;
}

std::optional<QString> successionGuidanceFor(const QString& cropName, const AppLocalizations* texts) {
    const auto advice = successionAdviceFor(cropName);
    if (!advice)
        return std::nullopt;
    const AppLocalizations& t = texts ? *texts : lookupAppLocalizations(AppLanguage::fallback);
    switch (*advice) {
    case SuccessionAdvice::corn:
        return t.successionAdviceCorn();
    case SuccessionAdvice::cucumber:
        return t.successionAdviceCucumber();
    case SuccessionAdvice::squash:
        return t.successionAdviceSquash();
    case SuccessionAdvice::basil:
        return t.successionAdviceBasil();
    case SuccessionAdvice::heatSensitive:
        return t.successionAdviceHeatSensitive();
    }
    return std::nullopt;
}

bool SuccessionService::_heatPausedNow(const QDateTime& date) {
    const QDateTime from = date.addSecs(-7 * 86400);
    const QDateTime to = date.addSecs(7 * 86400);
    std::vector<WeatherSample> before;
    for (WeatherSample& s : WeatherSampleRepository(m_db).forProperty(std::nullopt, from))
        if (s.sampledAt < date)
            before.push_back(std::move(s));
    int hotDays = 0;
    for (const auto& day : aggregateAmbientDaily(before))
        if (day.highF && *day.highF >= kHeatThresholdF)
            ++hotDays;
    if (hotDays >= kHotDaysForPause)
        return true;
    int hotForecasts = 0;
    for (const Forecast& f : ForecastRepository(m_db).forActiveProperty())
        if (!(f.validForDate < date) && f.validForDate < to && f.highF && *f.highF >= kHeatThresholdF)
            ++hotForecasts;
    return hotForecasts >= kHotDaysForPause;
}

std::optional<int> SuccessionService::_daysUntilFirstFallFrost(const QDate& today) {
    const auto frost = FrostDateRepository(m_db).forActiveProperty();
    if (!frost)
        return std::nullopt;
    const QDate spring = FrostDateStamp::dateOf(frost->lastSpringFrostAvg);
    const QDate fall = FrostDateStamp::dateOf(frost->firstFallFrostAvg);
    const auto onYear = [](const QDate& d, int year) {
        // 29 February in a common year falls on 28 February.
        return QDate(year, d.month(), std::min(d.day(), QDate(year, d.month(), 1).daysInMonth()));
    };
    // South of the equator the frost-free season runs over the new year: its fall frost comes in
    // the calendar year after its spring frost.
    const bool overNewYear = QDate(2001, fall.month(), 1).addDays(fall.day() - 1) <
                             QDate(2001, spring.month(), 1).addDays(spring.day() - 1);
    const int year = today.year();
    if (overNewYear && today >= onYear(spring, year))
        return int(today.daysTo(onYear(fall, year + 1)));
    return int(today.daysTo(onYear(fall, year)));
}

std::vector<SuccessionRound> SuccessionService::latestRounds() {
    return latestRoundsOf(CropCatalogueMaps::read(m_db).varieties);
}

std::vector<SuccessionRound> SuccessionService::latestRoundsOf(const QHash<QString, Variety>& varieties) {
    const QDateTime cutOff = propertyNow().addSecs(-365 * 86400);
    // The plantings of the place whose weather and frost dates gate the suggestions.
    const auto owned = ActivePropertyRepository::ownedOrLegacy(QStringLiteral("\"property_id\""),
                                                               ActivePropertyRepository(m_db).resolve());
    SqlValues binds{enumName(PlantingStatus::archived)};
    binds.insert(binds.end(), owned.binds.begin(), owned.binds.end());
    const QString where = QStringLiteral("\"status\" <> ? AND ") + owned.sql;
    // Only a crop's first planting in file order (its place among the rounds) and its latest can
    // make its round, so only those are read; a start stored as a fraction of a second reads as
    // its whole second, hence the second of slack. Should one of them not read, every planting
    // is read, as the choice then falls to another.
    SqlValues windowBinds = binds;
    windowBinds.push_back((cutOff.toMSecsSinceEpoch() + 999) / 1000);
    const std::vector<ResultRow> candidateRows = m_db.plantings().selectRows(
        QStringLiteral("rowid IN (SELECT r FROM (SELECT p.r, p.s, MIN(p.r) OVER c AS first, MAX(p.s) OVER c "
                       "AS latest FROM (SELECT rowid AS r, \"variety_id\", \"started_date\" AS s FROM "
                       "\"plantings\" WHERE ") +
            where +
            QStringLiteral(" AND \"started_date\" >= ?) p JOIN \"varieties\" v ON v.\"id\" = "
                           "p.\"variety_id\" WINDOW c AS (PARTITION BY v.\"crop_id\")) WHERE r = first OR "
                           "s >= latest - 1)"),
        windowBinds, QStringLiteral("rowid"));
    std::vector<Planting> plantings =
        readableRows<Planting>(candidateRows, QStringLiteral("planting"), QStringLiteral("Successions"));
    if (plantings.size() != candidateRows.size())
        plantings = readablePlantings(m_db, where, binds, QStringLiteral("Successions"));
    std::vector<SuccessionRound> rounds;
    QHash<QString, std::size_t> roundOf;
    for (Planting& p : plantings) {
        if (p.startedDate < cutOff)
            continue;
        const auto variety = varieties.constFind(p.varietyId);
        if (variety == varieties.constEnd())
            continue;
        const QString cropId = variety->cropId;
        const auto kept = roundOf.constFind(cropId);
        if (kept == roundOf.constEnd()) {
            roundOf.insert(cropId, rounds.size());
            rounds.push_back({cropId, std::move(p)});
        } else if (p.startedDate > rounds[*kept].planting.startedDate) {
            rounds[*kept].planting = std::move(p);
        }
    }
    return rounds;
}

std::vector<SuccessionDue> SuccessionService::suggestions(int withinDays,
                                                          std::vector<SuccessionRound>* roundsOut) {
    const auto [crops, varieties] = CropCatalogueMaps::read(m_db);
    const std::vector<SuccessionRound> rounds = latestRoundsOf(varieties);
    if (roundsOut)
        *roundsOut = rounds;
    const QDateTime now = propertyNow();
    const QDate today = now.date();
    const bool heatPaused = _heatPausedNow(propertyDateTime(today, QTime(0, 0)));
    const auto daysToFrost = _daysUntilFirstFallFrost(today);

    std::vector<SuccessionDue> due;
    for (const auto& [cropId, planting] : rounds) {
        const auto crop = crops.constFind(cropId);
        if (crop == crops.constEnd() || !crop->successionEnabled)
            continue;
        const auto interval = successionIntervalFor(crop->name);
        if (!interval)
            continue;
        if (heatPaused && isHeatSensitiveSuccessionCrop(crop->name))
            continue;
        if (daysToFrost) {
            const auto variety = varieties.constFind(planting.varietyId);
            const int maturity = variety->daysToMaturity ? int(*variety->daysToMaturity)
                                                         : successionMaturityDaysFor(crop->name);
            if (_frostAllowanceFor(crop->name, crop->seasonRole) + *daysToFrost < maturity + 14)
                continue;
        }
        // Calendar days, so a clock change never moves a due day.
        const QDate dueDay = propertyDateOf(planting.startedDate).addDays(*interval);
        const int daysUntilDue = int(today.daysTo(dueDay));
        if (daysUntilDue > withinDays)
            continue;
        due.push_back({*crop, planting, *interval, propertyDateTime(dueDay, QTime(0, 0)), daysUntilDue});
    }
    std::stable_sort(due.begin(), due.end(), [](const SuccessionDue& a, const SuccessionDue& b) {
        return a.daysUntilDue < b.daysUntilDue;
    });
    return due;
}

bool SuccessionRuleHelpers::sustainedHeatNow(GardenDatabase& db, const QDateTime& date) {
    return SuccessionService(db)._heatPausedNow(date);
}

} // namespace vd
