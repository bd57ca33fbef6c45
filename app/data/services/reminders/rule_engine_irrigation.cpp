// The irrigation tweaks of each unit and the rain-fed deficit of the plants no system waters.
#include "data/db/garden_database.h"
#include "data/errors.h"
#include "data/helpers/property_time_zone.h"
#include "data/helpers/region_rules.h"
#include "data/helpers/units.h"
#include "data/repositories/crop_catalogue_maps.h"
#include "data/repositories/drought_sync_state_repository.h"
#include "data/repositories/planting_labels.h"
#include "data/repositories/weather_sample_repository.h"
#include "data/services/drought/public/drought_level.h"
#include "data/services/irrigation/crop_water_needs.h"
#include "data/services/irrigation/irrigation_advisor.h"
#include "data/services/irrigation/irrigation_pause_tracker.h"
#include "data/services/irrigation/property_watering.h"
#include "data/services/irrigation/public/irrigation_unit.h"
#include "data/services/notifications/notification_service.h"
#include "data/services/reminders/bundle_reminder_body.h"
#include "data/services/reminders/rainfed_deficit_plant.h"
#include "data/services/reminders/rule_engine.h"
#include "data/services/weather/public/ambient_daily_aggregate.h"
#include "data/sql_like.h"
#include "data/tables/drought_sync_state_table.h"
#include "data/tables/rule_templates_table.h"
#include "data/tables/weather_samples_table.h"
#include "l10n/app_localizations.h"
#include "platform/clock.h"

#include <QHash>
#include <algorithm>
#include <map>

namespace vd {

namespace {
constexpr std::chrono::seconds kWeeklyCooldown{604'800};
// A change of less than this share of the usual run is not worth a reminder.
constexpr double kTweakThreshold = 0.15;

const QString kTweakTemplate = QStringLiteral("Irrigation tweak");
const QString kTweakTrigger = QStringLiteral(R"({"kind": "irrigation"})");
const QString kTweakDescription = QStringLiteral(
    "Compares this week's evapotranspiration + rainfall to your usual schedule and flags when to run "
    "longer, shorter, or skip — per irrigation unit (whole property, each plot, each plant on its own "
    "drip).");
const QString kRainfedTemplate = QStringLiteral("Rainfed water alert");
const QString kRainfedTrigger = QStringLiteral(R"({"kind": "rainfed"})");
const QString kRainfedDescription = QStringLiteral(
    "Hand-watering nudges for plants outside your irrigation system, based on this week's "
    "evapotranspiration minus rainfall. Drought-tolerant plants get a higher threshold so you're not "
    "nagged about a tough native in a dry week.");
const QString kRainfedPrefix = QStringLiteral("rainfed-");

// The crops' coefficients and root depths of one unit, summed in the order of its plantings.
struct UnitCropSums {
    double kc = 0;
    double rootDepthFt = 0;
    int crops = 0;

    double meanKc() const { return crops == 0 ? 1.0 : kc / double(crops); }
    std::optional<double> meanRootDepth() const {
        return crops == 0 ? std::nullopt : std::optional<double>(rootDepthFt / double(crops));
    }
};
} // namespace

// Each unit's advice, worked out before anything is written.
struct RuleEngine::TweakPlan {
    struct UnitAdvice {
        IrrigationUnit unit;
        std::optional<IrrigationRecommendation> advice;
    };
    std::vector<UnitAdvice> advised;
    QString ruleTemplateId;
    bool severalUnits = false;
    QString defaultTime;
};

void RuleEngine::_evalIrrigationTweaks(const UserProfileData& profile, const QString& defaultTime,
                                       RuleEngineReport& report) {
    if (const auto plan = planIrrigationTweaks(profile, defaultTime))
        writeTogether([&] { writeIrrigationTweaks(*plan, report); });
}

std::shared_ptr<const RuleEngine::TweakPlan> RuleEngine::planIrrigationTweaks(const UserProfileData& profile,
                                                                              const QString& defaultTime) {
    if (!profile.latitude || !profile.longitude)
        return nullptr;
    const auto& property = activeProperty();
    if (!property)
        return nullptr;
    const std::vector<IrrigationZone>& zones = propertyIrrigationZones();
    const std::map<QString, Zone>& plots = propertyPlots();
    const std::vector<Planting>& plantings = activePlantings();
    const CropCatalogueMaps& maps = catalogue();

    const auto ownSetup = [](const Planting& planting) {
        return planting.irrigationType && *planting.irrigationType != IrrigationType::none;
    };
    // Counted first: a planting is a large row to move as the list grows.
    std::vector<LabelledPlanting> ownSetups;
    ownSetups.reserve(std::size_t(std::count_if(plantings.begin(), plantings.end(), ownSetup)));
    for (const Planting& planting : plantings)
        if (ownSetup(planting))
            ownSetups.push_back({plantingWaterLabel(planting, maps), planting});

    const auto units = enumerateIrrigationUnits(zones, ownSetups, *property, zoneMulchFactors(zones, plots));
    if (units.empty())
        return nullptr;

    const auto rule = _presetTemplate(kTweakTemplate, RuleKind::weatherCondition, kTweakTrigger,
                                      kTweakDescription, defaultTime);
    if (!rule || !rule->isEnabled)
        return nullptr;

    IrrigationAdvisor& advisor = irrigationAdvisor();
    // A unit to advise asks the place's normals; asked now, the wait passes while the rest is read.
    if (std::any_of(units.begin(), units.end(), [](const IrrigationUnit& unit) {
            const IrrigationConfig& config = unit.config;
            return config.irrigationType != IrrigationType::handWater && config.minutesPerRun >= 1 &&
                   config.isConfigured();
        }))
        try {
            advisor.askNormalsAhead(*profile.latitude, *profile.longitude);
        } catch (const SqliteError&) {
            throw;
        } catch (const std::exception&) {
            // The first unit's advice asks again, as it would have.
        }

    // Summed as they are met rather than each crop kept: a unit's means come out the same.
    // In UTC, the same instant: a planting's age is taken from it, and a local time works its
    // offset out again on every use.
    const QDateTime now = propertyNow().toUTC();
    // Each local start time turned into an age once: a local time works its offset out again on
    // every use, and a garden's plantings share a few start days.
    QHash<std::pair<qint64, int>, qint64> daysSince;
    const auto daysSinceStart = [&](const QDateTime& start) {
        if (start.timeSpec() != Qt::LocalTime)
            return start.secsTo(now) / 86'400;
        const std::pair<qint64, int> local{start.date().toJulianDay(), start.time().msecsSinceStartOfDay()};
        auto it = daysSince.constFind(local);
        if (it == daysSince.constEnd())
            it = daysSince.insert(local, start.secsTo(now) / 86'400); // truncated toward zero
        return *it;
    };
    QHash<QString, UnitCropSums> cropsByUnit;
    for (const Planting& planting : plantings) {
        const Crop* crop = plantingCrop(planting, maps);
        if (!crop)
            continue;
        const auto unitKey = unitKeyForPlanting(planting, plots);
        if (!unitKey)
            continue;
        UnitCropSums& sums = cropsByUnit[*unitKey];
        sums.kc += cropKc(*crop);
        const auto variety = maps.varieties.constFind(planting.varietyId);
        sums.rootDepthFt +=
            effectiveRootDepthFt(*crop, variety->daysToMaturity,
                                 daysSinceStart(planting.transplantedDate.value_or(planting.startedDate)));
        ++sums.crops;
    }

    const auto& aggregates = stationWeek();
    const auto droughtRow = DroughtSyncStateRepository(m_db).forProperty(m_activePropertyId);
    const DroughtLevel drought =
        DroughtLevelLabel::fromString(droughtRow ? droughtRow->droughtLevel : std::nullopt);
    const auto zone = usdaZoneForEngine(profile.hardinessZone, profile.latitude, profile.longitude);

    // The advice of every unit first: the first one may wait on the forecast service, which must
    // not happen while the writes hold the database.
    auto plan = std::make_shared<TweakPlan>();
    plan->ruleTemplateId = rule->id;
    plan->severalUnits = units.size() >= 2;
    plan->defaultTime = defaultTime;
    for (const IrrigationUnit& unit : units) {
        const IrrigationConfig& config = unit.config;
        if (config.irrigationType == IrrigationType::handWater || config.minutesPerRun < 1)
            continue;
        const QString unitKey = unit.key();
        const auto sums = cropsByUnit.constFind(unitKey);
        const double kc = sums == cropsByUnit.cend() ? 1.0 : sums->meanKc();
        const auto rootDepth = sums == cropsByUnit.cend() ? std::nullopt : sums->meanRootDepth();
        try {
            plan->advised.push_back(
                {unit, advisor.compute(aggregates, config, drought, zone, *profile.latitude,
                                       *profile.longitude, kc, rootDepth)});
        } catch (const SqliteError&) {
            throw;
        } catch (const std::exception&) {
            continue; // this unit's reminders stay as they are
        }
    }
    return plan;
}

void RuleEngine::writeIrrigationTweaks(const TweakPlan& plan, RuleEngineReport& report) {
    const QString week = _isoWeekKey();
    const qint64 afterThisWeek = endOfThisWeek();
    // The default time today, worked out once for every unit that is not waiting on rain.
    std::optional<QDateTime> atDefaultTime;
    for (const auto& [unit, advice] : plan.advised) {
        const IrrigationConfig& config = unit.config;
        const QString prefix = QStringLiteral("irrigation-tweak-") + unit.id + u'-';
        const QString key = prefix + week;
        _supersedeStaleDatedRemindersByPrefix(key, prefix, afterThisWeek);
        const bool worthIt = advice && (advice->rainComing ||
                                        std::abs(advice->recommendedMinutesPerRun - config.minutesPerRun) /
                                                double(config.minutesPerRun) >=
                                            kTweakThreshold - 1e-9);
        if (!worthIt) {
            _reconcileBundle(key, false);
            continue;
        }
        const QString title = plan.severalUnits ? texts().reminderBundleItemNote(unit.label, advice->headline)
                                                : advice->headline;
        if (_reconcileBundle(key, true, title, advice->detail))
            continue;
        if (!advice->rainComing && !atDefaultTime)
            atDefaultTime = _atTimeToday(plan.defaultTime);
        const QDateTime scheduled = advice->rainComing ? Clock::now().addSecs(30) : *atDefaultTime;
        _createReminderIfNew({.title = title,
                              .body = advice->detail,
                              .key = key,
                              .cooldown = kWeeklyCooldown,
                              .scheduledFor = scheduled,
                              .ruleTemplateId = plan.ruleTemplateId,
                              .targetType = unit.kind == IrrigationUnitKind::planting ? EntityType::planting
                                                                                      : EntityType::zone,
                              .targetId = unit.id},
                             report);
    }
}

// The plants short of water, worked out before anything is written.
struct RuleEngine::RainfedPlan {
    std::vector<RainfedDeficitPlant> plants;
    QString propertyId;
    QString ruleTemplateId;
    QString defaultTime;
};

void RuleEngine::_evalRainfedDeficit(const UserProfileData& profile, const QString& defaultTime,
                                     RuleEngineReport& report) {
    if (const auto plan = planRainfedDeficit(profile, defaultTime))
        writeTogether([&] { writeRainfedDeficit(*plan, report); });
}

std::shared_ptr<const RuleEngine::RainfedPlan> RuleEngine::planRainfedDeficit(const UserProfileData& profile,
                                                                              const QString& defaultTime) {
    const auto& property = activeProperty();
    if (!property)
        return nullptr;
    const PropertyWatering watering =
        PropertyWatering::of(*property, propertyPlots(), propertyIrrigationZones());
    auto plants = computeRainfedDeficitPlants(
        m_db, profile, irrigationAdvisor(),
        RainfedReads{
            .plantings = activePlantings(),
            .catalogue = catalogue(),
            .watering = watering,
            .stationWeek = [this]() -> const std::vector<AmbientDailyAggregate>& { return stationWeek(); }});
    const auto rule = _presetTemplate(kRainfedTemplate, RuleKind::weatherCondition, kRainfedTrigger,
                                      kRainfedDescription, defaultTime);
    if (!rule || !rule->isEnabled)
        return nullptr;
    return std::make_shared<RainfedPlan>(RainfedPlan{.plants = std::move(plants),
                                                     .propertyId = property->id,
                                                     .ruleTemplateId = rule->id,
                                                     .defaultTime = defaultTime});
}

void RuleEngine::writeRainfedDeficit(const RainfedPlan& plan, RuleEngineReport& report) {
    const std::vector<RainfedDeficitPlant>& plants = plan.plants;
    const QString& defaultTime = plan.defaultTime;
    const QString key = kRainfedPrefix + _isoWeekKey();
    _supersedeStaleDatedRemindersByPrefix(key, kRainfedPrefix);
    if (plants.empty()) {
        _reconcileBundle(key, false);
        return;
    }
    _dismissActiveIrrigationResumeReminders();

    const QString title = plants.size() == 1 ? texts().reminderRainfedTitleOne(plants.front().label)
                                             : texts().reminderRainfedTitleMany(int(plants.size()));
    const UnitSystem unitSystem = m_units;
    BundleBodyParts<RainfedDeficitPlant> parts{
        .shortFooter = texts().reminderRainfedShortFooter(),
        .longFooter = texts().reminderRainfedLongFooter(),
        .itemLine =
            [&](const RainfedDeficitPlant& p) {
                return texts().reminderRainfedItem(p.label, formatPrecipIn(p.state.deficitIn, unitSystem));
            },
        .groupOf = [](const RainfedDeficitPlant& p) { return p.location.value_or(p.crop.name); },
        .groupLine =
            [&](const QString& group, const std::vector<RainfedDeficitPlant>& members) {
                return texts().reminderBundleGroup(group, int(members.size()));
            },
        .header = {texts().reminderRainfedHeader()},
        .sortValue = {}};
    QString body = bundleReminderBody(plants, parts);
    if (const auto& heat = plants.front().state.heatNote; heat && !heat->isEmpty())
        body += QStringLiteral("\n\n") + *heat;

    if (_reconcileBundle(key, true, title, body))
        return;
    _createReminderIfNew({.title = title,
                          .body = body,
                          .key = key,
                          .cooldown = kWeeklyCooldown,
                          .scheduledFor = _atTimeToday(defaultTime),
                          .ruleTemplateId = plan.ruleTemplateId,
                          .targetType = EntityType::property,
                          .targetId = plan.propertyId},
                         report);
}

void RuleEngine::_dismissActiveIrrigationResumeReminders() {
    std::vector<ReminderIndex::Entry*> open;
    reminders().forEach([&](ReminderIndex::Entry& e) {
        if (e.isOpen() && e.notes && e.notes->contains(IrrigationPauseTracker::kKeyPrefix) &&
            _ownedByActiveProperty(e))
            open.push_back(&e);
    });
    if (open.empty())
        return;
    const qint64 now = Clock::nowSeconds();
    m_db.transaction([&] {
        for (auto* e : open)
            dismiss(*e, now);
    });
}

} // namespace vd
