/*
 * Works out which crops are due for another sowing at the active place. latestRoundsOf reduces the
 * last year's plantings to the newest one per crop, and suggestions filters those rounds by
 * catalogue setting, interval, heat, frost and due day before sorting them. Heat and frost are
 * worked out once per call and then applied crop by crop. Due days are counted on the property's
 * calendar, not in elapsed hours.
 */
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
#include "data/services/weather/public/ambient_daily_aggregate.h"
#include "data/tables/forecasts_table.h"
#include "data/tables/frost_dates_table.h"
#include "data/tables/varieties_table.h"
#include "data/tables/weather_samples_table.h"

#include <QHash>
#include <algorithm>

namespace vd {

namespace {

constexpr double kHeatThresholdF = 85;
constexpr int kHotDaysForPause = 3;

// Calendar day of a stored time on the property's calendar.
QDate propertyDateOf(const QDateTime& time) {
    return asPropertyTime(time).date();
}

} // namespace

int SuccessionService::_frostAllowanceFor(const QString& cropName, std::optional<SeasonRole> role) {
    return successionFrostAllowanceFor(cropName, role);
}

bool SuccessionService::_heatPausedNow(const QDateTime& date) {
    const QDateTime from = date.addSecs(-7 * 86400);
    const QDateTime to = date.addSecs(7 * 86400);
    std::vector<WeatherSample> before;
    // Samples at or after the given moment are left out. With the midnight that suggestions
    // passes, the past window therefore ends with yesterday.
    for (WeatherSample& s : WeatherSampleRepository(m_db).forProperty(std::nullopt, from))
        if (s.sampledAt < date)
            before.push_back(std::move(s));
    int hotDays = 0;
    for (const auto& day : aggregateAmbientDaily(before))
        if (day.highF && *day.highF >= kHeatThresholdF)
            ++hotDays;
    if (hotDays >= kHotDaysForPause)
        return true;
    // Past and forecast days are counted separately: two hot days behind and two ahead do not
    // reach the three needed for a pause.
    int hotForecasts = 0;
    for (const Forecast& f : ForecastRepository(m_db).forActiveProperty())
        if (!(f.validForDate < date) && f.validForDate < to && f.highF && *f.highF >= kHeatThresholdF)
            ++hotForecasts;
    return hotForecasts >= kHotDaysForPause;
}

// Gives no value without frost dates, and suggestions then skips its frost test. The count turns
// negative once this year's frost has passed: with a fall frost on 15 October, 1 November gives
// -17.
std::optional<int> SuccessionService::_daysUntilFirstFallFrost(const QDate& today) {
    const auto frost = FrostDateRepository(m_db).forActiveProperty();
    if (!frost)
        return std::nullopt;
    // Only month and day matter from here on; the year in the stored averages is ignored.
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
    // With spring frost on 10 October and fall frost on 20 April, 1 December looks to next April,
    // 140 days ahead in common years. On 1 February the spring date has not come yet, so this
    // year's April is used, 78 days ahead.
    if (overNewYear && today >= onYear(spring, year))
        return int(today.daysTo(onYear(fall, year + 1)));
    return int(today.daysTo(onYear(fall, year)));
}

// Reads the catalogue itself; suggestions calls latestRoundsOf directly with the varieties it has
// already read.
std::vector<SuccessionRound> SuccessionService::latestRounds() {
    return latestRoundsOf(CropCatalogueMaps::read(m_db).varieties);
}

std::vector<SuccessionRound> SuccessionService::latestRoundsOf(const QHash<QString, Variety>& varieties) {
    const QDateTime cutOff = propertyNow().addSecs(-365 * 86400);
    // The plantings of the place whose weather and frost dates gate the suggestions.
    const auto owned = ActivePropertyRepository::ownedOrLegacy(QStringLiteral("\"property_id\""),
                                                               ActivePropertyRepository(m_db).resolve());
    // Binds must follow the order of the placeholders: the status, then those of the ownership
    // clause, then the cut-off, which goes only into the windowed copy.
    SqlValues binds{enumName(PlantingStatus::archived)};
    binds.insert(binds.end(), owned.binds.begin(), owned.binds.end());
    const QString where = QStringLiteral("\"status\" <> ? AND ") + owned.sql;
    // Only a crop's first planting in file order (its place among the rounds) and its latest can
    // make its round, so only those are read; a start stored as a fraction of a second reads as
    // its whole second, hence the second of slack. Should one of them not read, every planting
    // is read, as the choice then falls to another.
    SqlValues windowBinds = binds;
    // Rounded up to whole seconds so that the query and the check in the loop agree: a cut-off of
    // 1,000,500 ms becomes 1001 s and excludes a start at 1000 s. Otherwise a row the loop drops
    // could stand as its crop's first.
    windowBinds.push_back((cutOff.toMSecsSinceEpoch() + 999) / 1000);
    // For one crop with rows 3, 7, 9 and 12 started at seconds 100, 500, 499 and 300, this keeps 3
    // as the first and 7 and 9 as the latest. The rowid order matters, because the loop places a
    // crop where it first meets it.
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
        // The fallback read carries no date bound, so the cut-off has to be applied here as well.
        if (p.startedDate < cutOff)
            continue;
        const auto variety = varieties.constFind(p.varietyId);
        if (variety == varieties.constEnd())
            continue;
        const QString cropId = variety->cropId;
        const auto kept = roundOf.constFind(cropId);
        if (kept == roundOf.constEnd()) {
            // An index is kept, not a pointer, since a growing vector may move its elements; it is
            // taken before push_back, while size() still equals the new position.
            roundOf.insert(cropId, rounds.size());
            rounds.push_back({cropId, std::move(p)});
        } else if (p.startedDate > rounds[*kept].planting.startedDate) {
            // Only the planting is replaced, so the crop keeps its place; on equal starts the
            // earlier row stays.
            rounds[*kept].planting = std::move(p);
        }
    }
    return rounds;
}

std::vector<SuccessionDue> SuccessionService::suggestions(int withinDays,
                                                          std::vector<SuccessionRound>* roundsOut) {
    const auto [crops, varieties] = CropCatalogueMaps::read(m_db);
    const std::vector<SuccessionRound> rounds = latestRoundsOf(varieties);
    // The caller gets the rounds before filtering, including crops that end up without a
    // suggestion.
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
            // The lookup cannot miss: latestRoundsOf kept only plantings whose variety is in this
            // same map.
            const int maturity = variety->daysToMaturity ? int(*variety->daysToMaturity)
                                                         : successionMaturityDaysFor(crop->name);
            // Basil without a maturity of its own needs 55 + 14 = 69 days and has an allowance of
            // -14, so 83 days to frost keep it and 82 drop it. Kale needs the same 69 but gains
            // 28, so 41 days are enough.
            if (_frostAllowanceFor(crop->name, crop->seasonRole) + *daysToFrost < maturity + 14)
                continue;
        }
        // Calendar days, so a clock change never moves a due day.
        const QDate dueDay = propertyDateOf(planting.startedDate).addDays(*interval);
        // Negative when overdue: lettuce started on 1 May is due on 15 May, and 20 May gives -5.
        // The test below is an upper bound only, so with a withinDays of 0 or more overdue rounds
        // stay in.
        const int daysUntilDue = int(today.daysTo(dueDay));
        if (daysUntilDue > withinDays)
            continue;
        due.push_back({*crop, planting, *interval, propertyDateTime(dueDay, QTime(0, 0)), daysUntilDue});
    }
    // Puts the most overdue first; a stable sort leaves crops due on the same day in the order of
    // the rounds.
    std::stable_sort(due.begin(), due.end(), [](const SuccessionDue& a, const SuccessionDue& b) {
        return a.daysUntilDue < b.daysUntilDue;
    });
    return due;
}

// Applies the same heat rule as the suggestions, but takes the moment as given: a time within the
// day splits samples and forecasts there, not at midnight.
bool SuccessionRuleHelpers::sustainedHeatNow(GardenDatabase& db, const QDateTime& date) {
    return SuccessionService(db)._heatPausedNow(date);
}

} // namespace vd
