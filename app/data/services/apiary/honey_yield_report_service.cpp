#include "data/services/apiary/honey_yield_report_service.h"

#include "data/db/garden_database.h"
#include "data/db/raw_rows.h"
#include "data/helpers/honey_amounts.h"
#include "data/helpers/interned_texts.h"
#include "data/helpers/property_time_zone.h"
#include "data/helpers/readable_rows.h"
#include "data/table/column.h"
#include "data/tables/hives_table.h"
#include "data/tables/honey_harvest_allocations_table.h"

#include <QHash>
#include <QSet>
#include <algorithm>
#include <string>
#include <string_view>
#include <tuple>
#include <unordered_map>

namespace vd {

namespace {

const QString kHoneyYieldReader = QStringLiteral("honey yield report");

double honeyYieldLbOf(const HoneyHarvest& h) {
    return convertHoneyAmount(h.weight, h.unit, HoneyUnit::lb, h.moisturePct);
}

// The local calendar year of a stored instant, the year's bounds kept for the next one: the
// harvests come oldest first, so most fall in the year of the one before.
class HoneyYieldYears {
public:
    int of(qint64 secs) {
        if (m_year == 0 || secs < m_from || secs >= m_until) {
            m_year = QDateTime::fromMSecsSinceEpoch(secs * 1000, Qt::LocalTime).date().year();
            std::tie(m_from, m_until) = HoneyYieldReportService::yearBounds(m_year);
            // A bound that a clock change leaves out of the year is asked again each time.
            if (secs < m_from || secs >= m_until)
                m_until = m_from;
        }
        return m_year;
    }

private:
    int m_year = 0;
    qint64 m_from = 0;
    qint64 m_until = 0;
};

// A stored enum name read as the typed layer reads it, none for NULL; the names met so far kept, as
// a table uses a handful.
template <class E> class HoneyYieldEnums {
public:
    std::optional<E> operator()(const RawRow& row, int column, const char* name) {
        const std::optional<std::string_view> stored = row.textOrNull(column);
        if (!stored)
            return std::nullopt;
        for (const auto& [seen, value] : m_seen)
            if (seen == *stored)
                return value;
        const E value =
            EnumOf<E>::fromSql(QString::fromUtf8(stored->data(), qsizetype(stored->size())), name);
        m_seen.emplace_back(std::string(*stored), value);
        return value;
    }

private:
    std::vector<std::pair<std::string, E>> m_seen;
};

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

const char* const HoneyYieldReportService::kHarvestsBeforeSql =
    "SELECT \"id\", \"hive_id\", \"harvested_at\", \"weight\", \"unit\", \"moisture_pct\", "
    "\"frames_pulled\", "
    "\"brix\", \"floral_class\", \"monofloral_source\" FROM \"honey_harvests\" WHERE \"harvested_at\" < ? "
    "ORDER BY \"harvested_at\" ASC";
const char* const HoneyYieldReportService::kHarvestsAfterSql =
    "SELECT \"id\", \"hive_id\", \"harvested_at\", \"weight\", \"unit\", \"moisture_pct\", "
    "\"frames_pulled\", "
    "\"brix\", \"floral_class\", \"monofloral_source\" FROM \"honey_harvests\" WHERE \"harvested_at\" >= ? "
    "ORDER BY \"harvested_at\" ASC";
const char* const HoneyYieldReportService::kYearHarvestsSql =
    "SELECT * FROM \"honey_harvests\" WHERE \"harvested_at\" >= ? AND \"harvested_at\" < ? ORDER BY "
    "\"harvested_at\" ASC";
const char* const HoneyYieldReportService::kAllocationsSql =
    "SELECT \"harvest_id\", \"hive_id\", \"fraction\" FROM \"honey_harvest_allocations\"";

std::pair<qint64, qint64> HoneyYieldReportService::yearBounds(int year) {
    return {QDate(year, 1, 1).startOfDay(Qt::LocalTime).toSecsSinceEpoch(),
            QDate(year + 1, 1, 1).startOfDay(Qt::LocalTime).toSecsSinceEpoch()};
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

    // Every harvest, oldest first: before and after the year by the few columns the totals, years
    // and series use, the year's own whole (their rows and lab details), so none is read twice.
    const auto [from, until] = yearBounds(year);
    std::vector<HoneyHarvest> all;
    std::vector<qint64> allAt;
    std::vector<int> allYear;
    std::vector<std::pair<QString, std::size_t>> oddYearIds; // id, index in `all`
    InternedTexts hiveIds;
    HoneyYieldYears yearOf;
    HoneyYieldEnums<HoneyUnit> storedUnits;
    HoneyYieldEnums<FloralClass> florals;
    const auto readFew = [&](const char* sql, qint64 bound) {
        forEachRawRow(m_db, QString::fromLatin1(sql), {std::int64_t{bound}}, [&](const RawRow& row) {
            try {
                HoneyHarvest h;
                if (const auto hive = row.textOrNull(1))
                    h.hiveId = hiveIds(*hive);
                const qint64 at = row.integerOf(2, "harvested_at");
                h.weight = row.realOf(3, "weight");
                const std::optional<HoneyUnit> unit = storedUnits(row, 4, "unit");
                if (!unit)
                    throwUnreadable("unit", QStringLiteral("NULL in a NOT NULL column"));
                h.unit = *unit;
                h.moisturePct = row.realOrNull(5, "moisture_pct");
                h.framesPulled = row.integerOrNull(6, "frames_pulled");
                h.brix = row.realOrNull(7, "brix");
                h.floralClass = florals(row, 8, "floral_class");
                if (const auto source = row.textOrNull(9))
                    h.monofloralSource = QString::fromUtf8(source->data(), qsizetype(source->size()));
                const int y = yearOf.of(at);
                // A time the year's range passes over (written as text) that still falls in the year.
                if (y == year) {
                    const std::string_view id = row.text(0);
                    oddYearIds.emplace_back(QString::fromUtf8(id.data(), qsizetype(id.size())), all.size());
                }
                all.push_back(std::move(h));
                allAt.push_back(at);
                allYear.push_back(y);
            } catch (const InvalidDataException& e) {
                const std::string_view id = row.text(0);
                logUnreadableRow(kHoneyYieldReader, QStringLiteral("honey harvest"),
                                 QString::fromUtf8(id.data(), qsizetype(id.size())), e);
            }
        });
    };
    readFew(kHarvestsBeforeSql, from);
    for (HoneyHarvest& h : readableRows<HoneyHarvest>(
             m_db.honeyHarvests().selectRows(QStringLiteral("\"harvested_at\" >= ? AND \"harvested_at\" < ?"),
                                             {std::int64_t{from}, std::int64_t{until}},
                                             QStringLiteral("\"harvested_at\" ASC")),
             QStringLiteral("honey harvest"), kHoneyYieldReader)) {
        const qint64 at = h.harvestedAt.toSecsSinceEpoch();
        all.push_back(std::move(h));
        allAt.push_back(at);
        allYear.push_back(yearOf.of(at));
    }
    readFew(kHarvestsAfterSql, until);
    // Those odd ones whole as well; one that does not read whole is left out, as the year's are.
    std::vector<char> dropped(all.size(), 0);
    for (const auto& [id, index] : oddYearIds) {
        auto one =
            readableRows<HoneyHarvest>(m_db.honeyHarvests().selectRows(QStringLiteral("\"id\" = ?"), {id}),
                                       QStringLiteral("honey harvest"), kHoneyYieldReader);
        if (one.empty())
            dropped[index] = 1;
        else
            all[index] = std::move(one.front());
    }
    std::vector<const HoneyHarvest*> scope;
    std::vector<std::size_t> scopeIndex;
    scope.reserve(all.size());
    scopeIndex.reserve(all.size());
    for (std::size_t i = 0; i < all.size(); ++i) {
        const HoneyHarvest& h = all[i];
        if (!dropped[i] && (!scopePropertyId || !h.hiveId || hiveNames.contains(*h.hiveId))) {
            scope.push_back(&h);
            scopeIndex.push_back(i);
        }
    }

    // Only the year's apiary-level pulls are shared out.
    QSet<QString> yearPulls;
    for (std::size_t i = 0; i < all.size(); ++i)
        if (!dropped[i] && allYear[i] == year && !all[i].hiveId)
            yearPulls.insert(all[i].id);
    QHash<QString, std::vector<HoneyHarvestAllocation>> allocations;
    if (!yearPulls.isEmpty())
        forEachRawRow(m_db, QString::fromLatin1(kAllocationsSql), {}, [&](const RawRow& row) {
            try {
                if (row.isNull(0) || row.isNull(1))
                    throwUnreadable(row.isNull(0) ? "harvest_id" : "hive_id",
                                    QStringLiteral("unexpected NULL"));
                const std::string_view harvest = row.text(0);
                const QString harvestId = QString::fromUtf8(harvest.data(), qsizetype(harvest.size()));
                if (!yearPulls.contains(harvestId))
                    return;
                HoneyHarvestAllocation a;
                a.harvestId = harvestId;
                const std::string_view hive = row.text(1);
                a.hiveId = QString::fromUtf8(hive.data(), qsizetype(hive.size()));
                a.fraction = row.realOf(2, "fraction");
                allocations[a.harvestId].push_back(std::move(a));
            } catch (const InvalidDataException& e) {
                logUnreadableRow(kHoneyYieldReader, QStringLiteral("honey allocation"), QStringLiteral("?"),
                                 e);
            }
        });

    std::vector<const HoneyHarvest*> yearList, priorList;
    QSet<int> years;
    for (std::size_t k = 0; k < scope.size(); ++k) {
        const int y = allYear[scopeIndex[k]];
        years.insert(y);
        if (y == year)
            yearList.push_back(scope[k]);
        else if (y == year - 1)
            priorList.push_back(scope[k]);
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

    for (std::size_t k = 0; k < scope.size(); ++k) {
        const HoneyHarvest* h = scope[k];
        if (!h->brix && !h->moisturePct && !(h->framesPulled && *h->framesPulled >= 1))
            continue;
        const QDateTime at =
            asPropertyTime(QDateTime::fromMSecsSinceEpoch(allAt[scopeIndex[k]] * 1000, Qt::LocalTime));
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
    for (std::size_t k = 0; k < scope.size(); ++k) {
        const HoneyHarvest* h = scope[k];
        const int offset = allYear[scopeIndex[k]] - (year - 4);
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
