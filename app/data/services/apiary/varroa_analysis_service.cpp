#include "data/services/apiary/varroa_analysis_service.h"

#include "data/db/connection.h"
#include "data/db/garden_database.h"
#include "data/db/raw_rows.h"
#include "data/enums/column_converters.h"
#include "data/helpers/property_time_zone.h"
#include "data/helpers/readable_rows.h"
#include "data/helpers/text_slots.h"
#include "data/services/apiary/apiary_season.h"
#include "data/services/apiary/hive_attention_check.h"
#include "data/services/apiary/hive_mite_reads.h"
#include "data/services/apiary/inspection_staleness.h"
#include "data/table/column.h"
#include "data/tables/treatment_types_table.h"
#include "platform/clock.h"

#include <QTimeZone>
#include <algorithm>
#include <cmath>
#include <map>
#include <string>
#include <string_view>
#include <tuple>

namespace vd {

namespace {

const QString kVarroaReader = QStringLiteral("varroa analysis");

// A record with its instant in seconds, so that sorts and searches never ask a time zone.
template <class T> struct VarroaKeyed {
    qint64 at;
    T item;
};

// A stored id column, which no row leaves empty.
int varroaSlotOf(TextSlots& slots, const RawRow& row, int column, const char* name) {
    const std::optional<std::string_view> id = row.textOrNull(column);
    if (!id)
        throwUnreadable(name, QStringLiteral("unexpected NULL"));
    return slots.of(*id);
}

// One count of a hive: an inspection's is read as the stored instant, a mite-count event's in the
// property's clock.
struct VarroaCountRead {
    qint64 at; // seconds
    int count;
    bool fromEvent;
    // Its place in its table's stored order.
    std::int64_t stored;
};

// A hive's counts in time order; at one instant an inspection's before an event's, each in stored
// order.
bool varroaCountBefore(const VarroaCountRead& a, const VarroaCountRead& b) {
    return std::tie(a.at, a.fromEvent, a.stored) < std::tie(b.at, b.fromEvent, b.stored);
}

struct VarroaHiveHistory {
    // Inspections' counts by time, then events' counts in stored order.
    std::vector<VarroaCountRead> counts;
    std::optional<qint64> lastInspection;
};

struct VarroaMarkerRead {
    int hive;
    int type; // -1 for a manual treatment
};

// The stored instant as the property's clock reads it (the zone asked once per report).
class VarroaPropertyClock {
public:
    VarroaPropertyClock()
        : m_zone(PropertyTimeZone::zone()) {}
    QDateTime at(qint64 secs) const {
        return m_zone ? QDateTime::fromMSecsSinceEpoch(secs * 1000, *m_zone)
                      : QDateTime::fromSecsSinceEpoch(secs);
    }

private:
    std::optional<QTimeZone> m_zone;
};

// A hive's sorted counts with their instants, for the searches around each treatment.
struct VarroaCountIndex {
    std::vector<qint64> instants; // seconds
    std::vector<int> counts;

    // The count of the last point strictly before `at`.
    std::optional<int> before(qint64 at) const {
        const auto it = std::lower_bound(instants.begin(), instants.end(), at);
        if (it == instants.begin())
            return std::nullopt;
        return counts[static_cast<std::size_t>(it - instants.begin()) - 1];
    }
    // The count of the first point strictly after `at`.
    std::optional<int> after(qint64 at) const {
        const auto it = std::upper_bound(instants.begin(), instants.end(), at);
        if (it == instants.end())
            return std::nullopt;
        return counts[static_cast<std::size_t>(it - instants.begin())];
    }
};

} // namespace

bool VarroaAnalysisData::hasMiteData() const {
    return std::any_of(miteCountsByHive.begin(), miteCountsByHive.end(),
                       [](const auto& points) { return !points.empty(); });
}

bool VarroaAnalysisData::hasTreatments() const {
    return std::any_of(treatmentsByHive.begin(), treatmentsByHive.end(),
                       [](const auto& markers) { return !markers.empty(); });
}

VarroaAnalysisService::VarroaAnalysisService(GardenDatabase& db)
    : m_db(db) {}

QDateTime VarroaAnalysisService::preWinterCut(int winterStartYear, std::optional<double> latitude) {
    const int month = ApiarySeason::hemisphereOf(latitude) == Hemisphere::south ? 5 : 11;
    return QDate(winterStartYear, month, 1).startOfDay();
}

std::vector<Hive> VarroaAnalysisService::scopedHives(const std::optional<QString>& scopePropertyId) {
    std::vector<Hive> hives;
    for (Hive& hive : readableRows<Hive>(m_db.hives().selectRows(), QStringLiteral("hive"), kVarroaReader)) {
        const bool inScope = !scopePropertyId || !hive.propertyId || hive.propertyId->isEmpty() ||
                             *hive.propertyId == *scopePropertyId;
        if (inScope)
            hives.push_back(std::move(hive));
    }
    return hives;
}

VarroaFirstPage VarroaAnalysisService::firstPage(const std::optional<QString>& scopePropertyId) {
    VarroaFirstPage out;
    // The hives as build() reads them, in their stored order, only their ids and names, each with
    // whether a first counted row answers through an index (asked in turn: an OR of the three asks
    // all three of every hive, and most have counts). The treatments have no index by hive:
    // they are read in one walk, and only when a hive in scope without counts is left to ask about.
    bool allCounted = true;
    forEachRawRow(
        m_db,
        QStringLiteral(
            "SELECT h.id, h.name, h.property_id, CASE WHEN EXISTS (SELECT 1 FROM hive_inspections i "
            "WHERE i.hive_id = h.id AND i.varroa_count IS NOT NULL) THEN 1 WHEN EXISTS (SELECT 1 FROM "
            "hive_events e WHERE e.hive_id = h.id AND e.event_type = 'miteCount' AND e.value IS NOT NULL) "
            "THEN 1 WHEN EXISTS (SELECT 1 FROM hive_events e WHERE e.hive_id = h.id AND e.event_type = "
            "'treatedManual') THEN 1 ELSE 0 END FROM hives h ORDER BY h.rowid"),
        {}, [&](const RawRow& row) {
            const std::optional<std::string_view> property = row.textOrNull(2);
            if (scopePropertyId && property && !property->empty() &&
                QString::fromUtf8(property->data(), qsizetype(property->size())) != *scopePropertyId)
                return;
            const std::string_view id = row.text(0);
            const std::string_view name = row.text(1);
            Hive& hive = out.hives.emplace_back();
            hive.id = QString::fromUtf8(id.data(), qsizetype(id.size()));
            hive.name = QString::fromUtf8(name.data(), qsizetype(name.size()));
            if (row.integer(3) != 0)
                out.withData.insert(hive.id);
            else
                allCounted = false;
        });
    if (allCounted)
        return out;
    QSet<QString> scoped;
    for (const Hive& hive : out.hives)
        scoped.insert(hive.id);
    forEachRawRow(m_db,
                  QStringLiteral("SELECT DISTINCT target_id FROM treatments WHERE target_type = 'hive' AND "
                                 "target_id IS NOT NULL AND treatment_type_id IS NOT NULL"),
                  {}, [&](const RawRow& row) {
                      const std::string_view id = row.text(0);
                      const QString hive = QString::fromUtf8(id.data(), qsizetype(id.size()));
                      // Only the hives in scope have chips.
                      if (scoped.contains(hive))
                          out.withData.insert(hive);
                  });
    return out;
}

VarroaAnalysisData VarroaAnalysisService::build(const std::optional<QString>& scopePropertyId,
                                                std::optional<double> latitude) {
    const QDateTime now = Clock::now();
    VarroaAnalysisData out;
    const HiveAttentionThresholds thresholds = HiveAttentionCheck::thresholdsOf(m_db);
    out.varroaThreshold = thresholds.varroa;
    out.staleDays = thresholds.staleDays;

    out.hives = scopedHives(scopePropertyId);
    // The hives in scope take the first slots, in their order; an id met later is of no hive in
    // scope (or of none at all).
    TextSlots hiveSlots;
    for (const Hive& hive : out.hives) {
        hiveSlots.of(hive.id);
        out.miteCountsByHive.insert(hive.id, {});
        out.treatmentsByHive.insert(hive.id, {});
    }
    const int scopedHives = hiveSlots.size();
    std::vector<VarroaHiveHistory> histories(static_cast<std::size_t>(scopedHives));
    const auto historyOf = [&](int slot) -> VarroaHiveHistory& {
        if (static_cast<std::size_t>(slot) >= histories.size())
            histories.resize(static_cast<std::size_t>(slot) + 1);
        return histories[static_cast<std::size_t>(slot)];
    };
    // Without a scope every row counts, a hive gone from the table included.
    const auto passes = [&](int slot) { return !scopePropertyId || slot < scopedHives; };

    // The longest history: only its counts are read, folded as they are stepped; of the visits
    // without one only each hive's latest counts, and the index gives it. A hive's counts come
    // together, so its slot is looked up once.
    std::string lastHive;
    int lastSlot = -1;
    HiveMiteReads::forEachCountedInspection(m_db, [&](const RawRow& row) {
        try {
            const std::optional<std::string_view> id = row.textOrNull(0);
            if (!id || lastSlot < 0 || *id != lastHive) {
                lastSlot = varroaSlotOf(hiveSlots, row, 0, "hive_id");
                lastHive.assign(id->data(), id->size());
            }
            const int slot = lastSlot;
            if (!passes(slot))
                return;
            const qint64 at = row.integerOf(1, "inspected_at");
            const std::int64_t count = row.integerOf(2, "varroa_count");
            historyOf(slot).counts.push_back({at, static_cast<int>(count), false, row.integer(3)});
        } catch (const InvalidDataException& e) {
            logUnreadableRow(kVarroaReader, QStringLiteral("inspection"), QStringLiteral("?"), e);
        }
    });
    HiveMiteReads::forEachHivesLastInspection(m_db, [&](const RawRow& row) {
        try {
            const std::optional<int> slot = hiveSlots.find(row.text(0));
            if (!slot || *slot >= scopedHives)
                return; // only the hives listed are judged overdue
            if (const auto at = row.integerOrNull(1, "inspected_at"))
                histories[static_cast<std::size_t>(*slot)].lastInspection = *at;
        } catch (const InvalidDataException& e) {
            logUnreadableRow(kVarroaReader, QStringLiteral("inspection"), QStringLiteral("?"), e);
        }
    });
    std::vector<VarroaKeyed<VarroaMarkerRead>> markers;
    std::vector<VarroaKeyed<VarroaMarkerRead>> manualMarkers;
    std::int64_t eventsRead = 0;
    // In stored order: a walk of the time index would look up each row of the table, and the
    // sorts below put them in time order, stored order at a tie, as the index would.
    forEachRawRow(m_db,
                  QStringLiteral("SELECT hive_id, event_type, occurred_at, value FROM hive_events WHERE "
                                 "event_type IN ('miteCount', 'treatedManual')"),
                  {}, [&](const RawRow& row) {
                      try {
                          const int slot = varroaSlotOf(hiveSlots, row, 0, "hive_id");
                          const bool miteCount = row.text(1) == std::string_view("miteCount");
                          const qint64 at = row.integerOf(2, "occurred_at");
                          const std::optional<double> value = row.realOrNull(3, "value");
                          if (!passes(slot))
                              return;
                          if (!miteCount)
                              manualMarkers.push_back({at, {slot, -1}});
                          else if (value)
                              historyOf(slot).counts.push_back(
                                  {at, static_cast<int>(std::llround(*value)), true, eventsRead++});
                      } catch (const InvalidDataException& e) {
                          logUnreadableRow(kVarroaReader, QStringLiteral("hive event"), QStringLiteral("?"),
                                           e);
                      }
                  });
    TextSlots typeSlots;
    forEachRawRow(m_db,
                  QStringLiteral("SELECT target_id, treatment_type_id, applied_at FROM treatments WHERE "
                                 "target_type = 'hive' ORDER BY applied_at ASC"),
                  {}, [&](const RawRow& row) {
                      try {
                          const int slot = varroaSlotOf(hiveSlots, row, 0, "target_id");
                          const std::optional<std::string_view> type = row.textOrNull(1);
                          if (!type)
                              throwUnreadable("treatment_type_id", QStringLiteral("unexpected NULL"));
                          const qint64 at = row.integerOf(2, "applied_at");
                          if (passes(slot))
                              markers.push_back({at, {slot, typeSlots.of(*type)}});
                      } catch (const InvalidDataException& e) {
                          logUnreadableRow(kVarroaReader, QStringLiteral("treatment"), QStringLiteral("?"),
                                           e);
                      }
                  });
    const QString otherTreatment = QStringLiteral("Treatment");
    const QString manualTreatment = QStringLiteral("Manual treatment");
    std::vector<QString> typeNames(static_cast<std::size_t>(typeSlots.size()), otherTreatment);
    if (typeSlots.size() > 0) {
        QString marks;
        SqlValues binds;
        for (int t = 0; t < typeSlots.size(); ++t) {
            marks += marks.isEmpty() ? QStringLiteral("?") : QStringLiteral(", ?");
            binds.push_back(typeSlots.id(t));
        }
        for (const TreatmentType& type : readableRows<TreatmentType>(
                 m_db.treatmentTypes().selectRows(QStringLiteral("\"id\" IN (") + marks + u')', binds),
                 QStringLiteral("treatment type"), kVarroaReader))
            if (const auto t = typeSlots.find(type.id))
                typeNames[static_cast<std::size_t>(*t)] = type.name;
    }
    // Only the winters with an outcome are plotted, by their hive and year.
    struct VarroaWinterRead {
        QString hiveId;
        std::int64_t winterStartYear;
        WinterOutcome outcome;
    };
    std::vector<VarroaWinterRead> winters;
    forEachRawRow(
        m_db,
        QStringLiteral("SELECT id, hive_id, winter_start_year, outcome FROM hive_winter_configs "
                       "WHERE outcome IS NOT NULL"),
        {}, [&](const RawRow& row) {
            try {
                const std::optional<std::string_view> hive = row.textOrNull(1);
                if (!hive)
                    throwUnreadable("hive_id", QStringLiteral("unexpected NULL"));
                const std::int64_t year = row.integerOf(2, "winter_start_year");
                const WinterOutcome outcome = EnumOf<WinterOutcome>::fromSql(row.value(3), "outcome");
                winters.push_back({QString::fromUtf8(hive->data(), qsizetype(hive->size())), year, outcome});
            } catch (const InvalidDataException& e) {
                const std::string_view id = row.text(0);
                logUnreadableRow(kVarroaReader, QStringLiteral("winter record"),
                                 QString::fromUtf8(id.data(), qsizetype(id.size())), e);
            }
        });

    const VarroaPropertyClock clock;
    std::vector<VarroaCountIndex> countIndex(histories.size());
    for (std::size_t slot = 0; slot < histories.size(); ++slot) {
        std::vector<VarroaCountRead>& counts = histories[slot].counts;
        if (counts.empty())
            continue;
        // Mostly in order already: a hive without events or two inspections at one instant.
        if (!std::is_sorted(counts.begin(), counts.end(), varroaCountBefore))
            std::sort(counts.begin(), counts.end(), varroaCountBefore);
        VarroaCountIndex& index = countIndex[slot];
        index.instants.reserve(counts.size());
        index.counts.reserve(counts.size());
        std::vector<VarroaCountPoint> points;
        points.reserve(counts.size());
        for (const VarroaCountRead& c : counts) {
            index.instants.push_back(c.at);
            index.counts.push_back(c.count);
            // The stored instant; an inspection's count carries no zone of its own.
            points.push_back(
                {c.fromEvent ? clock.at(c.at) : QDateTime::fromSecsSinceEpoch(c.at, Qt::UTC), c.count});
        }
        out.miteCountsByHive[hiveSlots.id(static_cast<int>(slot))] = std::move(points);
    }
    const VarroaCountIndex noCounts;
    const auto indexOf = [&](int slot) -> const VarroaCountIndex& {
        return static_cast<std::size_t>(slot) < countIndex.size() ? countIndex[static_cast<std::size_t>(slot)]
                                                                  : noCounts;
    };

    // Treatments first, then manual ones; the sort keeps that order at a tie.
    markers.insert(markers.end(), manualMarkers.begin(), manualMarkers.end());
    std::stable_sort(markers.begin(), markers.end(),
                     [](const auto& a, const auto& b) { return a.at < b.at; });
    std::vector<TreatmentMarker> made;
    made.reserve(markers.size());
    for (const auto& k : markers)
        made.push_back(
            {hiveSlots.id(k.item.hive), clock.at(k.at),
             k.item.type < 0 ? manualTreatment : typeNames[static_cast<std::size_t>(k.item.type)]});
    out.effectiveness.reserve(markers.size());
    for (std::size_t i = markers.size(); i-- > 0;) {
        const VarroaCountIndex& index = indexOf(markers[i].item.hive);
        out.effectiveness.push_back({made[i], index.before(markers[i].at), index.after(markers[i].at)});
    }
    // Each hive's markers in ascending order: the sorted list dealt out.
    std::vector<std::vector<TreatmentMarker>> byHive(static_cast<std::size_t>(hiveSlots.size()));
    for (std::size_t i = 0; i < markers.size(); ++i)
        byHive[static_cast<std::size_t>(markers[i].item.hive)].push_back(std::move(made[i]));
    for (std::size_t slot = 0; slot < byHive.size(); ++slot)
        if (!byHive[slot].empty())
            out.treatmentsByHive[hiveSlots.id(static_cast<int>(slot))] = std::move(byHive[slot]);

    QHash<QString, const Hive*> hiveById;
    for (const Hive& hive : out.hives)
        hiveById.insert(hive.id, &hive);
    // A winter's cut is the same for every hive of a hemisphere: it is looked up in the local
    // zone once per winter and hemisphere.
    std::map<std::pair<std::int64_t, bool>, qint64> cuts;
    for (const VarroaWinterRead& w : winters) {
        const std::optional<int> slot = hiveSlots.find(w.hiveId);
        if (scopePropertyId && (!slot || *slot >= scopedHives))
            continue;
        const Hive* hive = hiveById.value(w.hiveId, nullptr);
        const std::optional<double> hiveLatitude = hive && hive->latitude ? hive->latitude : latitude;
        const bool south = ApiarySeason::hemisphereOf(hiveLatitude) == Hemisphere::south;
        auto cut = cuts.find({w.winterStartYear, south});
        if (cut == cuts.end())
            cut = cuts.emplace(
                          std::pair{w.winterStartYear, south},
                          preWinterCut(static_cast<int>(w.winterStartYear), hiveLatitude).toSecsSinceEpoch())
                      .first;
        const VarroaCountIndex& index = slot ? indexOf(*slot) : noCounts;
        out.winterOutcomes.push_back({hive ? hive->name : QStringLiteral("Unknown hive"),
                                      static_cast<int>(w.winterStartYear), w.outcome,
                                      index.before(cut->second)});
    }
    std::stable_sort(out.winterOutcomes.begin(), out.winterOutcomes.end(),
                     [](const WinterOutcomePoint& a, const WinterOutcomePoint& b) {
                         return a.winterStartYear > b.winterStartYear;
                     });

    for (std::size_t slot = 0; slot < out.hives.size(); ++slot) {
        const Hive& hive = out.hives[slot];
        if (hive.status != HiveStatus::active || !histories[slot].lastInspection)
            continue;
        const QDateTime last = QDateTime::fromSecsSinceEpoch(*histories[slot].lastInspection, Qt::LocalTime);
        if (InspectionStaleness::isOverdue(last, now, out.staleDays))
            out.inspectionGaps.push_back({hive.name, InspectionStaleness::daysSince(last, now), last});
    }
    std::stable_sort(
        out.inspectionGaps.begin(), out.inspectionGaps.end(),
        [](const InspectionGap& a, const InspectionGap& b) { return a.daysSince > b.daysSince; });
    return out;
}

} // namespace vd
