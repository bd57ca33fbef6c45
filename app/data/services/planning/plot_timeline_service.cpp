/*
 * Projects when occupied plots come free and when planned crops can go into the ground. For plots
 * it reads the place's growing plots and the active plantings, dates each planting from lifecycle
 * rules, else days to maturity, else the first fall frost, and groups the results per plot. For
 * planned crops it turns frost-relative rules into a date window per crop, or lists the crop as
 * unscheduled. Both paths resolve the place first and compare dates with today in the property's
 * time zone.
 */
#include "data/services/planning/plot_timeline_service.h"

#include "data/db/garden_database.h"
#include "data/helpers/property_time_zone.h"
#include "data/services/planning/planning_place.h"
#include "data/services/planning/planning_rules.h"
#include "data/services/succession/succession_service.h"
#include "platform/clock.h"

#include <array>
#include <map>

namespace vd {

namespace {

constexpr std::array<const char16_t*, 7> kContinuousHarvest{u"tomato", u"pepper",   u"eggplant", u"cucumber",
                                                            u"squash", u"zucchini", u"basil"};

constexpr std::array<const char16_t*, 17> kBoltingProne{
    u"parsley",        u"hamburg parsley", u"fennel",    u"cilantro",     u"dill",
    u"lettuce",        u"arugula",         u"spinach",   u"asian greens", u"bok choy / asian greens",
    u"mustard greens", u"mesclun",         u"salad mix", u"radish",       u"turnip",
    u"beet",           u"broccoli"};

template <std::size_t N>
bool nameContainsAny(const QString& cropName, const std::array<const char16_t*, N>& keys) {
    // Keys match anywhere in the trimmed, lower-case name, so "Cherry Tomato" matches `tomato`.
    // Keys must therefore be lower case, and a short key also matches longer words that contain
    // it.
    const QString name = cropName.trimmed().toLower();
    for (const char16_t* key : keys)
        if (name.contains(QString::fromUtf16(key)))
            return true;
    return false;
}

// What the projection reads of one planting linked to a plot.
struct Occupancy {
    QString zoneId{};
    QString cropName{};
    QDateTime startedDate{};
    // Unset when no transplant date is stored; the start date is used instead.
    std::optional<QDateTime> transplantedDate{};
    std::optional<std::int64_t> daysToMaturity{};
    std::optional<std::int64_t> daysToMaturityMax{};
    std::optional<bool> frostHardy{};
    std::optional<QString> careTemplateId{};
};

std::optional<std::int64_t> optionalInt(const ResultRow& row, const QString& column) {
    // A NULL column becomes an empty optional, so it can't be confused with a stored zero.
    const SqlValue v = row.value(column);
    return isNull(v) ? std::nullopt : std::optional<std::int64_t>(row.integer(column));
}

std::optional<QString> optionalTimelineText(const ResultRow& row, const QString& column) {
    const SqlValue v = row.value(column);
    return isNull(v) ? std::nullopt : std::optional<QString>(row.text(column));
}

const std::vector<PlanningRule>& rulesOf(const PlanningRulesByTemplate& rules,
                                         const std::optional<QString>& templateId) {
    // The result refers to this shared empty list or into `rules`, so nothing is copied and
    // `rules` must outlive it.
    static const std::vector<PlanningRule> none;
    if (!templateId)
        return none;
    const auto it = rules.find(*templateId);
    return it == rules.end() ? none : it->second;
}

// Calendar days, so a clock change never moves the day.
std::optional<QDateTime> catalogueFreeDate(const Occupancy& o, const std::vector<PlanningRule>& rules) {
    const QDateTime transplantedOrStarted = o.transplantedDate.value_or(o.startedDate);
    // A close rule wins over the maturity figures. Started 1 May, transplanted 20 May, latest
    // offset 90 days: a rule counted from transplanting gives 18 August, one with another
    // reference 30 July.
    if (const PlanningRule* close = firstRuleWithAction(rules, LifecycleAction::harvestWindowClose)) {
        const QDateTime anchor =
            close->reference == LifecycleReference::transplantDate ? transplantedOrStarted : o.startedDate;
        return anchor.addDays(close->offsetMaxDays);
    }
    // Days to maturity mark the first harvest of these crops, not the last, so they get no date
    // here and may fall to the frost estimate. A close rule above still dates them.
    if (isContinuousHarvestCrop(o.cropName))
        return std::nullopt;
    // The upper figure counts where there is one: 60 and 75 days from 1 May give 15 July.
    const std::optional<std::int64_t> days = o.daysToMaturityMax ? o.daysToMaturityMax : o.daysToMaturity;
    if (!days)
        return std::nullopt;
    // The open rule lends its reference, not its offset: it decides whether maturity days count
    // from transplanting or from the start. Without such a rule they count from the start.
    const PlanningRule* open = firstRuleWithAction(rules, LifecycleAction::harvestWindowOpen);
    const QDateTime anchor =
        open && open->reference == LifecycleReference::transplantDate ? transplantedOrStarted : o.startedDate;
    return anchor.addDays(*days);
}

} // namespace

bool isContinuousHarvestCrop(const QString& cropName) {
    return nameContainsAny(cropName, kContinuousHarvest);
}

bool isBoltingProneCrop(const QString& cropName) {
    return nameContainsAny(cropName, kBoltingProne);
}

const QSet<QString>& PlotTimelineService::projectionTables() {
    static const QSet<QString> tables{QStringLiteral("zones"),      QStringLiteral("planting_zones"),
                                      QStringLiteral("plantings"),  QStringLiteral("varieties"),
                                      QStringLiteral("crops"),      QStringLiteral("lifecycle_rules"),
                                      QStringLiteral("properties"), QStringLiteral("kv_cache")};
    return tables;
}

PlotTimelineService::PlotTimelineService(GardenDatabase& db)
    : m_db(db)
    , m_ownFrost(std::make_unique<ClimateFrostDateSource>())
    , m_frost(*m_ownFrost) {}

PlotTimelineService::PlotTimelineService(GardenDatabase& db, const FrostDateSource& frostDates)
    : m_db(db)
    , m_frost(frostDates) {}

std::vector<PlotTimelineEntry> PlotTimelineService::projectPlots(const std::optional<QString>& placeId) {
    const std::optional<QString> place = PlanningPlace::resolve(m_db, placeId);
    QString where = QStringLiteral("kind IN (?, ?, ?, ?)");
    SqlValues binds{enumName(ZoneKind::bed), enumName(ZoneKind::row), enumName(ZoneKind::field),
                    enumName(ZoneKind::other)};
    // The place filter extends both `where` and `binds`, so the four kinds must already be bound
    // in placeholder order.
    PlanningPlace::addOwned(where, binds, QStringLiteral("property_id"), place);
    std::vector<QString> plotIds{};
    for (const auto& row : m_db.select(QStringLiteral("SELECT id FROM zones WHERE ") + where +
                                           QStringLiteral(" ORDER BY rowid"),
                                       binds))
        plotIds.push_back(row.text(QStringLiteral("id")));
    if (plotIds.empty())
        return {};

    std::vector<Occupancy> occupancies{};
    // Reads active plantings of all places; those in other plots drop out at the end, when the
    // result is picked by `plotIds`. A planting linked to two plots gives two rows and so occupies
    // both. A variety's own care template goes before the crop's default.
    for (const auto& row : m_db.select(
             QStringLiteral("SELECT pz.zone_id AS zone_id, c.name AS crop_name, p.started_date AS started, "
                            "p.transplanted_date AS transplanted, v.days_to_maturity AS dtm, "
                            "v.days_to_maturity_max AS dtm_max, v.frost_hardy AS frost_hardy, "
                            "COALESCE(v.care_overrides_id, c.default_care_template_id) AS template_id "
                            "FROM planting_zones AS pz INNER JOIN plantings AS p ON p.id = pz.planting_id "
                            "INNER JOIN varieties AS v ON v.id = p.variety_id "
                            "INNER JOIN crops AS c ON c.id = v.crop_id WHERE p.status = ? ORDER BY pz.rowid"),
             {enumName(PlantingStatus::active)})) {
        Occupancy o{.zoneId = row.text(QStringLiteral("zone_id")),
                    .cropName = row.text(QStringLiteral("crop_name")),
                    .startedDate = QDateTime::fromSecsSinceEpoch(row.integer(QStringLiteral("started"))),
                    .daysToMaturity = optionalInt(row, QStringLiteral("dtm")),
                    .daysToMaturityMax = optionalInt(row, QStringLiteral("dtm_max")),
                    .careTemplateId = optionalTimelineText(row, QStringLiteral("template_id"))};
        if (const auto t = optionalInt(row, QStringLiteral("transplanted")))
            o.transplantedDate = QDateTime::fromSecsSinceEpoch(*t);
        if (const auto hardy = optionalInt(row, QStringLiteral("frost_hardy")))
            o.frostHardy = *hardy != 0;
        occupancies.push_back(std::move(o));
    }

    const QDateTime now = Clock::now();
    const QDate today = asPropertyTime(now).date();
    auto frost = PlanningPlace::frostDates(m_db, m_frost, place);
    // A year or more between the frosts means a frost-free climate: no frost fallback there.
    if (frost && frost->lastSpringFrost.daysTo(frost->firstFallFrost) >= 360)
        frost.reset();
    const PlanningRulesByTemplate rules = loadPlanningRules(m_db);
    const bool hot = SuccessionRuleHelpers::sustainedHeatNow(m_db, propertyDateTime(today, QTime(0, 0)));

    std::map<QString, std::vector<PlotOccupant>> byPlot;
    for (const Occupancy& o : occupancies) {
        PlotOccupant occupant{.cropName = o.cropName};
        occupant.estimatedFreeDate = catalogueFreeDate(o, rulesOf(rules, o.careTemplateId));
        // The frost fallback needs a variety recorded as not hardy. Unknown hardiness is an empty
        // optional, which does not equal false, so the date stays empty.
        if (!occupant.estimatedFreeDate && o.frostHardy == false && frost) {
            QDate fall = frost->firstFallFrost;
            // A fall frost already past moves on a year: 15 October 2024 seen on 1 November 2024
            // becomes 15 October 2025. A frost due today stays.
            if (fall < today)
                fall = fall.addYears(1);
            occupant.estimatedFreeDate = propertyDateTime(fall, QTime(0, 0));
            occupant.frostEstimate = true;
        }
        occupant.heatStressed = hot && isBoltingProneCrop(o.cropName);
        byPlot[o.zoneId].push_back(std::move(occupant));
    }

    std::vector<PlotTimelineEntry> out{};
    // Walking `plotIds` gives the query's plot order rather than the map's key order, and skips
    // plots with no active planting. Occupants are moved out, so `byPlot` is spent afterwards.
    for (const QString& id : plotIds)
        if (const auto it = byPlot.find(id); it != byPlot.end())
            out.push_back(PlotTimelineEntry{id, std::move(it->second)});
    return out;
}

bool PlotTimelineService::isGrowingPlotKind(ZoneKind kind) {
    // Must name the same four kinds as the query in `projectPlots`; otherwise the board could show
    // a plot without its entry, or hold an entry for a plot it doesn't show.
    return kind == ZoneKind::bed || kind == ZoneKind::row || kind == ZoneKind::field ||
           kind == ZoneKind::other;
}

std::vector<PlannedCropWindow>
PlotTimelineService::projectPlannedWindows(const std::optional<QDateTime>& now,
                                           const std::optional<QString>& placeId) {
    return projectPlannedCrops(now, placeId).windows;
}

PlannedCrops PlotTimelineService::projectPlannedCrops(const std::optional<QDateTime>& now,
                                                      const std::optional<QString>& placeId) {
    const std::optional<QString> place = PlanningPlace::resolve(m_db, placeId);
    const auto frost = PlanningPlace::frostDates(m_db, m_frost, place);
    const QDate today = asPropertyTime(now.value_or(Clock::now())).date();

    // Active plantings count too while they still need a place. The outer parentheses keep the OR
    // together when the place condition is appended.
    QString where = QStringLiteral("(p.status = ? OR (p.status = ? AND p.needs_placement = 1))");
    SqlValues binds{enumName(PlantingStatus::planned), enumName(PlantingStatus::active)};
    PlanningPlace::addOwnedOrLegacy(where, binds, QStringLiteral("p.property_id"), place);
    const auto rows = m_db.select(
        QStringLiteral(
            "SELECT c.name AS crop_name, COALESCE(v.care_overrides_id, c.default_care_template_id) AS "
            "template_id FROM plantings AS p INNER JOIN varieties AS v ON v.id = p.variety_id "
            "INNER JOIN crops AS c ON c.id = v.crop_id WHERE ") +
            where + QStringLiteral(" ORDER BY p.rowid"),
        binds);
    const PlanningRulesByTemplate rules = loadPlanningRules(m_db);

    PlannedCrops out{};
    for (const auto& row : rows) {
        // Without frost dates no window can be dated; the crop still waits for a plot.
        if (!frost) {
            out.unscheduled.push_back(row.text(QStringLiteral("crop_name")));
            continue;
        }
        const auto& planting = rulesOf(rules, optionalTimelineText(row, QStringLiteral("template_id")));
        std::vector<const PlanningRule*> candidates{};
        // Transplant rules go first; sowing rules count when the crop has no transplant rule. The
        // choice falls before dates are checked, so transplant rules that have run out don't bring
        // the sowing rules in.
        for (const LifecycleAction action : {LifecycleAction::transplantOut, LifecycleAction::sowOutdoor}) {
            for (const auto& rule : planting)
                if (rule.action == action)
                    candidates.push_back(&rule);
            if (!candidates.empty())
                break;
        }
        std::optional<PlannedCropWindow> best{};
        for (const PlanningRule* rule : candidates) {
            // Stays invalid for a reference other than the two frosts, and the validity check
            // below then skips the rule.
            QDate anchor{};
            if (rule->reference == LifecycleReference::firstFrost)
                anchor = frost->firstFallFrost;
            else if (rule->reference == LifecycleReference::lastFrost)
                anchor = frost->lastSpringFrost;
            // A rule that ends before it starts gives no window.
            if (!anchor.isValid() || rule->offsetMinDays > rule->offsetMaxDays)
                continue;
            // With a first frost on 10 October and offsets of -70 to -56 days the window runs from
            // 1 to 15 August; on 15 August it already counts as over.
            const QDate end = anchor.addDays(rule->offsetMaxDays);
            if (end <= today)
                continue;
            // Of several windows not yet over, the one that ends first wins; on a tie the earlier
            // rule stays.
            if (!best || end < best->end)
                best = PlannedCropWindow{row.text(QStringLiteral("crop_name")),
                                         anchor.addDays(rule->offsetMinDays), end};
        }
        if (best)
            out.windows.push_back(*best);
        else
            out.unscheduled.push_back(row.text(QStringLiteral("crop_name")));
    }
    return out;
}

} // namespace vd
