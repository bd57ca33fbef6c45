/*
 * Judges how ready each hive is for winter from its stores, cluster size, mites and wind exposure.
 * WinterReadinessGathering works in two steps: its constructor takes in inspections, feedings,
 * mites and equipment, and rows then folds in the harvests, since a harvest can replace the newest
 * honey count or make it stale. For each hive, rows fills a WinterEvidence and passes it to
 * assess, which picks the verdict and its reasons. HiveMiteEvidence supplies the mite part, and
 * rollUpByYard sums finished rows by yard. Where two records share an instant, the one already
 * held usually stays, because earlier is a strict comparison.
 */
#include "data/services/apiary/public/winter_readiness.h"
#include "data/services/apiary/public/inspection_frames.h"

#include "data/helpers/property_time_zone.h"
#include "data/services/apiary/apiary_season.h"
#include "data/services/apiary/public/feed_rollup.h"
#include "data/services/apiary/public/hive_equipment.h"
#include "data/services/apiary/public/mite_threshold.h"
#include "data/services/apiary/readiness_order.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <cstdlib>

namespace vd {

namespace {

// What the records say about one hive. clusterFrames means something only once clusterAt is set,
// and pulled says that honey was taken after the held count. The fed pointers point into the
// events of the inputs, so those events must stay in place until rows has run.
struct WinterGathered {
    std::optional<HoneyCount> honey{};
    std::optional<QDateTime> clusterAt{};
    int clusterFrames = 0;
    bool pulled = false;
    std::vector<const HiveEvent*> fed{};
};

// The bands are searched from the top, so they must stay in descending order of latitude. The last
// one starts at -1 so that it also takes in the equator, whose absolute latitude is 0.
struct TargetBand {
    double fromLatitude;
    int frame, box, bar;
};

// Pounds of stores to go into winter with, by absolute latitude and counting unit.
constexpr std::array<TargetBand, 3> kWinterTargetBands{{
    {42, 85, 45, 50},
    {36, 60, 35, 40},
    {-1, 40, 30, 30},
}};

// With no count held, any time is later. A time equal to the held count is not, so feed given at
// the very instant of a count is left out.
bool laterThan(const QDateTime& at, const std::optional<HoneyCount>& held) {
    return !held || WinterReadiness::earlier(held->at, at);
}

} // namespace

// Any text in the per-box field that is not blank marks the honey count as made box by box; the
// text is not parsed here.
InspectionCounts::InspectionCounts(const HiveInspection& row)
    : hiveId(row.hiveId)
    , inspectedAt(row.inspectedAt)
    , varroaCount(row.varroaCount)
    , varroaSampleBees(row.varroaSampleBees)
    , framesOfBees(row.framesOfBees)
    , framesOfHoney(row.framesOfHoney)
    , framesOfHoneyExact(row.framesOfHoneyExact)
    , byBox(!row.perBoxJson.value_or(QString()).trimmed().isEmpty()) {}

// The two iterators select the vector's range constructor, which converts each row through the
// constructor above.
std::vector<InspectionCounts> InspectionCounts::of(const std::vector<HiveInspection>& rows) {
    return {rows.begin(), rows.end()};
}

// Reduces all records to the newest mite count and the newest treatment of each hive. The
// treatments have to be read before the events, because otherKinds decides which "treated" events
// count.
HiveMiteEvidence::HiveMiteEvidence(const std::vector<InspectionCounts>& inspections,
                                   const std::vector<HiveEvent>& events,
                                   const std::vector<Treatment>& treatments,
                                   const QSet<QString>& varroaTypeIds, std::optional<double> latitude)
    : m_latitude(latitude) {
    const auto count = [this](const QString& hiveId, const QDateTime& at, int value,
                              std::optional<std::int64_t> sampleBees) {
        Latest& l = m_byHive[hiveId];
        // Only a strictly later count replaces the held one. Inspections are fed in before events,
        // so at the same instant the inspection's count stays, along with its sample size, which a
        // miteCount event does not have.
        if (!l.countAt || WinterReadiness::earlier(*l.countAt, at)) {
            l.countAt = at;
            l.count = value;
            l.sampleBees = sampleBees;
        }
    };
    const auto treated = [this](const QString& hiveId, const QDateTime& at) {
        Latest& l = m_byHive[hiveId];
        if (!l.treatedAt || WinterReadiness::earlier(*l.treatedAt, at))
            l.treatedAt = at;
    };
    // The instants of each hive's treatments of other kinds: a "treated" event at one of them was
    // that treatment.
    QSet<QPair<QString, qint64>> otherKinds;
    // A treatment of a varroa type counts as a mite treatment. One of another kind is only
    // remembered by hive and second, so that its matching event is not taken for a mite treatment
    // below.
    for (const Treatment& t : treatments) {
        if (t.targetType != EntityType::hive)
            continue;
        if (varroaTypeIds.contains(t.treatmentTypeId))
            treated(t.targetId, t.appliedAt);
        else
            otherKinds.insert({t.targetId, t.appliedAt.toSecsSinceEpoch()});
    }
    for (const InspectionCounts& i : inspections)
        if (i.varroaCount)
            count(i.hiveId, i.inspectedAt, static_cast<int>(*i.varroaCount), i.varroaSampleBees);
    for (const HiveEvent& e : events) {
        if (e.eventType == HiveEventType::miteCount && e.value)
            count(e.hiveId, e.occurredAt, static_cast<int>(std::round(*e.value)), std::nullopt);
        else if (e.eventType == HiveEventType::treatedManual &&
                 !otherKinds.contains({e.hiveId, e.occurredAt.toSecsSinceEpoch()}))
            treated(e.hiveId, e.occurredAt);
    }
}

// The threshold is judged for the date of the count in the property's time zone, not for today. A
// hive without a count is never over.
bool HiveMiteEvidence::over(const Latest& latest, int threshold, std::optional<double> latitude) {
    return latest.countAt && MiteThreshold::over(latest.count, latest.sampleBees, threshold,
                                                 asPropertyTime(*latest.countAt).date(), latitude);
}

bool HiveMiteEvidence::untreatedOver(const QString& hiveId, int threshold) const {
    const auto it = m_byHive.constFind(hiveId);
    if (it == m_byHive.constEnd() || !over(*it, threshold, m_latitude))
        return false;
    // A treatment clears the hive only if it is not earlier than the count. Treated on 5 August
    // and over the threshold on 10 August is still untreated; treated on 12 August is not.
    return !it->treatedAt || WinterReadiness::earlier(*it->treatedAt, *it->countAt);
}

bool HiveMiteEvidence::latestOver(const QString& hiveId, int threshold) const {
    return latestOver(hiveId, threshold, m_latitude);
}

// Ignores treatments, unlike untreatedOver, and lets the caller judge by another latitude than the
// one given at construction.
bool HiveMiteEvidence::latestOver(const QString& hiveId, int threshold,
                                  std::optional<double> latitude) const {
    const auto it = m_byHive.constFind(hiveId);
    return it != m_byHive.constEnd() && over(*it, threshold, latitude);
}

bool WinterReadiness::inSeason(const QDateTime& now, std::optional<double> latitude) {
    return ApiarySeason::inWinterReadinessSeason(asPropertyTime(now).date(), latitude);
}

bool WinterReadiness::inFallStoresWindow(const QDateTime& now, std::optional<double> latitude) {
    return ApiarySeason::inFallStoresWindow(asPropertyTime(now).date(), latitude);
}

// The season decides first. An unknown hasWinter shows the line; only an explicit false hides it.
bool WinterReadiness::showWinterStoresLine(const QDateTime& now, std::optional<double> latitude,
                                           std::optional<bool> hasWinter) {
    if (!inSeason(now, latitude) && !inFallStoresWindow(now, latitude))
        return false;
    return hasWinter.value_or(true);
}

// A month missing from the normals adds nothing, so its absence looks the same as a month with no
// flyable days.
int WinterReadiness::flyableAcross(const FlyableNormals& normals, std::initializer_list<int> months) {
    int sum = 0;
    for (int m : months)
        if (const auto it = normals.find(m); it != normals.end())
            sum += it->second;
    return sum;
}

namespace {

// The three months come from coreWinterMonths, which is given the latitude, so no caller needs to
// know which months they are.
int winterFlyable(const FlyableNormals& normals, std::optional<double> latitude) {
    const auto months = ApiarySeason::coreWinterMonths(latitude);
    return WinterReadiness::flyableAcross(normals, {months[0], months[1], months[2]});
}

} // namespace

// Without normals a winter is assumed, so a place with no weather data keeps its readiness checks.
bool WinterReadiness::hasOverwinteringSeason(const FlyableNormals& normals, std::optional<double> latitude) {
    return normals.empty() || winterFlyable(normals, latitude) < kNoWinterFlyableDays;
}

// Normals of 12, 8 and 6 days add up to 26 and give a mild winter; a sum of 10 to 24 is average
// and 9 is hard. With no normals at all the winter counts as average, not as one of 0 days.
WinterSeverity WinterReadiness::severityFromFlyable(const FlyableNormals& normals,
                                                    std::optional<double> latitude) {
    if (normals.empty())
        return WinterSeverity::average;
    const int days = winterFlyable(normals, latitude);
    if (days >= 25)
        return WinterSeverity::mild;
    return days < 10 ? WinterSeverity::hard : WinterSeverity::average;
}

double WinterReadiness::severityFactor(WinterSeverity severity) {
    switch (severity) {
    case WinterSeverity::mild:
        return 0.9;
    case WinterSeverity::hard:
        return 1.15;
    case WinterSeverity::average:
        break;
    }
    return 1.0;
}

// Southern latitudes use the same bands through the absolute value: -43 falls in the first band
// and gives 85 for frames, 45 for boxes or 50 for bars. A latitude of exactly 42 belongs to that
// band too. An unknown latitude gives no target, and targetLb then uses its default.
std::optional<int> WinterReadiness::baseTargetLb(std::optional<double> latitude, EquipmentUnit unit) {
    if (!latitude)
        return std::nullopt;
    const double absolute = std::abs(*latitude);
    for (const TargetBand& band : kWinterTargetBands) {
        if (absolute < band.fromLatitude)
            continue;
        switch (unit) {
        case EquipmentUnit::box:
            return band.box;
        case EquipmentUnit::bar:
            return band.bar;
        case EquipmentUnit::frame:
            return band.frame;
        }
    }
    return std::nullopt;
}

// Rounded to whole pounds after the factor: 85 in a hard winter is 97.75 and becomes 98, and 60 in
// a mild one becomes 54.
int WinterReadiness::targetLb(std::optional<int> baseTargetLb, WinterSeverity severity) {
    return static_cast<int>(
        std::round(baseTargetLb.value_or(kDefaultBaseTargetLb) * severityFactor(severity)));
}

// When both are local times, different calendar dates settle the order without working out the
// instants. The full comparison is left for equal dates and for other time specs.
bool WinterReadiness::earlier(const QDateTime& a, const QDateTime& b) {
    if (a.timeSpec() == Qt::LocalTime && b.timeSpec() == Qt::LocalTime) {
        const QDate da = a.date(), db = b.date();
        if (da != db)
            return da < db;
    }
    return a < b;
}

// The worst verdict has the lowest number. needsCheck stands ahead of ready, since a hive that
// could not be judged still wants attention.
int WinterReadiness::rank(WinterReadinessVerdict verdict) {
    switch (verdict) {
    case WinterReadinessVerdict::atRisk:
        return 0;
    case WinterReadinessVerdict::short_:
        return 1;
    case WinterReadinessVerdict::needsCheck:
        return 2;
    case WinterReadinessVerdict::ready:
        break;
    }
    return 3;
}

// Two early exits give needsCheck when the stores cannot be judged: honey was pulled after the
// last count, or there is neither a count nor any feed. Otherwise the verdict comes from the ratio
// of stores to target, together with cluster, mites and wind.
HiveWinterReadiness WinterReadiness::assess(const WinterEvidence& e) {
    using F = WinterReadinessFactor;
    HiveWinterReadiness out{.hiveId = e.hiveId,
                            .name = e.name,
                            .targetLb = targetLb(e.baseTargetLb, e.severity),
                            .defaultTarget = !e.baseTargetLb,
                            .severity = e.severity,
                            .stores = e.stores};
    if (e.pulledSinceCount) {
        out.verdict = WinterReadinessVerdict::needsCheck;
        out.factors = {F::pulledSinceLastCount};
        return out;
    }
    // A count of 0 frames is still a count and goes on to be judged. Feed alone is enough as well.
    if (!e.stores.honeyFrames && !(e.stores.fedLb > 0)) {
        out.verdict = WinterReadinessVerdict::needsCheck;
        out.factors = {F::noStoresData};
        return out;
    }
    // A target of 0 counts as met, which avoids dividing by zero.
    const double ratio = out.targetLb == 0 ? 1.0 : e.stores.totalLb() / out.targetLb;
    const bool framed = e.stores.unit == EquipmentUnit::frame;
    // Cluster size is judged only for hives counted in frames: 0 to 3 is weak, 4 or 5 is light.
    // Box and bar hives are judged without it.
    const bool weak = framed && e.clusterFrames && *e.clusterFrames <= 3;
    const bool light = framed && e.clusterFrames && (*e.clusterFrames == 4 || *e.clusterFrames == 5);
    const bool exposed = e.windExposure == WindExposure::exposed;
    // With a target of 60, stores of 30 give 0.5 and atRisk, 50 give 0.83 and short_, and 57 give
    // 0.95, which is ready unless the hive is exposed, light or has untreated mites. A light
    // cluster and mites are each short_ alone, but atRisk together.
    if (ratio < 0.6 || weak || (light && e.mitesUntreated))
        out.verdict = WinterReadinessVerdict::atRisk;
    else if (ratio < 0.9 || light || e.mitesUntreated || (exposed && ratio < 1.0))
        out.verdict = WinterReadinessVerdict::short_;
    else
        out.verdict = WinterReadinessVerdict::ready;

    // The tests mirror those of the verdict, so every verdict here has at least one reason; a new
    // condition above needs one here as well. The order sets the priority, as only the first two
    // are kept: with low stores, a weak cluster and mites, the mites are dropped.
    if (out.verdict != WinterReadinessVerdict::ready) {
        std::vector<F> reasons;
        if (ratio < 0.6)
            reasons.push_back(F::lowStores);
        else if (ratio < 0.9)
            reasons.push_back(F::belowGuideline);
        if (weak)
            reasons.push_back(F::weakCluster);
        else if (light)
            reasons.push_back(F::lightCluster);
        if (e.mitesUntreated)
            reasons.push_back(F::mites);
        if (exposed && ratio < 1.0)
            reasons.push_back(F::windExposed);
        if (reasons.size() > 2)
            reasons.resize(2);
        out.factors = std::move(reasons);
    }
    // The notes tell how rough the data is and leave the verdict alone, so a ready hive can have
    // them too.
    if (framed && !e.clusterFrames)
        out.dataNotes.push_back(F::noClusterCount);
    if (e.stores.honeyFrames && !e.stores.byBox)
        out.dataNotes.push_back(e.stores.hasEquipment ? F::equipmentRough : F::noFrameSizes);
    return out;
}

std::vector<HiveWinterReadiness> WinterReadiness::buildRows(const WinterReadinessInputs& in) {
    return WinterReadinessGathering(in).rows(in);
}

// What a hive's verdict takes besides its harvests and feedings.
struct WinterJudged {
    QString name;
    std::optional<int> baseTargetLb;
    bool mitesUntreated = false;
    HiveEquipment equipment;
};

// Carried from the constructor to rows. slotOf and judged run parallel to in.hives, so rows has to
// be given the same hives in the same order; hives holds one entry per id even if an id is listed
// twice.
struct WinterReadinessGathering::Gathered {
    // One entry a hive id; `slotOf` gives each of in.hives its entry.
    QHash<QString, std::size_t> slots;
    std::vector<WinterGathered> hives;
    std::vector<std::size_t> slotOf;
    // In in.hives' order.
    std::vector<WinterJudged> judged;
    ReadinessNames names;
    // One spec on both sides makes most comparisons cheap.
    ReadinessBound opens;
};

WinterReadinessGathering::WinterReadinessGathering(const WinterReadinessInputs& in)
    : m_gathered(std::make_unique<Gathered>(Gathered{
          {}, {}, {}, {}, {}, ReadinessBound(ApiarySeason::countWindowStart(in.now, in.latitude))})) {
    Gathered& g = *m_gathered;
    const ReadinessBound& opens = g.opens;
    const std::size_t count = in.hives.size();
    g.slots.reserve(static_cast<qsizetype>(count));
    g.hives.reserve(count);
    g.slotOf.reserve(count);
    for (const Hive& h : in.hives) {
        auto slot = g.slots.constFind(h.id);
        if (slot == g.slots.constEnd()) {
            // The size before emplace_back is the index of the new entry, so these two lines must
            // stay in this order.
            slot = g.slots.insert(h.id, g.hives.size());
            g.hives.emplace_back();
        }
        g.slotOf.push_back(*slot);
    }
    // The pointers it returns stay valid because g.hives does not grow after the loop above.
    const auto find = [&g](const QString& hiveId) -> WinterGathered* {
        const auto slot = g.slots.constFind(hiveId);
        return slot == g.slots.constEnd() ? nullptr : &g.hives[*slot];
    };
    for (const InspectionCounts& i : in.inspections) {
        // Counts from before the window opened do not describe this winter's stores or cluster.
        // The mite evidence below has no such limit and reads all inspections.
        if (WinterReadiness::earlier(i.inspectedAt, opens.like(i.inspectedAt)))
            continue;
        WinterGathered* it = find(i.hiveId);
        if (!it)
            continue;
        // The cluster and the honey are tracked apart, so the newest cluster may come from one
        // inspection and the newest honey from another that counted no bees.
        if (i.framesOfBees && (!it->clusterAt || WinterReadiness::earlier(*it->clusterAt, i.inspectedAt))) {
            it->clusterAt = i.inspectedAt;
            it->clusterFrames = static_cast<int>(*i.framesOfBees);
        }
        if (i.framesOfHoney && laterThan(i.inspectedAt, it->honey))
            it->honey =
                HoneyCount{i.inspectedAt, i.byBox,
                           InspectionFrames::value(i.framesOfHoneyExact, i.framesOfHoney).value_or(0)};
    }
    // The feedings are only listed here: which count is the newest is known once the harvests are in.
    for (const HiveEvent& e : in.events)
        if (e.eventType == HiveEventType::fed)
            if (WinterGathered* it = find(e.hiveId))
                it->fed.push_back(&e);

    // Each hive's name, target, mites and equipment owe nothing to its harvests: they are worked
    // out now, while those may still be read.
    std::optional<HiveMiteEvidence> own;
    // Evidence the inputs already hold is used as it is; otherwise it is built here and needed
    // only until the constructor ends.
    if (!in.mites)
        own.emplace(in.inspections, in.events, in.treatments, in.varroaTreatmentTypeIds, in.latitude);
    const HiveMiteEvidence& mites = in.mites ? *in.mites : *own;
    g.judged.reserve(count);
    g.names.lowered.reserve(count);
    for (const Hive& hive : in.hives) {
        WinterJudged judged{.name = in.names.value(hive.id, hive.name),
                            .baseTargetLb = std::nullopt,
                            .mitesUntreated = mites.untreatedOver(hive.id, in.miteThreshold),
                            .equipment = HiveEquipment::parse(hive.equipmentJson)};
        judged.baseTargetLb = WinterReadiness::baseTargetLb(in.latitude, judged.equipment.unit);
        g.names.add(judged.name);
        g.judged.push_back(std::move(judged));
    }
}

// Defined here because unique_ptr needs the complete Gathered type to destroy it.
WinterReadinessGathering::~WinterReadinessGathering() = default;

// Finishes the gathered entries with the harvests and then judges each hive. The entries are
// changed in place, so a second call would start from the counts and pulled flags of the first.
std::vector<HiveWinterReadiness> WinterReadinessGathering::rows(const WinterReadinessInputs& in) {
    using W = WinterReadiness;
    Gathered& gathered = *m_gathered;
    const ReadinessBound& opens = gathered.opens;
    for (const HoneyHarvest& h : in.harvests) {
        if (!h.hiveId || W::earlier(h.harvestedAt, opens.like(h.harvestedAt)))
            continue;
        const auto slot = gathered.slots.constFind(*h.hiveId);
        if (slot == gathered.slots.constEnd())
            continue;
        WinterGathered& it = gathered.hives[*slot];
        // A harvest no later than the held count tells nothing new, because that count already
        // shows what it left.
        if (!laterThan(h.harvestedAt, it.honey))
            continue;
        // Frames left behind are a fresh count and clear the pulled flag. A harvest that only says
        // frames were taken makes the held count stale, which assess turns into needsCheck. One
        // that says neither changes nothing.
        if (h.framesLeftBehind) {
            it.honey = HoneyCount{h.harvestedAt, false, static_cast<double>(*h.framesLeftBehind)};
            it.pulled = false;
        } else if (h.framesPulled || h.clearedAllSurplus.value_or(false)) {
            it.pulled = true;
        }
    }
    // This winter's feedings: from its first moment to the next winter's.
    const QDate winterStart = ApiarySeason::winterStartFor(asPropertyTime(in.now).date(), in.latitude);
    const ReadinessBound fedFrom(propertyDateTime(winterStart, QTime(0, 0)));
    const ReadinessBound fedUntil(propertyDateTime(winterStart.addYears(1), QTime(0, 0)));

    std::vector<HiveWinterReadiness> rows;
    Q_ASSERT(in.hives.size() == gathered.judged.size());
    rows.reserve(in.hives.size());
    for (std::size_t i = 0; i < gathered.judged.size(); ++i) {
        const Hive& hive = in.hives[i];
        const WinterJudged& judged = gathered.judged[i];
        const WinterGathered& g = gathered.hives[gathered.slotOf[i]];
        // Feed given before the frames were counted is already in those frames.
        FeedRollup fed;
        // Judged only now because a harvest may have moved the newest count. With a count on 1
        // October, feed of 20 September is left out and feed of 5 October is added; with no count,
        // all of this winter's feed is.
        for (const HiveEvent* e : g.fed)
            if (!W::earlier(e->occurredAt, fedFrom.like(e->occurredAt)) &&
                W::earlier(e->occurredAt, fedUntil.like(e->occurredAt)) && laterThan(e->occurredAt, g.honey))
                fed.add(*e);
        WinterEvidence evidence{.hiveId = hive.id,
                                .name = judged.name,
                                .baseTargetLb = judged.baseTargetLb,
                                .mitesUntreated = judged.mitesUntreated,
                                .pulledSinceCount = g.pulled,
                                .severity = in.severity,
                                .stores = WinterStores::of(judged.equipment, g.honey, fed.sugarEquivalentLb),
                                .windExposure = hive.windExposure};
        // Left unset when no cluster was counted, since the default of 0 would be judged a weak
        // cluster.
        if (g.clusterAt)
            evidence.clusterFrames = g.clusterFrames;
        rows.push_back(W::assess(evidence));
    }
    sortWorstFirst(rows, gathered.names);
    return rows;
}

// Hives without a yard are left out. The index holds positions in out rather than pointers,
// because push_back may move the entries.
std::vector<WinterReadinessYardSummary>
WinterReadiness::rollUpByYard(const std::vector<HiveWinterReadiness>& rows,
                              const QHash<QString, QString>& yards) {
    std::vector<WinterReadinessYardSummary> out;
    QHash<QString, std::size_t> index;
    for (const HiveWinterReadiness& row : rows) {
        const QString yard = yards.value(row.hiveId);
        if (yard.isEmpty())
            continue;
        auto it = index.find(yard);
        if (it == index.end()) {
            it = index.insert(yard, out.size());
            out.push_back({.yard = yard});
        }
        WinterReadinessYardSummary& s = out[*it];
        switch (row.verdict) {
        case WinterReadinessVerdict::atRisk:
            ++s.atRisk;
            break;
        case WinterReadinessVerdict::short_:
            ++s.short_;
            break;
        case WinterReadinessVerdict::ready:
            ++s.ready;
            break;
        case WinterReadinessVerdict::needsCheck:
            ++s.needsCheck;
            break;
        }
    }
    // At-risk hives outweigh short ones: a yard with two at risk and none short comes before one
    // with one at risk and five short. Names are compared without case, and those equal even then
    // keep their first-seen order.
    std::stable_sort(out.begin(), out.end(),
                     [](const WinterReadinessYardSummary& a, const WinterReadinessYardSummary& b) {
                         if (a.atRisk != b.atRisk)
                             return a.atRisk > b.atRisk;
                         if (a.short_ != b.short_)
                             return a.short_ > b.short_;
                         return a.yard.toLower() < b.yard.toLower();
                     });
    return out;
}

} // namespace vd
