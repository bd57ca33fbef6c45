#include "data/services/apiary/varroa_analysis_service.h"

#include "data/db/connection.h"
#include "data/db/garden_database.h"
#include "data/helpers/property_time_zone.h"
#include "data/helpers/readable_rows.h"
#include "data/services/apiary/apiary_season.h"
#include "data/services/apiary/hive_attention_check.h"
#include "data/services/apiary/inspection_staleness.h"
#include "data/table/column.h"
#include "data/tables/hive_winter_configs_table.h"
#include "data/tables/treatment_types_table.h"
#include "platform/clock.h"

#include <QSet>
#include <algorithm>
#include <cmath>

namespace vd {

namespace {

const QString kVarroaReader = QStringLiteral("varroa analysis");

// The few columns the report reads of its three long histories.
struct VarroaEventRead {
    QString hiveId;
    bool miteCount;    // else a manual treatment
    qint64 occurredAt; // seconds
    std::optional<double> value;
};

struct VarroaTreatmentRead {
    QString targetId;
    QString treatmentTypeId;
    qint64 appliedAt; // seconds
};

// A record with its instant in seconds, so that sorts and searches never ask a time zone.
template <class T> struct VarroaKeyed {
    qint64 at;
    T item;
};

template <class T> std::vector<T> varroaSortedItems(std::vector<VarroaKeyed<T>>& keyed) {
    std::stable_sort(keyed.begin(), keyed.end(), [](const auto& a, const auto& b) { return a.at < b.at; });
    std::vector<T> items;
    items.reserve(keyed.size());
    for (auto& k : keyed)
        items.push_back(std::move(k.item));
    return items;
}

// The stored instant as the property's clock reads it.
QDateTime varroaPropertyTime(qint64 secs) {
    return asPropertyTime(QDateTime::fromSecsSinceEpoch(secs));
}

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

VarroaAnalysisData VarroaAnalysisService::build(const std::optional<QString>& scopePropertyId,
                                                std::optional<double> latitude) {
    const QDateTime now = Clock::now();
    VarroaAnalysisData out;
    const HiveAttentionThresholds thresholds = HiveAttentionCheck::thresholdsOf(m_db);
    out.varroaThreshold = thresholds.varroa;
    out.staleDays = thresholds.staleDays;

    for (Hive& hive : readableRows<Hive>(m_db.hives().selectRows(), QStringLiteral("hive"), kVarroaReader)) {
        const bool inScope = !scopePropertyId || !hive.propertyId || hive.propertyId->isEmpty() ||
                             *hive.propertyId == *scopePropertyId;
        if (inScope)
            out.hives.push_back(std::move(hive));
    }
    QHash<QString, const Hive*> hiveById;
    for (const Hive& hive : out.hives) {
        hiveById.insert(hive.id, &hive);
        out.miteCountsByHive.insert(hive.id, {});
        out.treatmentsByHive.insert(hive.id, {});
    }
    // Without a scope every row counts, a hive gone from the table included.
    const auto passes = [&](const QString& hiveId) { return !scopePropertyId || hiveById.contains(hiveId); };

    // The longest history: folded as it is stepped, into the counts and each hive's latest visit.
    QHash<QString, std::vector<VarroaKeyed<VarroaCountPoint>>> keyedCounts;
    QHash<QString, qint64> lastInspection;
    m_db.connection()->selectEach(
        QStringLiteral(
            "SELECT hive_id, inspected_at, varroa_count FROM hive_inspections ORDER BY inspected_at ASC"),
        {}, [&](ResultRow&& row) {
            try {
                const QString hiveId = Text::fromSql(row.at(0), "hive_id");
                if (!passes(hiveId))
                    return;
                const qint64 at = Int::fromSql(row.at(1), "inspected_at");
                lastInspection.insert(hiveId, at); // ascending: the last one written is the latest
                if (isNull(row.at(2)))
                    return;
                const int count = static_cast<int>(Int::fromSql(row.at(2), "varroa_count"));
                // The stored instant; a count carries no zone of its own.
                keyedCounts[hiveId].push_back({at, {QDateTime::fromSecsSinceEpoch(at, Qt::UTC), count}});
            } catch (const InvalidDataException& e) {
                logUnreadableRow(kVarroaReader, QStringLiteral("inspection"), row, e);
            }
        });
    std::vector<VarroaEventRead> events;
    for (const ResultRow& row : m_db.select(QStringLiteral(
             "SELECT hive_id, event_type, occurred_at, value FROM hive_events WHERE event_type IN "
             "('miteCount', 'treatedManual') ORDER BY occurred_at ASC"))) {
        try {
            const SqlValue& value = row.at(3);
            events.push_back({Text::fromSql(row.at(0), "hive_id"),
                              Text::fromSql(row.at(1), "event_type") == QLatin1String("miteCount"),
                              Int::fromSql(row.at(2), "occurred_at"),
                              isNull(value) ? std::nullopt : std::optional(Real::fromSql(value, "value"))});
        } catch (const InvalidDataException& e) {
            logUnreadableRow(kVarroaReader, QStringLiteral("hive event"), row, e);
        }
    }
    std::vector<VarroaTreatmentRead> treatments;
    for (const ResultRow& row : m_db.select(QStringLiteral(
             "SELECT target_id, treatment_type_id, applied_at FROM treatments WHERE target_type = 'hive' "
             "ORDER BY applied_at ASC"))) {
        try {
            treatments.push_back({Text::fromSql(row.at(0), "target_id"),
                                  Text::fromSql(row.at(1), "treatment_type_id"),
                                  Int::fromSql(row.at(2), "applied_at")});
        } catch (const InvalidDataException& e) {
            logUnreadableRow(kVarroaReader, QStringLiteral("treatment"), row, e);
        }
    }
    QSet<QString> typeIds;
    for (const VarroaTreatmentRead& t : treatments)
        if (passes(t.targetId))
            typeIds.insert(t.treatmentTypeId);
    QHash<QString, QString> typeNames;
    if (!typeIds.isEmpty()) {
        QString marks;
        SqlValues binds;
        for (const QString& id : typeIds) {
            marks += marks.isEmpty() ? QStringLiteral("?") : QStringLiteral(", ?");
            binds.push_back(id);
        }
        for (const TreatmentType& type : readableRows<TreatmentType>(
                 m_db.treatmentTypes().selectRows(QStringLiteral("\"id\" IN (") + marks + u')', binds),
                 QStringLiteral("treatment type"), kVarroaReader))
            typeNames.insert(type.id, type.name);
    }
    const auto winters = readableRows<HiveWinterConfig>(m_db.hiveWinterConfigs().selectRows(),
                                                        QStringLiteral("winter record"), kVarroaReader);

    for (const VarroaEventRead& e : events)
        if (e.miteCount && e.value && passes(e.hiveId))
            keyedCounts[e.hiveId].push_back(
                {e.occurredAt, {varroaPropertyTime(e.occurredAt), static_cast<int>(std::llround(*e.value))}});
    QHash<QString, VarroaCountIndex> countIndex;
    for (auto it = keyedCounts.begin(); it != keyedCounts.end(); ++it) {
        std::stable_sort(it->begin(), it->end(), [](const auto& a, const auto& b) { return a.at < b.at; });
        VarroaCountIndex& index = countIndex[it.key()];
        for (const auto& k : *it) {
            index.instants.push_back(k.at);
            index.counts.push_back(k.item.count);
        }
        out.miteCountsByHive[it.key()] = varroaSortedItems(*it);
    }
    const VarroaCountIndex noCounts;

    std::vector<VarroaKeyed<TreatmentMarker>> allMarkers;
    const QString otherTreatment = QStringLiteral("Treatment");
    const QString manualTreatment = QStringLiteral("Manual treatment");
    for (const VarroaTreatmentRead& t : treatments)
        if (passes(t.targetId))
            allMarkers.push_back({t.appliedAt,
                                  {t.targetId, varroaPropertyTime(t.appliedAt),
                                   typeNames.value(t.treatmentTypeId, otherTreatment)}});
    for (const VarroaEventRead& e : events)
        if (!e.miteCount && passes(e.hiveId))
            allMarkers.push_back(
                {e.occurredAt, {e.hiveId, varroaPropertyTime(e.occurredAt), manualTreatment}});
    std::stable_sort(allMarkers.begin(), allMarkers.end(),
                     [](const auto& a, const auto& b) { return a.at < b.at; });
    out.effectiveness.reserve(allMarkers.size());
    for (auto it = allMarkers.rbegin(); it != allMarkers.rend(); ++it) {
        const auto found = countIndex.constFind(it->item.hiveId);
        const VarroaCountIndex& index = found == countIndex.constEnd() ? noCounts : *found;
        out.effectiveness.push_back({it->item, index.before(it->at), index.after(it->at)});
    }
    // Each hive's markers in ascending order: the sorted list dealt out.
    for (auto& k : allMarkers)
        out.treatmentsByHive[k.item.hiveId].push_back(std::move(k.item));

    for (const HiveWinterConfig& w : winters) {
        if (!w.outcome || !passes(w.hiveId))
            continue;
        const Hive* hive = hiveById.value(w.hiveId, nullptr);
        const std::optional<double> hiveLatitude = hive && hive->latitude ? hive->latitude : latitude;
        const QDateTime cut = preWinterCut(static_cast<int>(w.winterStartYear), hiveLatitude);
        const auto found = countIndex.constFind(w.hiveId);
        out.winterOutcomes.push_back(
            {hive ? hive->name : QStringLiteral("Unknown hive"), static_cast<int>(w.winterStartYear),
             *w.outcome,
             found == countIndex.constEnd() ? std::nullopt : found->before(cut.toSecsSinceEpoch())});
    }
    std::stable_sort(out.winterOutcomes.begin(), out.winterOutcomes.end(),
                     [](const WinterOutcomePoint& a, const WinterOutcomePoint& b) {
                         return a.winterStartYear > b.winterStartYear;
                     });

    for (const Hive& hive : out.hives) {
        if (hive.status != HiveStatus::active || !lastInspection.contains(hive.id))
            continue;
        const QDateTime last = QDateTime::fromSecsSinceEpoch(lastInspection.value(hive.id), Qt::LocalTime);
        if (InspectionStaleness::isOverdue(last, now, out.staleDays))
            out.inspectionGaps.push_back({hive.name, InspectionStaleness::daysSince(last, now), last});
    }
    std::stable_sort(
        out.inspectionGaps.begin(), out.inspectionGaps.end(),
        [](const InspectionGap& a, const InspectionGap& b) { return a.daysSince > b.daysSince; });
    return out;
}

} // namespace vd
