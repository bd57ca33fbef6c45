#include "data/services/apiary/honey_yield_report_service.h"

#include "data/db/garden_database.h"
#include "data/db/raw_field.h"
#include "data/db/raw_rows.h"
#include "data/db/row_tally.h"
#include "data/helpers/honey_amounts.h"
#include "data/helpers/interned_texts.h"
#include "data/helpers/property_time_zone.h"
#include "data/helpers/readable_rows.h"
#include "data/helpers/text_slots.h"
#include "data/helpers/text_table.h"
#include "data/table/column.h"
#include "data/tables/hives_table.h"
#include "data/tables/honey_harvest_allocations_table.h"

#include <QTimeZone>
#include <algorithm>
#include <array>
#include <climits>
#include <deque>
#include <string>
#include <string_view>
#include <tuple>
#include <type_traits>
#include <unordered_map>

namespace vd {

namespace {

const QString kHoneyYieldReader = QStringLiteral("honey yield report");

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

// The local times of a read's stored instants: a row's creation and last change are often one
// moment, and rows written together share theirs, so the last few are kept.
class HoneyYieldInstants {
public:
    QDateTime operator()(qint64 secs) {
        for (const auto& [seen, at] : m_last)
            if (seen == secs)
                return at;
        QDateTime at = QDateTime::fromMSecsSinceEpoch(secs * 1000, Qt::LocalTime);
        m_last[m_next] = {secs, at};
        m_next = (m_next + 1) % m_last.size();
        return at;
    }

private:
    std::array<std::pair<qint64, QDateTime>, 4> m_last{
        {{LLONG_MIN, {}}, {LLONG_MIN, {}}, {LLONG_MIN, {}}, {LLONG_MIN, {}}}};
    std::size_t m_next = 0;
};

template <class K> struct HoneyYieldIsEnum : std::false_type {};
template <class E> struct HoneyYieldIsEnum<EnumOf<E>> : std::true_type {};

// Whole rows of the year, each column read as the typed layer reads it: a value stored as its
// column's own type straight from the statement (repeated texts and names made once), any other
// through the typed layer's conversion.
class HoneyYieldWholes {
public:
    template <class K, bool N> FieldT<K, N> field(const RawRow& row, int column, const char* name) {
        const RawValue v = row.stored(column);
        const RawValue::Type type = v.type();
        if (type == RawValue::null) {
            if constexpr (N)
                return std::nullopt;
            else
                throwUnreadable(name, QStringLiteral("NULL in a NOT NULL column"));
        } else if constexpr (std::is_same_v<K, DateTime>) {
            return m_instants(type == RawValue::integer ? v.asInteger() : Int::fromSql(v.value(), name));
        } else if constexpr (std::is_same_v<K, Int>) {
            if (type == RawValue::integer)
                return v.asInteger();
        } else if constexpr (std::is_same_v<K, Bool>) {
            if (type == RawValue::integer)
                return v.asInteger() != 0;
        } else if constexpr (std::is_same_v<K, Real>) {
            if (type == RawValue::real)
                return v.asReal();
            if (type == RawValue::integer)
                return static_cast<double>(v.asInteger());
        } else if constexpr (std::is_same_v<K, Text>) {
            // Ids are each met once; the other texts (hives, sources, labs) come back.
            if (type == RawValue::text)
                return column == 0 ? fromBytes(v.asText()) : m_texts(v.asText());
        } else if constexpr (HoneyYieldIsEnum<K>::value) {
            if (type == RawValue::text)
                return static_cast<typename K::value_type>(enumOf(
                    column, v.asText(), [&] { return static_cast<int>(K::fromSql(v.value(), name)); }));
        }
        return K::fromSql(v.value(), name);
    }
    // Whether `field` would read the column, without making its value: throws where it throws.
    template <class K, bool N> void check(const RawRow& row, int column, const char* name) {
        const RawValue v = row.stored(column);
        const RawValue::Type type = v.type();
        if (type == RawValue::null) {
            if constexpr (!N)
                throwUnreadable(name, QStringLiteral("NULL in a NOT NULL column"));
            return;
        } else if constexpr (std::is_same_v<K, DateTime> || std::is_same_v<K, Int> ||
                             std::is_same_v<K, Bool>) {
            if (type == RawValue::integer)
                return;
            if constexpr (std::is_same_v<K, DateTime>) {
                (void)Int::fromSql(v.value(), name);
                return;
            }
        } else if constexpr (std::is_same_v<K, Real>) {
            if (type == RawValue::real || type == RawValue::integer)
                return;
        } else if constexpr (std::is_same_v<K, Text>) {
            if (type == RawValue::text)
                return;
        } else if constexpr (HoneyYieldIsEnum<K>::value) {
            if (type == RawValue::text) {
                enumOf(column, v.asText(), [&] { return static_cast<int>(K::fromSql(v.value(), name)); });
                return;
            }
        }
        (void)K::fromSql(v.value(), name);
    }

private:
    static QString fromBytes(std::string_view bytes) {
        return QString::fromUtf8(bytes.data(), qsizetype(bytes.size()));
    }
    // A stored name of a column, read by `read` the first time it is met (an unknown one throws, so
    // is never kept).
    template <class Read> int enumOf(int column, std::string_view bytes, Read&& read) {
        for (const auto& [ofColumn, seen, value] : m_names)
            if (ofColumn == column && seen == bytes)
                return value;
        const int value = read();
        m_names.emplace_back(column, std::string(bytes), value);
        return value;
    }

    HoneyYieldInstants m_instants;
    InternedTexts m_texts;
    std::vector<std::tuple<int, std::string, int>> m_names;
};

// A harvest whole, from a statement that selects every column in the row's order; built in place at
// the end of `into`, and taken off again when a column cannot be read.
void honeyYieldWhole(const RawRow& row, HoneyYieldWholes& read, std::vector<HarvestRow>& into) {
    HoneyHarvest& h = into.emplace_back().harvest;
    try {
        int column = 0;
#define VD__HONEY_YIELD_FIELD(name, sql, K, N, def, cons, ver) h.name = read.field<K, N>(row, column++, sql);
        VD_HONEY_HARVESTS_COLUMNS(VD__HONEY_YIELD_FIELD)
#undef VD__HONEY_YIELD_FIELD
    } catch (...) {
        into.pop_back();
        throw;
    }
}

struct HoneyYieldHive {
    QString id;
    QString name;
    std::optional<QString> propertyId;
};

// Every hive in stored order by what the report uses of it, each of its other columns only checked
// as the row layer would read it: one that does not read is logged and left out.
std::vector<HoneyYieldHive> honeyYieldHives(GardenDatabase& db) {
    static const QString sql = [] {
        QString columns;
        for (const ColumnInfo& c : Hive::declaration().columns)
            columns += (columns.isEmpty() ? QStringLiteral("\"") : QStringLiteral(", \"")) +
                       QString::fromLatin1(c.sqlName) + u'"';
        return QStringLiteral("SELECT ") + columns + QStringLiteral(" FROM \"") +
               QString::fromLatin1(Hive::declaration().sqlName) + u'"';
    }();
    std::vector<HoneyYieldHive> out;
    HoneyYieldWholes read;
    forEachRawRow(db, sql, {}, [&](const RawRow& row) {
        HoneyYieldHive h;
        try {
            int column = 0;
#define VD__HONEY_YIELD_HIVE(name, sql, K, N, def, cons, ver) read.check<K, N>(row, column++, sql);
            VD_HIVES_COLUMNS(VD__HONEY_YIELD_HIVE)
#undef VD__HONEY_YIELD_HIVE
            h.id = read.field<Text, false>(row, HivesColumns::k_id, "id");
            h.name = read.field<Text, false>(row, HivesColumns::k_name, "name");
            h.propertyId = read.field<Text, true>(row, HivesColumns::k_propertyId, "property_id");
            out.push_back(std::move(h));
        } catch (const InvalidDataException& e) {
            const std::string_view id = row.text(0);
            logUnreadableRow(kHoneyYieldReader, QStringLiteral("hive"),
                             QString::fromUtf8(id.data(), qsizetype(id.size())), e);
        }
    });
    return out;
}

// The hives in scope take the first slots, so a slot past them is of no hive in scope.
struct HoneyYieldScope {
    HoneyYieldScope(const std::vector<HoneyYieldHive>& all, const std::optional<QString>& scopePropertyId) {
        for (const HoneyYieldHive& hive : all)
            if (!scopePropertyId || !hive.propertyId || hive.propertyId->isEmpty() ||
                *hive.propertyId == *scopePropertyId) {
                hives.of(hive.id);
                names.push_back(hive.name);
            }
        scoped = static_cast<int>(names.size());
    }
    // A first page's: the columns it uses alone, unchecked and unlogged, as the whole answer that
    // follows it checks them.
    HoneyYieldScope(GardenDatabase& db, const std::optional<QString>& scopePropertyId) {
        static const QString sql = QStringLiteral("SELECT \"id\", \"name\", \"property_id\" FROM \"") +
                                   QString::fromLatin1(Hive::declaration().sqlName) + u'"';
        const QByteArray scope = scopePropertyId ? scopePropertyId->toUtf8() : QByteArray();
        forEachRawRow(db, sql, {}, [&](const RawRow& row) {
            const std::optional<std::string_view> id = row.textOrNull(0);
            const std::optional<std::string_view> name = row.textOrNull(1);
            if (!id || !name)
                return;
            const std::optional<std::string_view> place = row.textOrNull(2);
            if (scopePropertyId && place && !place->empty() &&
                *place != std::string_view(scope.constData(), std::size_t(scope.size())))
                return;
            hives.of(*id);
            names.push_back(QString::fromUtf8(name->data(), qsizetype(name->size())));
        });
        scoped = static_cast<int>(names.size());
    }
    const QString& nameFor(int hive) const {
        if (hive < 0)
            return apiaryName;
        return hive < scoped ? names[static_cast<std::size_t>(hive)] : unknownHive;
    }

    TextSlots hives;
    std::vector<QString> names;
    int scoped = 0;
    const QString apiaryName = QStringLiteral("Apiary");
    const QString unknownHive = QStringLiteral("Unknown hive");
};

// The floral buckets met (a handful): each (class, source) is bucketed and labelled once.
class HoneyYieldBuckets {
public:
    // None without a floral class.
    int of(std::optional<FloralClass> floral, std::optional<std::string_view> source) {
        if (!floral)
            return -1;
        m_key.assign(1, static_cast<char>('0' + static_cast<int>(*floral)));
        if (source) {
            m_key += '=';
            m_key += *source;
        }
        if (const int* seen = m_seen.find(m_key))
            return *seen;
        HoneyHarvest h;
        h.floralClass = floral;
        if (source)
            h.monofloralSource = QString::fromUtf8(source->data(), qsizetype(source->size()));
        const FloralBucket bucket = HoneyYieldLabels::bucketOf(h);
        const int index = static_cast<int>(m_buckets.size());
        m_buckets.push_back(bucket);
        m_labels.push_back(HoneyYieldLabels::bucketLabel(bucket));
        m_seen.insert(m_key, index);
        return index;
    }
    int of(const HoneyHarvest& h) {
        if (!h.monofloralSource)
            return of(h.floralClass, std::nullopt);
        const QByteArray source = h.monofloralSource->toUtf8();
        return of(h.floralClass, std::string_view(source.constData(), std::size_t(source.size())));
    }
    const FloralBucket& bucket(int index) const { return m_buckets[static_cast<std::size_t>(index)]; }
    const QString& label(int index) const { return m_labels[static_cast<std::size_t>(index)]; }

private:
    std::string m_key;
    TextTable<int> m_seen;
    std::vector<FloralBucket> m_buckets;
    std::vector<QString> m_labels;
};

// What the report uses of a harvest, whichever statement read it; the year's own also come whole.
struct HoneyYieldPull {
    qint64 at = 0; // seconds
    int year = 0;
    int hive = -1; // a slot of the hive ids; -1 for a pull of the apiary as a whole
    HoneyHarvestAmount amount{};
    double lb = 0;
    std::optional<std::int64_t> framesPulled{};
    std::optional<double> brix{};
    int bucket = -1; // -1 without a floral class
    int whole = -1;  // in the year's whole rows; -1 for another year's
};

// The pulls in scope, with the years they fall in and those of the year and the year before.
struct PullsInScope {
    std::vector<const HoneyYieldPull*> scope, yearList, priorList;
    std::vector<int> years; // a handful

    void add(const HoneyYieldPull& p, int year) {
        scope.push_back(&p);
        if (std::find(years.begin(), years.end(), p.year) == years.end())
            years.push_back(p.year);
        if (p.year == year)
            yearList.push_back(&p);
        else if (p.year == year - 1)
            priorList.push_back(&p);
    }
};

double honeyYieldLb(const HoneyHarvestAmount& a) {
    return convertHoneyAmount(a.amount, a.unit, HoneyUnit::lb, a.moisturePct);
}

HoneyTotalSummary honeyYieldSummary(const std::vector<const HoneyYieldPull*>& pulls,
                                    std::optional<Units> units) {
    std::vector<HoneyHarvestAmount> amounts;
    amounts.reserve(pulls.size());
    for (const HoneyYieldPull* p : pulls)
        amounts.push_back(p->amount);
    return summarizeHoneyHarvests(amounts, units);
}

double honeyYieldLbSum(const std::vector<const HoneyYieldPull*>& pulls) {
    double lb = 0;
    for (const HoneyYieldPull* p : pulls)
        lb += p->lb;
    return lb;
}

struct HoneyYieldHiveEntry {
    int hive = -1;
    double lb = 0;
    int count = 0;
    bool credited = false;
    std::vector<const HoneyYieldPull*> own;
};

struct HoneyYieldFloralGroup {
    QString label;
    FloralBucket bucket;
    std::vector<const HoneyYieldPull*> pulls;
};

struct HoneyYieldShare {
    int hive;
    double fraction;
};

// The stored instant as the property's clock reads it (the zone asked once per report).
class HoneyYieldClock {
public:
    HoneyYieldClock()
        : m_zone(PropertyTimeZone::zone()) {}
    bool local() const { return !m_zone; }
    QDateTime at(qint64 secs) const {
        return m_zone ? QDateTime::fromMSecsSinceEpoch(secs * 1000, *m_zone)
                      : QDateTime::fromMSecsSinceEpoch(secs * 1000, Qt::LocalTime);
    }

private:
    std::optional<QTimeZone> m_zone;
};

// The first page's read of the shares: those of the apiary pulls from a moment on, in stored order.
const char* const kFirstPageAllocationsSql =
    "SELECT a.\"harvest_id\", a.\"hive_id\", a.\"fraction\" FROM \"honey_harvests\" h JOIN "
    "\"honey_harvest_allocations\" a ON a.\"harvest_id\" = h.\"id\" WHERE h.\"hive_id\" IS NULL AND "
    "h.\"harvested_at\" >= ? ORDER BY a.rowid";

// The shares of the year's apiary pulls, each found by its id in `yearPulls`, into its slot of
// `shares`, from every share (or those `sql` reads, by `binds`); an unreadable one is logged when
// `log`.
void honeyYieldShares(GardenDatabase& db, const TextTable<int>& yearPulls, TextSlots& hives,
                      std::vector<std::vector<HoneyYieldShare>>& shares, bool log = true,
                      const char* sql = HoneyYieldReportService::kAllocationsSql,
                      const SqlValues& binds = {}) {
    if (yearPulls.size() == 0)
        return;
    forEachRawRow(db, QString::fromLatin1(sql), binds, [&](const RawRow& row) {
        try {
            const std::optional<std::string_view> harvest = row.textOrNull(0);
            const std::optional<std::string_view> hiveId = row.textOrNull(1);
            if (!harvest || !hiveId)
                throwUnreadable(!harvest ? "harvest_id" : "hive_id", QStringLiteral("unexpected NULL"));
            const int* whole = yearPulls.find(*harvest);
            if (!whole)
                return;
            const int hive = hives.of(*hiveId);
            const double fraction = row.realOf(2, "fraction");
            shares[static_cast<std::size_t>(*whole)].push_back({hive, fraction});
        } catch (const InvalidDataException& e) {
            if (log)
                logUnreadableRow(kHoneyYieldReader, QStringLiteral("honey allocation"), QStringLiteral("?"),
                                 e);
        }
    });
}

// The year before's total and pounds, where it has harvests.
struct HoneyYieldPrior {
    HoneyTotalSummary total;
    double lb = 0;
};

std::optional<HoneyYieldPrior> honeyYieldPrior(const std::vector<const HoneyYieldPull*>& priorList,
                                               std::optional<Units> units) {
    if (priorList.empty())
        return std::nullopt;
    return HoneyYieldPrior{honeyYieldSummary(priorList, units), honeyYieldLbSum(priorList)};
}

// The first page's figures, from the lifetime's total of the pulls in scope and their years, the
// year's pulls (oldest first), the year before's figures and the shares of the year's apiary pulls
// by their `whole`: the totals against the year before and the lifetime, and the yield by hive.
void honeyYieldTop(HoneyYieldReportData& out, int year, std::optional<Units> units,
                   const HoneyTotalSummary& lifetime, int yearsWithData,
                   const std::vector<const HoneyYieldPull*>& yearList,
                   const std::optional<HoneyYieldPrior>& prior,
                   const std::vector<std::vector<HoneyYieldShare>>& shares, HoneyYieldScope& scoped) {
    out.year = year;
    const HoneyTotalSummary total = honeyYieldSummary(yearList, units);
    out.totalAmount = total.total;
    out.unitLabel = total.unitLabel;
    out.approximate = total.mixed;
    out.totalLb = honeyYieldLbSum(yearList);

    out.lifetimeAmount = lifetime.total;
    out.lifetimeUnitLabel = lifetime.unitLabel;
    out.lifetimeApproximate = lifetime.mixed;
    out.yearsWithData = yearsWithData;
    if (out.yearsWithData > 0)
        out.averagePerYear = out.lifetimeAmount / out.yearsWithData;

    if (prior) {
        out.priorYearAmount = prior->total.total;
        out.priorYearUnitLabel = prior->total.unitLabel;
        out.priorYearLb = prior->lb;
    }

    // Per hive: the year's own harvests, then the shares of apiary pulls.
    std::vector<HoneyYieldHiveEntry> entries;
    std::vector<int> entryOfHive;
    int apiaryEntry = -1;
    const auto entryFor = [&](int hive) -> HoneyYieldHiveEntry& {
        int& entry = hive < 0 ? apiaryEntry : [&]() -> int& {
            if (static_cast<std::size_t>(hive) >= entryOfHive.size())
                entryOfHive.resize(static_cast<std::size_t>(hive) + 1, -1);
            return entryOfHive[static_cast<std::size_t>(hive)];
        }();
        if (entry < 0) {
            entry = static_cast<int>(entries.size());
            entries.push_back({.hive = hive, .own = {}});
        }
        return entries[static_cast<std::size_t>(entry)];
    };
    for (const HoneyYieldPull* p : yearList) {
        HoneyYieldHiveEntry& e = entryFor(p->hive);
        e.lb += p->lb;
        ++e.count;
        e.own.push_back(p);
    }
    for (const HoneyYieldPull* p : yearList) {
        if (p->hive >= 0)
            continue;
        const std::vector<HoneyYieldShare>& ofPull = shares[static_cast<std::size_t>(p->whole)];
        if (ofPull.empty())
            continue;
        const double w = p->lb;
        double shared = 0;
        for (const HoneyYieldShare& a : ofPull) {
            const double f = std::clamp(a.fraction, 0.0, 1.0);
            if (f <= 0)
                continue;
            HoneyYieldHiveEntry& e = entryFor(a.hive);
            e.lb += f * w;
            ++e.count;
            e.credited = true;
            shared += f;
        }
        HoneyYieldHiveEntry& apiary = entryFor(-1);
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
        HiveYieldSummary s{.hiveId = e.hive < 0 ? std::nullopt : std::optional(scoped.hives.id(e.hive)),
                           .hiveName = scoped.nameFor(e.hive),
                           .lb = e.lb,
                           .harvestCount = e.count};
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
}

// The lifetime's figures of the harvests in scope before a moment, as a total over every harvest
// goes on from them: each unit such a total may come in has its own sum, in the harvests' order.
struct HoneyLifetimeRun {
    bool anyMass = false;
    bool anyVolume = false;
    double mass = 0;   // in the profile's mass unit, a volume weighed by its water as a mixed total does
    double volume = 0; // in the profile's volume unit, at the usual density, as a total of volumes does
    // The lifetime's: the years with harvests; the year before's: its harvests and their pounds.
    int count = 0;
    double lb = 0;

    static HoneyUnit volumeUnit(std::optional<Units> units) {
        return units == Units::metric ? HoneyUnit::liter : HoneyUnit::gallon;
    }
    void add(const HoneyHarvestAmount& a, std::optional<Units> units) {
        const bool isVolume = honeyUnitKind(a.unit) == HoneyUnitKind::volume;
        (isVolume ? anyVolume : anyMass) = true;
        mass += convertHoneyAmount(a.amount, a.unit, canonicalHoneyUnitFor(units),
                                   isVolume ? a.moisturePct : std::nullopt);
        volume += convertHoneyAmount(a.amount, a.unit, volumeUnit(units), std::nullopt);
    }
    // The total of these harvests and then `after`, to the last bit as summarizeHoneyHarvests gives
    // it over them all.
    HoneyTotalSummary totalWith(const std::vector<HoneyHarvestAmount>& after,
                                std::optional<Units> units) const {
        bool volumes = anyVolume, masses = anyMass;
        for (const HoneyHarvestAmount& a : after)
            (honeyUnitKind(a.unit) == HoneyUnitKind::volume ? volumes : masses) = true;
        const bool mixed = volumes && masses;
        const bool ofVolume = volumes && !masses;
        const HoneyUnit target = ofVolume ? volumeUnit(units) : canonicalHoneyUnitFor(units);
        double total = ofVolume ? volume : mass;
        for (const HoneyHarvestAmount& a : after)
            total += convertHoneyAmount(a.amount, a.unit, target, mixed ? a.moisturePct : std::nullopt);
        return {total, honeyUnitLabel(target), mixed};
    }
};

// The lifetime runs kept beside the file for this connection, by scope, units and the moment each
// ends at: a write to a harvest before that moment, or of a time that is not a whole number, drops
// the run, as any write to the hives does a run of one place's.
class HoneyLifetimeRuns {
public:
    explicit HoneyLifetimeRuns(GardenDatabase& db, const std::optional<QString>& scope,
                               std::optional<Units> units)
        : m_db(db)
        , m_scope(scope ? u'=' + *scope : QStringLiteral("*"))
        , m_units(units ? static_cast<int>(*units) : -1) {
        ensure();
    }
    // Of every harvest before `until` (kind 0), or of the year that ends there alone (kind 1).
    std::optional<HoneyLifetimeRun> find(qint64 until, int kind) {
        std::optional<HoneyLifetimeRun> out;
        forEachRawRow(
            m_db,
            QStringLiteral("SELECT any_mass, any_volume, mass, volume, n, lb FROM "
                           "temp.honey_lifetime_runs WHERE scope = ? AND units = ? AND until = ? AND "
                           "kind = ?"),
            {m_scope, std::int64_t{m_units}, std::int64_t{until}, std::int64_t{kind}},
            [&](const RawRow& row) {
                out = HoneyLifetimeRun{.anyMass = row.integer(0) != 0,
                                       .anyVolume = row.integer(1) != 0,
                                       .mass = row.real(2),
                                       .volume = row.real(3),
                                       .count = static_cast<int>(row.integer(4)),
                                       .lb = row.real(5)};
            });
        return out;
    }
    void keep(qint64 until, int kind, const HoneyLifetimeRun& run) {
        m_db.execute(QStringLiteral(
                         "INSERT OR REPLACE INTO temp.honey_lifetime_runs (scope, units, until, kind, "
                         "any_mass, any_volume, mass, volume, n, lb) VALUES (?, ?, ?, ?, ?, ?, ?, ?, ?, ?)"),
                     {m_scope, std::int64_t{m_units}, std::int64_t{until}, std::int64_t{kind},
                      std::int64_t{run.anyMass}, std::int64_t{run.anyVolume}, run.mass, run.volume,
                      std::int64_t{run.count}, run.lb});
    }

private:
    void ensure() {
        const QString name = QStringLiteral("honey_lifetime_runs");
        const QStringList triggers =
            keptTableTriggers(name, {QStringLiteral("harvests"), QStringLiteral("hives")});
        if (!keptTableStale(m_db, name, triggers))
            return;
        // Untyped sums: a whole one is kept as the very double it is.
        m_db.execute(QStringLiteral(
            "CREATE TEMP TABLE honey_lifetime_runs (scope TEXT NOT NULL, units INTEGER "
            "NOT NULL, until INTEGER NOT NULL, kind INTEGER NOT NULL, any_mass INTEGER, "
            "any_volume INTEGER, mass, volume, n INTEGER, lb, PRIMARY KEY (scope, units, until, "
            "kind))"));
        const auto dropBefore = [](const char* row) {
            return QStringLiteral("DELETE FROM honey_lifetime_runs WHERE typeof(%1.harvested_at) <> "
                                  "'integer' OR until > %1.harvested_at;")
                .arg(QString::fromLatin1(row));
        };
        const QString places = QStringLiteral("DELETE FROM honey_lifetime_runs WHERE scope <> '*';");
        // Any change of a row counts, its rowid too: harvests of one moment count in stored order.
        m_db.execute(QStringLiteral("CREATE TEMP TRIGGER %1 AFTER INSERT ON main.honey_harvests BEGIN %2 END")
                         .arg(triggers[0], dropBefore("NEW")));
        m_db.execute(QStringLiteral("CREATE TEMP TRIGGER %1 AFTER DELETE ON main.honey_harvests BEGIN %2 END")
                         .arg(triggers[1], dropBefore("OLD")));
        m_db.execute(
            QStringLiteral("CREATE TEMP TRIGGER %1 AFTER UPDATE ON main.honey_harvests BEGIN %2 %3 END")
                .arg(triggers[2], dropBefore("OLD"), dropBefore("NEW")));
        for (int i = 3; i < 6; ++i)
            m_db.execute(QStringLiteral("CREATE TEMP TRIGGER %1 AFTER %2 ON main.hives BEGIN %3 END")
                             .arg(triggers[i],
                                  i == 3   ? QStringLiteral("INSERT")
                                  : i == 4 ? QStringLiteral("DELETE")
                                           : QStringLiteral("UPDATE"),
                                  places));
        markKeptTableCurrent(m_db, name);
        // A row a REPLACE removes drops its runs too: SQLite runs delete triggers for it only so.
        m_db.execute(QStringLiteral("PRAGMA recursive_triggers = ON"));
    }

    GardenDatabase& m_db;
    QString m_scope;
    int m_units;
};

} // namespace

double VarietalYear::totalLb() const {
    double total = 0;
    for (const auto& [label, lb] : lbByLabel)
        total += lb;
    return total;
}

bool HoneyYieldReportData::sameTopAs(const HoneyYieldReportData& o) const {
    const auto hiveOf = [](const HiveYieldSummary& h) {
        return std::tie(h.hiveId, h.hiveName, h.lb, h.amount, h.unitLabel, h.approximate, h.harvestCount);
    };
    return year == o.year && totalAmount == o.totalAmount && totalLb == o.totalLb &&
           unitLabel == o.unitLabel && approximate == o.approximate && priorYearAmount == o.priorYearAmount &&
           priorYearUnitLabel == o.priorYearUnitLabel && priorYearLb == o.priorYearLb &&
           lifetimeAmount == o.lifetimeAmount && lifetimeUnitLabel == o.lifetimeUnitLabel &&
           lifetimeApproximate == o.lifetimeApproximate && averagePerYear == o.averagePerYear &&
           yearsWithData == o.yearsWithData &&
           std::equal(
               perHive.begin(), perHive.end(), o.perHive.begin(), o.perHive.end(),
               [&](const HiveYieldSummary& a, const HiveYieldSummary& b) { return hiveOf(a) == hiveOf(b); });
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
const char* HoneyYieldReportService::yearHarvestsSql() {
    static const std::string sql = [] {
        std::string columns;
        for (const ColumnInfo& c : HoneyHarvest::declaration().columns)
            columns += (columns.empty() ? "\"" : ", \"") + std::string(c.sqlName) + '"';
        return "SELECT " + columns +
               " FROM \"honey_harvests\" WHERE \"harvested_at\" >= ? AND \"harvested_at\" < ? ORDER BY "
               "\"harvested_at\" ASC";
    }();
    return sql.c_str();
}
// Through idx_honey_harvests_amounts, which only a read naming its "unit IS NOT NULL" can use (a
// harvest without a unit does not read in any case).
const char* const HoneyYieldReportService::kFirstPageHarvestsSql =
    "SELECT \"id\", \"hive_id\", \"harvested_at\", \"weight\", \"unit\", \"moisture_pct\", rowid FROM "
    "\"honey_harvests\" WHERE \"unit\" IS NOT NULL ORDER BY \"harvested_at\" ASC";
const char* const HoneyYieldReportService::kFirstPageHarvestsSinceSql =
    "SELECT \"id\", \"hive_id\", \"harvested_at\", \"weight\", \"unit\", \"moisture_pct\", rowid FROM "
    "\"honey_harvests\" WHERE \"unit\" IS NOT NULL AND \"harvested_at\" >= ? ORDER BY \"harvested_at\" ASC";
const char* const HoneyYieldReportService::kFirstPageStoredOrderSql =
    "SELECT \"id\", \"hive_id\", \"harvested_at\", \"weight\", \"unit\", \"moisture_pct\" FROM "
    "\"honey_harvests\" ORDER BY \"harvested_at\" ASC";
const char* const HoneyYieldReportService::kAllocationsSql =
    "SELECT \"harvest_id\", \"hive_id\", \"fraction\" FROM \"honey_harvest_allocations\"";

std::pair<qint64, qint64> HoneyYieldReportService::yearBounds(int year) {
    return {QDate(year, 1, 1).startOfDay(Qt::LocalTime).toSecsSinceEpoch(),
            QDate(year + 1, 1, 1).startOfDay(Qt::LocalTime).toSecsSinceEpoch()};
}

HoneyYieldReportService::HoneyYieldReportService(GardenDatabase& db)
    : m_db(db) {}

HoneyYieldReportData HoneyYieldReportService::firstPage(int year, std::optional<Units> units,
                                                        const std::optional<QString>& scopePropertyId) {
    HoneyYieldScope scoped(m_db, scopePropertyId);
    // Every harvest, oldest first as the whole answer takes them (its reads before, in and after
    // the year are this one's order): the amounts of those in scope for the lifetime and their
    // years, and of the year and the year before what the totals and the yield by hive use.
    std::vector<HoneyHarvestAmount> lifetime;
    std::vector<int> years; // a handful
    // Those before the year are the same at every opening: their lifetime figures and the year
    // before's are kept from the first reading on, and only the harvests since read again.
    const qint64 runUntil = yearBounds(year).first;
    HoneyLifetimeRuns runs(m_db, scopePropertyId, units);
    std::optional<HoneyLifetimeRun> before = runs.find(runUntil, 0);
    std::optional<HoneyLifetimeRun> yearBefore = before ? runs.find(runUntil, 1) : std::nullopt;
    if (!yearBefore)
        before.reset();
    std::size_t beforeCount = 0, beforeYears = 0;
    bool pastRun = false;
    std::deque<HoneyYieldPull> pulls;
    TextTable<int> yearPulls; // the year's apiary pulls by id, each with its slot of shares
    HoneyYieldYears yearOf;
    StoredEnums<HoneyUnit> storedUnits;
    // The index gives the harvests of one moment by hive; the whole answer takes them in stored
    // order, so each such run is put back in it. A time stored as another type than a whole number
    // sorts among others by its type too: then every harvest is read again in stored order.
    bool byIndex = true;
    bool otherTimes = false;
    qint64 runAt = 0;
    std::vector<std::int64_t> runAmounts, runPulls; // the rowids of the latest moment's, as read
    const auto inStoredOrder = [](auto& read, std::vector<std::int64_t>& rowids) {
        if (rowids.size() > 1 && !std::is_sorted(rowids.begin(), rowids.end())) {
            const std::size_t from = read.size() - rowids.size();
            std::vector<std::size_t> order(rowids.size());
            for (std::size_t i = 0; i < order.size(); ++i)
                order[i] = i;
            std::stable_sort(order.begin(), order.end(),
                             [&](std::size_t x, std::size_t y) { return rowids[x] < rowids[y]; });
            std::vector<std::decay_t<decltype(read.front())>> stored;
            stored.reserve(order.size());
            for (const std::size_t i : order)
                stored.push_back(read[from + i]);
            std::copy(stored.begin(), stored.end(), read.begin() + static_cast<std::ptrdiff_t>(from));
        }
        rowids.clear();
    };
    const auto closeRun = [&] {
        inStoredOrder(lifetime, runAmounts);
        inStoredOrder(pulls, runPulls);
    };
    const auto readPull = [&](const RawRow& row) {
        if (byIndex && row.stored(2).type() != RawValue::integer)
            otherTimes = true;
        if (byIndex && otherTimes)
            return;
        try {
            HoneyYieldPull p;
            p.at = row.integerOf(2, "harvested_at");
            p.year = yearOf.of(p.at);
            // Another year's hive counts only for the scope.
            if (scopePropertyId || p.year == year)
                if (const auto hive = row.textOrNull(1))
                    p.hive = scoped.hives.of(*hive);
            p.amount.amount = row.realOf(3, "weight");
            const std::optional<HoneyUnit> unit = storedUnits(row, 4, "unit");
            if (!unit)
                throwUnreadable("unit", QStringLiteral("NULL in a NOT NULL column"));
            p.amount.unit = *unit;
            // Mass reads as mass whatever the water in it: only a volume's weight needs it.
            if (honeyUnitKind(*unit) == HoneyUnitKind::volume)
                p.amount.moisturePct = row.realOrNull(5, "moisture_pct");
            const bool kept = p.year == year || p.year == year - 1;
            if (kept)
                p.lb = honeyYieldLb(p.amount);
            if (p.year == year && p.hive < 0) {
                const std::string_view id = row.text(0);
                if (const int* slot = yearPulls.find(id))
                    p.whole = *slot;
                else
                    yearPulls.insert(id, p.whole = static_cast<int>(yearPulls.size()));
            }
            const bool inScope = !scopePropertyId || p.hive < scoped.scoped;
            if (byIndex) {
                if (runAt != p.at)
                    closeRun();
                runAt = p.at;
                if (!pastRun && p.at >= runUntil) {
                    pastRun = true;
                    beforeCount = lifetime.size();
                    beforeYears = years.size();
                }
                if (inScope)
                    runAmounts.push_back(row.integer(6));
                if (kept)
                    runPulls.push_back(row.integer(6));
            }
            if (inScope) {
                lifetime.push_back(p.amount);
                if (years.empty() ||
                    (years.back() != p.year && std::find(years.begin(), years.end(), p.year) == years.end()))
                    years.push_back(p.year);
            }
            if (kept)
                pulls.push_back(p);
        } catch (const InvalidDataException&) {
            // The whole answer logs it, and shows the page again without it.
        }
    };
    if (before)
        forEachRawRow(m_db, QString::fromLatin1(kFirstPageHarvestsSinceSql), {std::int64_t{runUntil}},
                      readPull);
    else
        forEachRawRow(m_db, QString::fromLatin1(kFirstPageHarvestsSql), {}, readPull);
    closeRun();
    if (otherTimes) {
        lifetime.clear();
        years.clear();
        pulls.clear();
        yearPulls = {};
        byIndex = false;
        before.reset();
        yearBefore.reset();
        forEachRawRow(m_db, QString::fromLatin1(kFirstPageStoredOrderSql), {}, readPull);
    }
    PullsInScope in;
    for (const HoneyYieldPull& p : pulls)
        if (!scopePropertyId || p.hive < scoped.scoped)
            in.add(p, year);
    if (!otherTimes && !before) {
        HoneyLifetimeRun run;
        for (std::size_t i = 0; i < (pastRun ? beforeCount : lifetime.size()); ++i)
            run.add(lifetime[i], units);
        run.count = static_cast<int>(pastRun ? beforeYears : years.size());
        runs.keep(runUntil, 0, run);
        HoneyLifetimeRun prior;
        for (const HoneyYieldPull* p : in.priorList) {
            prior.add(p->amount, units);
            prior.lb += p->lb;
            ++prior.count;
        }
        runs.keep(runUntil, 1, prior);
    }
    std::vector<std::vector<HoneyYieldShare>> shares(yearPulls.size());
    // A time with a fraction of a second may read as the next whole one.
    honeyYieldShares(m_db, yearPulls, scoped.hives, shares, false, kFirstPageAllocationsSql,
                     {std::int64_t{runUntil - 1}});
    HoneyYieldReportData out;
    const HoneyLifetimeRun earlier = before.value_or(HoneyLifetimeRun{});
    std::optional<HoneyYieldPrior> prior = honeyYieldPrior(in.priorList, units);
    if (yearBefore && yearBefore->count > 0)
        prior = HoneyYieldPrior{yearBefore->totalWith({}, units), yearBefore->lb};
    honeyYieldTop(out, year, units, earlier.totalWith(lifetime, units),
                  earlier.count + static_cast<int>(years.size()), in.yearList, prior, shares, scoped);
    return out;
}

HoneyYieldReportData HoneyYieldReportService::build(int year, std::optional<Units> units,
                                                    const std::optional<QString>& scopePropertyId) {
    HoneyYieldScope scoped(honeyYieldHives(m_db), scopePropertyId);
    TextSlots& hives = scoped.hives;
    const int scopedHives = scoped.scoped;
    const auto nameFor = [&](int hive) -> const QString& { return scoped.nameFor(hive); };

    // Every harvest, oldest first: before and after the year by the few columns the totals, years
    // and series use, the year's own whole (their rows and lab details), so none is read twice.
    const auto [from, until] = yearBounds(year);
    // Chunked: ten thousand rows are stored once, never moved as the store grows.
    std::deque<HoneyYieldPull> pulls;
    // The year's harvests whole, oldest first, in the log's own rows: they become the log.
    std::vector<HarvestRow> wholes;
    std::vector<std::pair<QString, std::size_t>> oddYearIds; // id, index in `pulls`
    HoneyYieldYears yearOf;
    StoredEnums<HoneyUnit> storedUnits;
    StoredEnums<FloralClass> florals;
    HoneyYieldBuckets buckets;
    const auto readFew = [&](const char* sql, qint64 bound) {
        forEachRawRow(m_db, QString::fromLatin1(sql), {std::int64_t{bound}}, [&](const RawRow& row) {
            try {
                HoneyYieldPull p;
                if (const auto hive = row.textOrNull(1))
                    p.hive = hives.of(*hive);
                p.at = row.integerOf(2, "harvested_at");
                p.amount.amount = row.realOf(3, "weight");
                const std::optional<HoneyUnit> unit = storedUnits(row, 4, "unit");
                if (!unit)
                    throwUnreadable("unit", QStringLiteral("NULL in a NOT NULL column"));
                p.amount.unit = *unit;
                p.amount.moisturePct = row.realOrNull(5, "moisture_pct");
                p.framesPulled = row.integerOrNull(6, "frames_pulled");
                p.brix = row.realOrNull(7, "brix");
                // A source counts only with a floral class: it is not fetched without one.
                if (const std::optional<FloralClass> floral = florals(row, 8, "floral_class"))
                    p.bucket = buckets.of(floral, row.textOrNull(9));
                p.year = yearOf.of(p.at);
                p.lb = honeyYieldLb(p.amount);
                // A time the year's range passes over (written as text) that still falls in the year.
                if (p.year == year) {
                    const std::string_view id = row.text(0);
                    oddYearIds.emplace_back(QString::fromUtf8(id.data(), qsizetype(id.size())), pulls.size());
                }
                pulls.push_back(p);
            } catch (const InvalidDataException& e) {
                const std::string_view id = row.text(0);
                logUnreadableRow(kHoneyYieldReader, QStringLiteral("honey harvest"),
                                 QString::fromUtf8(id.data(), qsizetype(id.size())), e);
            }
        });
    };
    const auto pullOf = [&](const HoneyHarvest& h, qint64 at, int whole) {
        HoneyYieldPull p;
        p.at = at;
        p.year = yearOf.of(at);
        if (h.hiveId)
            p.hive = hives.of(*h.hiveId);
        p.amount = {h.weight, h.moisturePct, h.unit};
        p.framesPulled = h.framesPulled;
        p.brix = h.brix;
        p.bucket = buckets.of(h);
        p.whole = whole;
        p.lb = honeyYieldLb(p.amount);
        return p;
    };
    // Only the year's apiary-level pulls are shared out; each found by its id's bytes.
    TextTable<int> yearPulls; // id, whole row
    const auto sharedOut = [&](const HoneyYieldPull& p) {
        if (p.hive >= 0)
            return;
        const QByteArray id = wholes[static_cast<std::size_t>(p.whole)].harvest.id.toUtf8();
        const std::string_view bytes(id.constData(), std::size_t(id.size()));
        if (!yearPulls.find(bytes))
            yearPulls.insert(bytes, p.whole);
    };
    readFew(kHarvestsBeforeSql, from);
    HoneyYieldWholes wholeReads;
    forEachRawRow(
        m_db, QString::fromLatin1(yearHarvestsSql()), {std::int64_t{from}, std::int64_t{until}},
        [&](const RawRow& row) {
            try {
                honeyYieldWhole(row, wholeReads, wholes);
                const qint64 at = row.integerOf(HoneyHarvestsColumns::k_harvestedAt, "harvested_at");
                sharedOut(pulls.emplace_back(pullOf(wholes.back().harvest, at, int(wholes.size()) - 1)));
            } catch (const InvalidDataException& e) {
                const std::string_view id = row.text(0);
                logUnreadableRow(kHoneyYieldReader, QStringLiteral("honey harvest"),
                                 QString::fromUtf8(id.data(), qsizetype(id.size())), e);
            }
        });
    readFew(kHarvestsAfterSql, until);
    // Those odd ones whole as well; one that does not read whole is left out, as the year's are.
    std::vector<char> dropped(pulls.size(), 0);
    for (const auto& [id, index] : oddYearIds) {
        auto one =
            readableRows<HoneyHarvest>(m_db.honeyHarvests().selectRows(QStringLiteral("\"id\" = ?"), {id}),
                                       QStringLiteral("honey harvest"), kHoneyYieldReader);
        if (one.empty()) {
            dropped[index] = 1;
            continue;
        }
        pulls[index] = pullOf(one.front(), pulls[index].at, int(wholes.size()));
        wholes.emplace_back().harvest = std::move(one.front());
        sharedOut(pulls[index]);
    }
    // One walk over the pulls: those in scope, their years, the year's and the year before's, and
    // the size of each series.
    PullsInScope in;
    std::size_t brixCount = 0, moistureCount = 0, perFrameCount = 0;
    in.scope.reserve(pulls.size());
    std::size_t index = 0;
    for (const HoneyYieldPull& p : pulls) {
        if (dropped[index++] || (scopePropertyId && p.hive >= scopedHives))
            continue;
        in.add(p, year);
        brixCount += p.brix ? 1 : 0;
        moistureCount += p.amount.moisturePct ? 1 : 0;
        perFrameCount += p.framesPulled && *p.framesPulled >= 1 ? 1 : 0;
    }
    const auto& [scope, yearList, priorList, years] = in;
    const auto wholeOf = [&](const HoneyYieldPull* p) -> HoneyHarvest& {
        return wholes[static_cast<std::size_t>(p->whole)].harvest;
    };

    std::vector<std::vector<HoneyYieldShare>> shares(wholes.size());
    honeyYieldShares(m_db, yearPulls, hives, shares);

    HoneyYieldReportData out;
    honeyYieldTop(out, year, units, honeyYieldSummary(scope, units), static_cast<int>(years.size()), yearList,
                  honeyYieldPrior(priorList, units), shares, scoped);

    out.brixSeries.reserve(brixCount);
    out.moistureSeries.reserve(moistureCount);
    out.yieldPerFrameSeries.reserve(perFrameCount);
    const HoneyYieldClock clock;
    // The varietal mix of the last five years in the same walk.
    for (int y = year - 4; y <= year; ++y)
        out.varietalMix.push_back({y, {}});
    for (const HoneyYieldPull* p : scope) {
        if (const int offset = p->year - (year - 4); p->bucket >= 0 && offset >= 0 && offset <= 4) {
            auto& mix = out.varietalMix[static_cast<std::size_t>(offset)].lbByLabel;
            const QString& label = buckets.label(p->bucket);
            const auto it =
                std::find_if(mix.begin(), mix.end(), [&](const auto& entry) { return entry.first == label; });
            if (it == mix.end())
                mix.emplace_back(label, p->lb);
            else
                it->second += p->lb;
        }
        const bool perFrame = p->framesPulled && *p->framesPulled >= 1;
        if (!p->brix && !p->amount.moisturePct && !perFrame)
            continue;
        // A whole row's time is already the device's local time, as the clock reads without a zone.
        const QDateTime at = p->whole >= 0 && clock.local() ? wholeOf(p).harvestedAt : clock.at(p->at);
        const QString& hive = nameFor(p->hive);
        // Each point made in place in its series.
        const auto point = [&](std::vector<HoneySeriesPoint>& series, double value) {
            HoneySeriesPoint& made = series.emplace_back();
            made.date = at;
            made.hiveName = hive;
            if (p->bucket >= 0)
                made.source = buckets.label(p->bucket);
            made.value = value;
        };
        if (p->brix)
            point(out.brixSeries, *p->brix);
        if (p->amount.moisturePct)
            point(out.moistureSeries, *p->amount.moisturePct);
        if (perFrame)
            point(out.yieldPerFrameSeries, p->lb / static_cast<double>(*p->framesPulled));
    }

    for (const HoneyYieldPull* p : yearList)
        if (const auto color = wholeOf(p).color)
            ++out.colorCounts[*color];

    // Floral buckets of the year, only once one harvest has a floral class.
    std::vector<HoneyYieldFloralGroup> groups;
    const auto groupFor = [&](const QString& label) -> HoneyYieldFloralGroup& {
        for (HoneyYieldFloralGroup& g : groups)
            if (g.label == label)
                return g;
        groups.push_back({label, {}, {}});
        return groups.back();
    };
    std::vector<const HoneyYieldPull*> unclassified;
    for (const HoneyYieldPull* p : yearList) {
        if (p->bucket < 0) {
            unclassified.push_back(p);
            continue;
        }
        HoneyYieldFloralGroup& g = groupFor(buckets.label(p->bucket));
        g.bucket = buckets.bucket(p->bucket);
        g.pulls.push_back(p);
    }
    if (!groups.empty()) {
        if (!unclassified.empty()) {
            const FloralBucket none{FloralBucketKind::unclassified, {}};
            HoneyYieldFloralGroup& g = groupFor(HoneyYieldLabels::bucketLabel(none));
            g.bucket = none;
            g.pulls = unclassified;
        }
        for (const HoneyYieldFloralGroup& g : groups) {
            const HoneyTotalSummary sum = honeyYieldSummary(g.pulls, units);
            const bool allLab = g.bucket.kind != FloralBucketKind::unclassified &&
                                std::all_of(g.pulls.begin(), g.pulls.end(), [&](const HoneyYieldPull* p) {
                                    return HoneyYieldLabels::labConfirmed(wholeOf(p));
                                });
            out.floralSources.push_back(
                {.kind = g.bucket.kind,
                 .name = g.bucket.kind == FloralBucketKind::named ? g.bucket.name : QString(),
                 .lb = honeyYieldLbSum(g.pulls),
                 .amount = sum.total,
                 .unitLabel = sum.unitLabel,
                 .approximate = sum.mixed,
                 .batchCount = static_cast<int>(g.pulls.size()),
                 .allLabConfirmed = allLab});
        }
        std::stable_sort(
            out.floralSources.begin(), out.floralSources.end(),
            [](const FloralSourceSummary& a, const FloralSourceSummary& b) { return a.lb > b.lb; });
    }

    std::vector<const HoneyYieldPull*> monofloral;
    for (const HoneyYieldPull* p : yearList) {
        const HoneyHarvest& h = wholeOf(p);
        if (HoneyYieldLabels::labConfirmed(h))
            out.labConfirmedHarvests.push_back(h);
        if (h.floralClass == FloralClass::monofloral || h.floralClass == FloralClass::honeydew) {
            monofloral.push_back(p);
            if (HoneyYieldLabels::labConfirmed(h))
                ++out.monofloralLabConfirmed;
        }
    }
    const HoneyTotalSummary mono = honeyYieldSummary(monofloral, units);
    out.monofloralAmount = mono.total;
    out.monofloralUnitLabel = mono.unitLabel;
    out.monofloralBatches = static_cast<int>(monofloral.size());

    // Each of the year's rows is in the log once, newest first: the rows read whole become it. Those
    // of the year's pulls come in the order they were read, so the ones out of scope or left out are
    // closed up before the log is turned around.
    std::vector<HoneyHarvestAmount> alone(1); // one harvest's amount at a time, without a list each
    std::size_t kept = 0;
    for (const HoneyYieldPull* p : yearList) {
        alone.front() = p->amount;
        const HoneyTotalSummary one = summarizeHoneyHarvests(alone, units);
        HarvestRow& row = wholes[kept];
        if (static_cast<std::size_t>(p->whole) != kept)
            row.harvest = std::move(wholeOf(p));
        row.hiveName = nameFor(p->hive);
        row.amount = one.total;
        row.unitLabel = one.unitLabel;
        ++kept;
    }
    wholes.erase(wholes.begin() + static_cast<std::ptrdiff_t>(kept), wholes.end());
    std::reverse(wholes.begin(), wholes.end());
    out.harvestRows = std::move(wholes);
    return out;
}

} // namespace vd
