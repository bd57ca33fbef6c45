/*
 * Prepares a hive's inspections as trend figures and sums up its years for comparison. forHive
 * reads the latest inspections, puts them oldest first and judges them for attention, and
 * seriesFor splits such a list into one column per measure. yearlyFor does its own reading,
 * without a limit, and groups harvests and inspections by calendar year in the property's time
 * zone. An empty measure stays empty and isn't counted as 0.
 */
#include "data/services/apiary/hive_inspection_trends_service.h"

#include "data/db/garden_database.h"
#include "data/enums.h"
#include "data/helpers/honey_amounts.h"
#include "data/helpers/property_time_zone.h"
#include "data/helpers/readable_rows.h"
#include "data/repositories/user_profile_repository.h"
#include "data/services/apiary/hive_attention_check.h"
#include "data/tables/honey_harvests_table.h"
#include "platform/clock.h"

#include <algorithm>
#include <map>

namespace vd {

namespace {

const QString kTrendsReader = QStringLiteral("hive trends");

struct TrendsYearValues {
    double honeyTotal = 0;
    std::set<QString> units;
    std::vector<HoneyHarvestAmount> amounts;
    std::vector<double> mites, brood, temperament;
};

std::optional<double> trendsMeanOf(const std::vector<double>& values) {
    // Nothing to average gives no value, which keeps an unmeasured year apart from a mean of 0.
    if (values.empty())
        return std::nullopt;
    double sum = 0;
    for (double v : values)
        sum += v;
    return sum / static_cast<double>(values.size());
}

} // namespace

std::optional<HiveYearlyRow::Honey> HiveYearlyRow::honeyShown() const {
    if (convertedTotal <= 0)
        return std::nullopt;
    return Honey{.amount = QString::number(convertedTotal, 'f', 1) + u' ' + convertedUnitLabel,
                 .mixed = honeyUnits.size() > 1};
}

HiveInspectionTrendsService::HiveInspectionTrendsService(GardenDatabase& db)
    : m_db(db) {}

HiveTrends HiveInspectionTrendsService::forHive(const QString& hiveId, int limit) {
    HiveTrends out;
    out.thresholds = HiveAttentionCheck::thresholdsOf(m_db);
    // Sorted newest first so that the limit keeps the latest ones; a negative limit is passed as
    // 0.
    out.inspections = readableRows<HiveInspection>(
        m_db.hiveInspections().selectRows(QStringLiteral("\"hive_id\" = ?"), {hiveId},
                                          QStringLiteral("\"inspected_at\" DESC"), std::max(0, limit)),
        QStringLiteral("inspection"), kTrendsReader);
    std::reverse(out.inspections.begin(), out.inspections.end());
    // Judges only the inspections within the limit, so a smaller limit can change the outcome.
    out.attention = evaluateAttention(out.inspections, out.thresholds);
    return out;
}

HiveAttention HiveTrendFigures::evaluateAttention(const std::vector<HiveInspection>& oldestFirst,
                                                  const HiveAttentionThresholds& thresholds) {
    // A reversed copy, because the check is given the newest first while the trends keep the
    // oldest first.
    const std::vector<HiveInspection> newestFirst(oldestFirst.rbegin(), oldestFirst.rend());
    return HiveAttentionCheck::evaluate(newestFirst, thresholds, Clock::now());
}

// Each inspection adds one entry to each column, empty or not, so the same index means the same
// inspection throughout. Skipping an empty value would shift the later ones onto wrong dates.
HiveTrendSeries HiveTrendFigures::seriesFor(const std::vector<HiveInspection>& inspections) {
    HiveTrendSeries s;
    for (const HiveInspection& i : inspections) {
        s.dates.push_back(i.inspectedAt);
        s.varroa.push_back(i.varroaCount);
        s.broodPattern.push_back(i.broodPatternRating);
        s.temperament.push_back(i.temperament);
        s.framesOfBees.push_back(i.framesOfBees);
        s.framesOfBrood.push_back(i.framesOfBrood);
        s.framesOfHoney.push_back(i.framesOfHoney);
        s.framesOfPollen.push_back(i.framesOfPollen);
        s.supers.push_back(i.supersCount);
        s.queenSeen.push_back(i.queenSeen);
        s.eggsSeen.push_back(i.eggsSeen);
        s.larvaeSeen.push_back(i.larvaeSeen);
        s.cappedBroodSeen.push_back(i.cappedBroodSeen);
    }
    return s;
}

HiveYearlyRollup HiveInspectionTrendsService::yearlyFor(const QString& hiveId) {
    const QString byHive = QStringLiteral("\"hive_id\" = ?");
    const auto harvests = readableRows<HoneyHarvest>(m_db.honeyHarvests().selectRows(byHive, {hiveId}),
                                                     QStringLiteral("honey harvest"), kTrendsReader);
    const auto inspections = readableRows<HiveInspection>(m_db.hiveInspections().selectRows(byHive, {hiveId}),
                                                          QStringLiteral("inspection"), kTrendsReader);
    const auto profile = UserProfileRepository(m_db).loadProfile();
    // Without a profile the conversion is given no preferred units.
    const std::optional<Units> units = profile ? std::optional(profile->units) : std::nullopt;

    std::map<int, TrendsYearValues> years;
    for (const HoneyHarvest& h : harvests) {
        TrendsYearValues& y = years[asPropertyTime(h.harvestedAt).date().year()];
        // Adds weights as entered, whatever their unit: 10 in one and 5 in another make 15. The
        // amounts kept below let the conversion work out a comparable total.
        y.honeyTotal += h.weight;
        y.units.insert(enumName(h.unit));
        y.amounts.push_back({h.weight, h.moisturePct, h.unit});
    }
    for (const HiveInspection& i : inspections) {
        // Has to come before the map lookup, since operator[] creates the year: an inspection with
        // none of the three measures would otherwise add an empty row.
        if (!i.varroaCount && !i.broodPatternRating && !i.temperament)
            continue;
        TrendsYearValues& y = years[asPropertyTime(i.inspectedAt).date().year()];
        if (i.varroaCount)
            y.mites.push_back(static_cast<double>(*i.varroaCount));
        if (i.broodPatternRating)
            y.brood.push_back(static_cast<double>(*i.broodPatternRating));
        if (i.temperament)
            y.temperament.push_back(static_cast<double>(*i.temperament));
    }

    HiveYearlyRollup out;
    // Years come out in ascending order, the map's key order. A year with harvests alone has empty
    // means and sample counts of 0.
    for (const auto& [year, y] : years) {
        const HoneyTotalSummary converted = summarizeHoneyHarvests(y.amounts, units);
        out.rows.push_back({.year = year,
                            .honeyTotal = y.honeyTotal,
                            .honeyUnits = y.units,
                            .convertedTotal = converted.total,
                            .convertedUnitLabel = converted.unitLabel,
                            .convertedApproximate = converted.mixed,
                            .miteAvg = trendsMeanOf(y.mites),
                            .miteSamples = static_cast<int>(y.mites.size()),
                            .broodAvg = trendsMeanOf(y.brood),
                            .broodSamples = static_cast<int>(y.brood.size()),
                            .temperamentAvg = trendsMeanOf(y.temperament),
                            .temperamentSamples = static_cast<int>(y.temperament.size())});
    }
    return out;
}

} // namespace vd
