#include "data/services/apiary/honey_yield_report_service.h"

#include "data/db/garden_database.h"
#include "data/helpers/honey_amounts.h"
#include "data/helpers/property_time_zone.h"
#include "data/helpers/readable_rows.h"
#include "data/tables/hives_table.h"
#include "data/tables/honey_harvest_allocations_table.h"

#include <QHash>
#include <QSet>
#include <algorithm>

namespace vd {

namespace {

const QString kHoneyYieldReader = QStringLiteral("honey yield report");

double honeyYieldLbOf(const HoneyHarvest& h) {
    return convertHoneyAmount(h.weight, h.unit, HoneyUnit::lb, h.moisturePct);
}

int honeyYieldYearOf(const HoneyHarvest& h) {
    return h.harvestedAt.toLocalTime().date().year();
}

HoneyTotalSummary honeyYieldSummary(const std::vector<const HoneyHarvest*>& harvests,
                                    std::optional<Units> units) {
    std::vector<HoneyHarvestAmount> amounts;
    amounts.reserve(harvests.size());
    for (const HoneyHarvest* h : harvests)
        amounts.push_back({h->weight, h->moisturePct, h->unit});
    return summarizeHoneyHarvests(amounts, units);
}

double honeyYieldLbSum(const std::vector<const HoneyHarvest*>& harvests) {
    double lb = 0;
    for (const HoneyHarvest* h : harvests)
        lb += honeyYieldLbOf(*h);
    return lb;
}

struct HoneyYieldHiveEntry {
    std::optional<QString> hiveId;
    double lb = 0;
    int count = 0;
    bool credited = false;
    std::vector<const HoneyHarvest*> own;
};

struct HoneyYieldFloralGroup {
    QString label;
    FloralBucket bucket;
    std::vector<const HoneyHarvest*> harvests;
};

} // namespace

double VarietalYear::totalLb() const {
    double total = 0;
    for (const auto& [label, lb] : lbByLabel)
        total += lb;
    return total;
}

HoneyYieldReportService::HoneyYieldReportService(GardenDatabase& db)
    : m_db(db) {}

HoneyYieldReportData HoneyYieldReportService::build(int year, std::optional<Units> units,
                                                    const std::optional<QString>& scopePropertyId) {
    QHash<QString, QString> hiveNames;
    for (const Hive& hive :
         readableRows<Hive>(m_db.hives().selectRows(), QStringLiteral("hive"), kHoneyYieldReader))
        if (!scopePropertyId || !hive.propertyId || hive.propertyId->isEmpty() ||
            *hive.propertyId == *scopePropertyId)
            hiveNames.insert(hive.id, hive.name);
    const auto nameFor = [&](const std::optional<QString>& hiveId) {
        if (!hiveId)
            return QStringLiteral("Apiary");
        return hiveNames.value(*hiveId, QStringLiteral("Unknown hive"));
    };

    const std::vector<HoneyHarvest> all = readableRows<HoneyHarvest>(
        m_db.honeyHarvests().selectRows({}, {}, QStringLiteral("\"harvested_at\" ASC")),
        QStringLiteral("honey harvest"), kHoneyYieldReader);
    std::vector<const HoneyHarvest*> scope;
    scope.reserve(all.size());
    for (const HoneyHarvest& h : all)
        if (!scopePropertyId || !h.hiveId || hiveNames.contains(*h.hiveId))
            scope.push_back(&h);

    QHash<QString, std::vector<HoneyHarvestAllocation>> allocations;
    for (HoneyHarvestAllocation& a :
         readableRows<HoneyHarvestAllocation>(m_db.honeyHarvestAllocations().selectRows(),
                                              QStringLiteral("honey allocation"), kHoneyYieldReader))
        allocations[a.harvestId].push_back(std::move(a));

    std::vector<const HoneyHarvest*> yearList, priorList;
    QSet<int> years;
    for (const HoneyHarvest* h : scope) {
        const int y = honeyYieldYearOf(*h);
        years.insert(y);
        if (y == year)
            yearList.push_back(h);
        else if (y == year - 1)
            priorList.push_back(h);
    }

    HoneyYieldReportData out;
    out.year = year;
    const HoneyTotalSummary total = honeyYieldSummary(yearList, units);
    out.totalAmount = total.total;
    out.unitLabel = total.unitLabel;
    out.approximate = total.mixed;
    out.totalLb = honeyYieldLbSum(yearList);

    const HoneyTotalSummary lifetime = honeyYieldSummary(scope, units);
    out.lifetimeAmount = lifetime.total;
    out.lifetimeUnitLabel = lifetime.unitLabel;
    out.lifetimeApproximate = lifetime.mixed;
    out.yearsWithData = static_cast<int>(years.size());
    if (out.yearsWithData > 0)
        out.averagePerYear = out.lifetimeAmount / out.yearsWithData;

    if (!priorList.empty()) {
        const HoneyTotalSummary prior = honeyYieldSummary(priorList, units);
        out.priorYearAmount = prior.total;
        out.priorYearUnitLabel = prior.unitLabel;
        out.priorYearLb = honeyYieldLbSum(priorList);
    }

    // Per hive: the year's own harvests, then the shares of apiary pulls.
    std::vector<HoneyYieldHiveEntry> entries;
    QHash<QString, std::size_t> entryOfHive;
    std::optional<std::size_t> apiaryEntry;
    const auto entryFor = [&](const std::optional<QString>& hiveId) -> HoneyYieldHiveEntry& {
        if (!hiveId) {
            if (!apiaryEntry) {
                apiaryEntry = entries.size();
                entries.push_back({});
            }
            return entries[*apiaryEntry];
        }
        const auto it = entryOfHive.constFind(*hiveId);
        if (it != entryOfHive.constEnd())
            return entries[*it];
        entryOfHive.insert(*hiveId, entries.size());
        entries.push_back({.hiveId = hiveId, .own = {}});
        return entries.back();
    };
    for (const HoneyHarvest* h : yearList) {
        HoneyYieldHiveEntry& e = entryFor(h->hiveId);
        e.lb += honeyYieldLbOf(*h);
        ++e.count;
        e.own.push_back(h);
    }
    for (const HoneyHarvest* h : yearList) {
        if (h->hiveId)
            continue;
        const auto shares = allocations.constFind(h->id);
        if (shares == allocations.constEnd() || shares->empty())
            continue;
        const double w = honeyYieldLbOf(*h);
        double shared = 0;
        for (const HoneyHarvestAllocation& a : *shares) {
            const double f = std::clamp(a.fraction, 0.0, 1.0);
            if (f <= 0)
                continue;
            HoneyYieldHiveEntry& e = entryFor(a.hiveId);
            e.lb += f * w;
            ++e.count;
            e.credited = true;
            shared += f;
        }
        HoneyYieldHiveEntry& apiary = entryFor(std::nullopt);
        apiary.lb -= w * std::clamp(shared, 0.0, 1.0);
        apiary.credited = true;
    }
    const HoneyUnit canonical = canonicalHoneyUnitFor(units);
    // Heaviest first, ordered by index (sorting the rows themselves trips a false GCC warning).
    std::vector<std::size_t> heaviest;
    for (std::size_t i = 0; i < entries.size(); ++i)
        if (entries[i].lb > 0.001)
            heaviest.push_back(i);
    std::stable_sort(heaviest.begin(), heaviest.end(),
                     [&](std::size_t a, std::size_t b) { return entries[a].lb > entries[b].lb; });
    for (const std::size_t index : heaviest) {
        const HoneyYieldHiveEntry& e = entries[index];
        HiveYieldSummary s{
            .hiveId = e.hiveId, .hiveName = nameFor(e.hiveId), .lb = e.lb, .harvestCount = e.count};
        if (e.credited || e.own.empty()) {
            s.amount = convertHoneyAmount(e.lb, HoneyUnit::lb, canonical);
            s.unitLabel = honeyUnitLabel(canonical);
            s.approximate = true;
        } else {
            const HoneyTotalSummary own = honeyYieldSummary(e.own, units);
            s.amount = own.total;
            s.unitLabel = own.unitLabel;
            s.approximate = own.mixed;
        }
        out.perHive.push_back(std::move(s));
    }

    for (const HoneyHarvest* h : scope) {
        const QDateTime at = asPropertyTime(h->harvestedAt);
        const std::optional<QString> source =
            h->floralClass ? std::optional(HoneyYieldLabels::bucketLabel(HoneyYieldLabels::bucketOf(*h)))
                           : std::nullopt;
        if (h->brix)
            out.brixSeries.push_back({at, nameFor(h->hiveId), source, *h->brix});
        if (h->moisturePct)
            out.moistureSeries.push_back({at, nameFor(h->hiveId), source, *h->moisturePct});
        if (h->framesPulled && *h->framesPulled >= 1)
            out.yieldPerFrameSeries.push_back(
                {at, nameFor(h->hiveId), source, honeyYieldLbOf(*h) / static_cast<double>(*h->framesPulled)});
    }

    for (const HoneyHarvest* h : yearList)
        if (h->color)
            ++out.colorCounts[*h->color];

    // Floral buckets of the year, only once one harvest has a floral class.
    std::vector<HoneyYieldFloralGroup> groups;
    const auto groupFor = [&](const QString& label) -> HoneyYieldFloralGroup& {
        for (HoneyYieldFloralGroup& g : groups)
            if (g.label == label)
                return g;
        groups.push_back({label, {}, {}});
        return groups.back();
    };
    std::vector<const HoneyHarvest*> unclassified;
    for (const HoneyHarvest* h : yearList) {
        if (!h->floralClass) {
            unclassified.push_back(h);
            continue;
        }
        const FloralBucket bucket = HoneyYieldLabels::bucketOf(*h);
        HoneyYieldFloralGroup& g = groupFor(HoneyYieldLabels::bucketLabel(bucket));
        g.bucket = bucket;
        g.harvests.push_back(h);
    }
    if (!groups.empty()) {
        if (!unclassified.empty()) {
            const FloralBucket none{FloralBucketKind::unclassified, {}};
            HoneyYieldFloralGroup& g = groupFor(HoneyYieldLabels::bucketLabel(none));
            g.bucket = none;
            g.harvests = unclassified;
        }
        for (const HoneyYieldFloralGroup& g : groups) {
            const HoneyTotalSummary sum = honeyYieldSummary(g.harvests, units);
            const bool allLab = g.bucket.kind != FloralBucketKind::unclassified &&
                                std::all_of(g.harvests.begin(), g.harvests.end(), [](const HoneyHarvest* h) {
                                    return HoneyYieldLabels::labConfirmed(*h);
                                });
            out.floralSources.push_back(
                {.kind = g.bucket.kind,
                 .name = g.bucket.kind == FloralBucketKind::named ? g.bucket.name : QString(),
                 .lb = honeyYieldLbSum(g.harvests),
                 .amount = sum.total,
                 .unitLabel = sum.unitLabel,
                 .approximate = sum.mixed,
                 .batchCount = static_cast<int>(g.harvests.size()),
                 .allLabConfirmed = allLab});
        }
        std::stable_sort(
            out.floralSources.begin(), out.floralSources.end(),
            [](const FloralSourceSummary& a, const FloralSourceSummary& b) { return a.lb > b.lb; });
    }

    for (int y = year - 4; y <= year; ++y)
        out.varietalMix.push_back({y, {}});
    for (const HoneyHarvest* h : scope) {
        const int offset = honeyYieldYearOf(*h) - (year - 4);
        if (!h->floralClass || offset < 0 || offset > 4)
            continue;
        auto& mix = out.varietalMix[static_cast<std::size_t>(offset)].lbByLabel;
        const QString label = HoneyYieldLabels::bucketLabel(HoneyYieldLabels::bucketOf(*h));
        const auto it =
            std::find_if(mix.begin(), mix.end(), [&](const auto& entry) { return entry.first == label; });
        if (it == mix.end())
            mix.emplace_back(label, honeyYieldLbOf(*h));
        else
            it->second += honeyYieldLbOf(*h);
    }

    std::vector<const HoneyHarvest*> monofloral;
    for (const HoneyHarvest* h : yearList) {
        if (HoneyYieldLabels::labConfirmed(*h))
            out.labConfirmedHarvests.push_back(*h);
        if (h->floralClass == FloralClass::monofloral || h->floralClass == FloralClass::honeydew) {
            monofloral.push_back(h);
            if (HoneyYieldLabels::labConfirmed(*h))
                ++out.monofloralLabConfirmed;
        }
    }
    const HoneyTotalSummary mono = honeyYieldSummary(monofloral, units);
    out.monofloralAmount = mono.total;
    out.monofloralUnitLabel = mono.unitLabel;
    out.monofloralBatches = static_cast<int>(monofloral.size());

    for (auto it = yearList.rbegin(); it != yearList.rend(); ++it) {
        const HoneyTotalSummary one = honeyYieldSummary({*it}, units);
        out.harvestRows.push_back({**it, nameFor((*it)->hiveId), one.total, one.unitLabel});
    }
    return out;
}

} // namespace vd
