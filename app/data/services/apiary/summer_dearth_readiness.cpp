#include "data/services/apiary/public/summer_dearth_readiness.h"
#include "data/services/apiary/public/inspection_frames.h"

#include "data/helpers/property_time_zone.h"
#include "data/services/apiary/public/feed_rollup.h"
#include "data/services/apiary/public/hive_equipment.h"
#include "data/services/apiary/readiness_order.h"

#include <algorithm>

namespace vd {

namespace {

struct DearthGathered {
    std::optional<HoneyCount> honey{};
    FeedRollup fed{};
};

bool dearthLaterThan(const QDateTime& at, const std::optional<HoneyCount>& held) {
    return !held || WinterReadiness::earlier(held->at, at);
}

} // namespace

bool SummerDearthReadiness::isWithinSummerDearth(const SeasonWindowRow& window, const QDateTime& now) {
    if (window.model != QStringLiteral("heatBased") || !window.seasonOpenDoy || !window.seasonCloseDoy)
        return false;
    const int day = asPropertyTime(now).date().dayOfYear();
    return *window.seasonCloseDoy <= day && day < *window.seasonOpenDoy;
}

std::optional<QDateTime> SummerDearthReadiness::dearthStart(const SeasonWindowRow& window,
                                                            const QDateTime& now) {
    if (!window.seasonCloseDoy)
        return std::nullopt;
    const QDate first(asPropertyTime(now).date().year(), 1, 1);
    return propertyDateTime(first.addDays(*window.seasonCloseDoy - 1), QTime(0, 0));
}

HiveDearthReadiness SummerDearthReadiness::assess(const QString& hiveId, const QString& name,
                                                  bool mitesUntreated, const WinterStores& stores) {
    HiveDearthReadiness out{
        .hiveId = hiveId, .name = name, .targetLb = 2 * stores.lbPerFrame, .stores = stores};
    if (!stores.honeyFrames && !(stores.fedLb > 0)) {
        out.verdict = DearthReadinessVerdict::needsCheck;
        out.factors = {DearthReadinessFactor::noStoresData};
        return out;
    }
    const double total = stores.totalLb();
    const bool low = total < 2 * out.targetLb;
    if (total < out.targetLb)
        out.verdict = DearthReadinessVerdict::atRisk;
    else if (low || mitesUntreated)
        out.verdict = DearthReadinessVerdict::short_;
    else
        out.verdict = DearthReadinessVerdict::ready;
    if (out.verdict == DearthReadinessVerdict::ready)
        return out;
    if (low)
        out.factors.push_back(DearthReadinessFactor::lowStores);
    if (mitesUntreated)
        out.factors.push_back(DearthReadinessFactor::mites);
    return out;
}

std::vector<HiveDearthReadiness> SummerDearthReadiness::buildRows(const DearthReadinessInputs& in) {
    const ReadinessBound start(in.dearthStart);
    QHash<QString, DearthGathered> gathered;
    gathered.reserve(static_cast<qsizetype>(in.hives.size()));
    for (const Hive& h : in.hives)
        gathered.insert(h.id, {});
    for (const InspectionCounts& i : in.inspections) {
        if (!i.framesOfHoney || WinterReadiness::earlier(i.inspectedAt, start.like(i.inspectedAt)))
            continue;
        const auto it = gathered.find(i.hiveId);
        if (it != gathered.end() && dearthLaterThan(i.inspectedAt, it->honey))
            it->honey =
                HoneyCount{i.inspectedAt, i.byBox,
                           InspectionFrames::value(i.framesOfHoneyExact, i.framesOfHoney).value_or(0)};
    }
    for (const HoneyHarvest& h : in.harvests) {
        if (!h.hiveId || !h.framesLeftBehind ||
            WinterReadiness::earlier(h.harvestedAt, start.like(h.harvestedAt)))
            continue;
        const auto it = gathered.find(*h.hiveId);
        if (it != gathered.end() && dearthLaterThan(h.harvestedAt, it->honey))
            it->honey = HoneyCount{h.harvestedAt, false, static_cast<double>(*h.framesLeftBehind)};
    }
    // Feed given before the frames were counted is already in those frames.
    for (const HiveEvent& e : in.events)
        if (e.eventType == HiveEventType::fed &&
            !WinterReadiness::earlier(e.occurredAt, start.like(e.occurredAt)))
            if (const auto it = gathered.find(e.hiveId);
                it != gathered.end() && dearthLaterThan(e.occurredAt, it->honey))
                it->fed.add(e);
    const HiveMiteEvidence mites(in.inspections, in.events, in.treatments, in.varroaTreatmentTypeIds);

    std::vector<HiveDearthReadiness> rows;
    rows.reserve(in.hives.size());
    for (const Hive& hive : in.hives) {
        const DearthGathered& g = gathered[hive.id];
        rows.push_back(assess(
            hive.id, in.names.value(hive.id, hive.name), mites.untreatedOver(hive.id, in.miteThreshold),
            WinterStores::of(HiveEquipment::parse(hive.equipmentJson), g.honey, g.fed.sugarEquivalentLb)));
    }
    sortWorstFirst(rows);
    return rows;
}

std::vector<DearthReadinessYardSummary>
SummerDearthReadiness::rollUpByYard(const std::vector<HiveDearthReadiness>& rows,
                                    const QHash<QString, QString>& yards) {
    // The yard counts need only each row's hive and verdict.
    std::vector<HiveWinterReadiness> verdicts;
    verdicts.reserve(rows.size());
    for (const HiveDearthReadiness& r : rows)
        verdicts.push_back({.hiveId = r.hiveId, .verdict = r.verdict});
    return WinterReadiness::rollUpByYard(verdicts, yards);
}

} // namespace vd
