#include "data/services/apiary/varroa_analysis_service.h"

#include "data/db/garden_database.h"
#include "data/helpers/property_time_zone.h"
#include "data/helpers/readable_rows.h"
#include "data/services/apiary/apiary_season.h"
#include "data/services/apiary/hive_attention_check.h"
#include "data/services/apiary/inspection_staleness.h"
#include "data/tables/hive_events_table.h"
#include "data/tables/hive_inspections_table.h"
#include "data/tables/hive_winter_configs_table.h"
#include "data/tables/treatment_types_table.h"
#include "data/tables/treatments_table.h"
#include "platform/clock.h"

#include <QSet>
#include <algorithm>
#include <cmath>

namespace vd {

namespace {

const QString kVarroaReader = QStringLiteral("varroa analysis");

bool varroaPointBefore(const VarroaCountPoint& a, const VarroaCountPoint& b) {
    return a.date < b.date;
}

bool varroaMarkerBefore(const TreatmentMarker& a, const TreatmentMarker& b) {
    return a.date < b.date;
}

// The count of the last point strictly before `at` in a date-sorted list.
std::optional<int> varroaCountBefore(const std::vector<VarroaCountPoint>& points, const QDateTime& at) {
    const auto it =
        std::lower_bound(points.begin(), points.end(), at,
                         [](const VarroaCountPoint& p, const QDateTime& t) { return p.date < t; });
    if (it == points.begin())
        return std::nullopt;
    return std::prev(it)->count;
}

std::optional<int> varroaCountAfter(const std::vector<VarroaCountPoint>& points, const QDateTime& at) {
    const auto it =
        std::upper_bound(points.begin(), points.end(), at,
                         [](const QDateTime& t, const VarroaCountPoint& p) { return t < p.date; });
    if (it == points.end())
        return std::nullopt;
    return it->count;
}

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

    const auto inspections = readableRows<HiveInspection>(
        m_db.hiveInspections().selectRows({}, {}, QStringLiteral("\"inspected_at\" ASC")),
        QStringLiteral("inspection"), kVarroaReader);
    const auto events = readableRows<HiveEvent>(
        m_db.hiveEvents().selectRows(QStringLiteral("\"event_type\" IN ('miteCount', 'treatedManual')"), {},
                                     QStringLiteral("\"occurred_at\" ASC")),
        QStringLiteral("hive event"), kVarroaReader);
    const auto treatments =
        readableRows<Treatment>(m_db.treatments().selectRows(QStringLiteral("\"target_type\" = 'hive'"), {},
                                                             QStringLiteral("\"applied_at\" ASC")),
                                QStringLiteral("treatment"), kVarroaReader);
    QSet<QString> typeIds;
    for (const Treatment& t : treatments)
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

    for (const HiveInspection& i : inspections)
        if (i.varroaCount && passes(i.hiveId))
            out.miteCountsByHive[i.hiveId].push_back({i.inspectedAt, static_cast<int>(*i.varroaCount)});
    for (const HiveEvent& e : events)
        if (e.eventType == HiveEventType::miteCount && e.value && passes(e.hiveId))
            out.miteCountsByHive[e.hiveId].push_back(
                {asPropertyTime(e.occurredAt), static_cast<int>(std::llround(*e.value))});
    for (auto& points : out.miteCountsByHive)
        std::stable_sort(points.begin(), points.end(), varroaPointBefore);

    for (const Treatment& t : treatments)
        if (passes(t.targetId))
            out.treatmentsByHive[t.targetId].push_back(
                {t.targetId, asPropertyTime(t.appliedAt),
                 typeNames.value(t.treatmentTypeId, QStringLiteral("Treatment"))});
    for (const HiveEvent& e : events)
        if (e.eventType == HiveEventType::treatedManual && passes(e.hiveId))
            out.treatmentsByHive[e.hiveId].push_back(
                {e.hiveId, asPropertyTime(e.occurredAt), QStringLiteral("Manual treatment")});
    for (auto& markers : out.treatmentsByHive)
        std::stable_sort(markers.begin(), markers.end(), varroaMarkerBefore);

    std::vector<TreatmentMarker> allMarkers;
    for (const auto& markers : std::as_const(out.treatmentsByHive))
        allMarkers.insert(allMarkers.end(), markers.begin(), markers.end());
    std::stable_sort(allMarkers.begin(), allMarkers.end(), varroaMarkerBefore);
    static const std::vector<VarroaCountPoint> kNoPoints;
    for (auto it = allMarkers.rbegin(); it != allMarkers.rend(); ++it) {
        const auto found = out.miteCountsByHive.constFind(it->hiveId);
        const auto& points = found == out.miteCountsByHive.constEnd() ? kNoPoints : *found;
        out.effectiveness.push_back(
            {*it, varroaCountBefore(points, it->date), varroaCountAfter(points, it->date)});
    }

    for (const HiveWinterConfig& w : winters) {
        if (!w.outcome || !passes(w.hiveId))
            continue;
        const Hive* hive = hiveById.value(w.hiveId, nullptr);
        const std::optional<double> hiveLatitude = hive && hive->latitude ? hive->latitude : latitude;
        const QDateTime cut = preWinterCut(static_cast<int>(w.winterStartYear), hiveLatitude);
        const auto found = out.miteCountsByHive.constFind(w.hiveId);
        out.winterOutcomes.push_back(
            {hive ? hive->name : QStringLiteral("Unknown hive"), static_cast<int>(w.winterStartYear),
             *w.outcome,
             found == out.miteCountsByHive.constEnd() ? std::nullopt : varroaCountBefore(*found, cut)});
    }
    std::stable_sort(out.winterOutcomes.begin(), out.winterOutcomes.end(),
                     [](const WinterOutcomePoint& a, const WinterOutcomePoint& b) {
                         return a.winterStartYear > b.winterStartYear;
                     });

    QHash<QString, QDateTime> lastInspection;
    for (const HiveInspection& i : inspections) // ascending: the last one written is the latest
        if (passes(i.hiveId))
            lastInspection.insert(i.hiveId, i.inspectedAt);
    for (const Hive& hive : out.hives) {
        if (hive.status != HiveStatus::active || !lastInspection.contains(hive.id))
            continue;
        const QDateTime last = lastInspection.value(hive.id);
        if (InspectionStaleness::isOverdue(last, now, out.staleDays))
            out.inspectionGaps.push_back({hive.name, InspectionStaleness::daysSince(last, now), last});
    }
    std::stable_sort(
        out.inspectionGaps.begin(), out.inspectionGaps.end(),
        [](const InspectionGap& a, const InspectionGap& b) { return a.daysSince > b.daysSince; });
    return out;
}

} // namespace vd
