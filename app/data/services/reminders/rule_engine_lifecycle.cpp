// Lifecycle reminders: each crop's calendar of care steps turned into reminders per planting.
#include "data/services/reminders/rule_engine.h"

#include "data/db/garden_database.h"
#include "data/helpers/property_time_zone.h"
#include "data/helpers/region_rules.h"
#include "data/reminder_keys.h"
#include "data/repositories/crop_catalogue_maps.h"
#include "data/repositories/season_window_repository.h"
#include "data/services/climate/perennial_season.h"
#include "data/services/reminders/bundle_reminder_body.h"
#include "data/services/succession/succession_service.h"
#include "data/tables/lifecycle_rules_table.h"
#include "data/tables/plantings_table.h"
#include "data/tables/properties_table.h"
#include "data/tables/rule_templates_table.h"
#include "data/tables/season_windows_table.h"
#include "data/tables/user_profile_table.h"
#include "data/tables/zones_table.h"
#include "l10n/app_localizations.h"
#include "platform/clock.h"

#include <QHash>
#include <QSet>

namespace vd {

// One planting's sowing step, gathered so that the plantings due on one day share one reminder.
struct SowingItem {
    LifecycleAction action = LifecycleAction::sowOutdoor;
    QString crop{};
    QString label{};
    QString notes{};
    QString plantingId{};
    QDateTime scheduledFor{};
    std::optional<QString> plot{};
};

namespace {

bool isSowingKey(const QString& notes) {
    return notes.contains(QLatin1String("[lifecycle-sow-indoor-")) ||
           notes.contains(QLatin1String("[lifecycle-sow-outdoor-"));
}

// Crops that bolt in sustained heat: their harvest check lapses 3 days after the window instead of 14.
constexpr const char* kBoltProne[] = {
    "parsley",        "hamburg parsley", "fennel",    "cilantro",     "dill",
    "lettuce",        "arugula",         "spinach",   "asian greens", "bok choy / asian greens",
    "mustard greens", "mesclun",         "salad mix", "radish",       "turnip",
    "beet",           "broccoli"};

bool isBoltProne(const QString& cropName) {
    const QString name = cropName.trimmed().toLower();
    for (const char* bolting : kBoltProne)
        if (name.contains(QLatin1String(bolting)))
            return true;
    return false;
}

constexpr int kHarvestGraceDays = 14;
constexpr int kHarvestGraceInHeatDays = 3;
constexpr int kStepLateDays = 14; // a step whose window opened longer ago than this is not raised
constexpr std::chrono::seconds kLifecycleCooldown{365LL * 86'400};

struct SowingDay {
    LifecycleAction action = LifecycleAction::sowOutdoor;
    QDate day{};
    std::vector<SowingItem> items{};
};

std::optional<SeasonModel> modelNamed(const std::optional<QString>& name) {
    return name ? enumFromName<SeasonModel>(*name) : std::nullopt;
}

} // namespace

void RuleEngine::_sweepOrphanedLifecycleReminders(const UserProfileData&, const QString&, RuleEngineReport&) {
    // Every place's reminders: a planting archived on another place loses its reminders too.
    std::vector<ReminderIndex::Entry*> lifecycle;
    const QString planting = enumName(EntityType::planting);
    reminders().forEach([&](ReminderIndex::Entry& e) {
        if (e.isOpen() && e.targetType == planting && e.targetId && e.notes &&
            ReminderIndex::asciiFolded(*e.notes).contains(QLatin1String("[lifecycle-")))
            lifecycle.push_back(&e);
    });
    if (lifecycle.empty())
        return;
    QSet<QString> active;
    QSet<QString> live;
    for (const auto& row :
         m_db.select(QStringLiteral("SELECT id, status FROM plantings WHERE status IN (?, ?)"),
                     {enumName(PlantingStatus::active), enumName(PlantingStatus::planned)})) {
        const QString id = row.text(QStringLiteral("id"));
        live.insert(id);
        if (row.text(QStringLiteral("status")) == enumName(PlantingStatus::active))
            active.insert(id);
    }
    // Sowing reminders stay while their planting is planned; every other step needs it active.
    const qint64 now = Clock::nowSeconds();
    for (auto* e : lifecycle) {
        const bool orphaned =
            isSowingKey(*e->notes) ? !live.contains(*e->targetId) : !active.contains(*e->targetId);
        if (orphaned)
            dismiss(*e, now);
    }
}

SeasonWindow RuleEngine::_resolveSeasonWindow(const UserProfileData& profile) {
    // Once a run: it may ask the climate service, and several evaluators read it.
    if (!m_seasonWindow)
        m_seasonWindow = seasonWindowOf(profile);
    return *m_seasonWindow;
}

SeasonWindow RuleEngine::seasonWindowOf(const UserProfileData& profile) {
    const std::optional<SeasonModel> override = modelNamed(profile.seasonModelOverride);
    const auto row = SeasonWindowRepository(m_db).forProperty(m_activePropertyId);
    // A model the user chose over the stored one: the window of that model at the place.
    if (row && override && enumName(*override) != row->model && profile.latitude && profile.longitude)
        if (auto window =
                m_frostDates.forCoordinatesSeasonWindow(*profile.latitude, *profile.longitude, override))
            return *window;
    // The stored window, or one made of the stored frost dates.
    if (auto stored = PerennialSeason::window(m_db, profile.seasonModelOverride, row))
        return *stored;
    const auto frost =
        m_frostDates.resolve(usdaZoneForEngine(profile.hardinessZone, profile.latitude, profile.longitude),
                             profile.latitude, profile.longitude);
    if (!frost) {
        const SeasonModel model = override.value_or(SeasonModel::aseasonal);
        return SeasonWindow{model, model, std::nullopt, std::nullopt};
    }
    const SeasonModel model = override.value_or(SeasonModel::frostBased);
    return SeasonWindow{model, model, _doyOf(frost->lastSpringFrost), _doyOf(frost->firstFallFrost)};
}

void RuleEngine::_evalLifecycleForAllPlantings(const UserProfileData& profile, const QString& defaultTime,
                                               RuleEngineReport& report) {
    const SeasonWindow season = _resolveSeasonWindow(profile);
    const QDateTime now = propertyNow();
    const QDate today = now.date();

    QSet<QString> careTemplates;
    for (const auto& row : m_db.select(QStringLiteral("SELECT id FROM care_templates")))
        careTemplates.insert(row.text(QStringLiteral("id")));
    const auto [crops, varieties] = CropCatalogueMaps::read(m_db);
    // Plots without a place are left out: their name and environment are not the active place's.
    QHash<QString, Zone> plots;
    if (m_activePropertyId)
        for (Zone& z : m_db.zones().select(QStringLiteral("\"property_id\" = ?"), {*m_activePropertyId}))
            plots.insert(z.id, std::move(z));
    QHash<QString, std::vector<LifecycleRule>> rulesByTemplate;
    for (LifecycleRule& r : m_db.lifecycleRules().select({}, {}, QStringLiteral("rowid")))
        rulesByTemplate[r.careTemplateId].push_back(std::move(r));
    const bool hot = SuccessionRuleHelpers::sustainedHeatNow(m_db, now);

    std::vector<SowingDay> sowingDays;
    const auto addSowing = [&](const QDate& day, SowingItem item) {
        for (SowingDay& d : sowingDays)
            if (d.action == item.action && d.day == day) {
                d.items.push_back(std::move(item));
                return;
            }
        sowingDays.push_back({item.action, day, {}});
        sowingDays.back().items.push_back(std::move(item));
    };

    for (const Planting& planting :
         activePropertyPlantings(m_db, {PlantingStatus::active, PlantingStatus::planned})) {
        const auto variety = varieties.constFind(planting.varietyId);
        if (variety == varieties.constEnd())
            continue;
        const auto crop = crops.constFind(variety->cropId);
        const bool hasCrop = crop != crops.constEnd();
        std::optional<QString> templateId = variety->careOverridesId;
        if (!templateId && hasCrop)
            templateId = crop->defaultCareTemplateId;
        if (!templateId || !careTemplates.contains(*templateId))
            continue;
        const auto rules = rulesByTemplate.constFind(*templateId);
        if (rules == rulesByTemplate.constEnd())
            continue;

        const QString cropName = hasCrop ? crop->name : QStringLiteral("Plant");
        const std::optional<SeasonRole> role = hasCrop ? crop->seasonRole : std::nullopt;
        const auto plot = planting.zoneId ? plots.constFind(*planting.zoneId) : plots.constEnd();
        const bool hasPlot = plot != plots.constEnd();
        const std::optional<QString> plotName = hasPlot ? std::optional<QString>(plot->name) : std::nullopt;
        const GrowEnvironment environment = planting.growEnvironment.value_or(
            hasPlot && plot->growEnvironment ? *plot->growEnvironment : GrowEnvironment::openField);
        const auto inPlot = [&](const QString& text) {
            return plotName ? texts().reminderInPlot(text, *plotName) : text;
        };
        const QDate started = asPropertyTime(planting.startedDate).date();
        const std::optional<QDate> transplanted =
            planting.transplantedDate
                ? std::optional<QDate>(asPropertyTime(*planting.transplantedDate).date())
                : std::nullopt;

        for (const LifecycleRule& rule : *rules) {
            const int minDays = int(rule.offsetMinDays);
            const int maxDays = int(rule.offsetMaxDays);
            const std::pair<std::optional<DateWindow>, bool> windows[] = {
                {lifecycleWindow(environment, today, maxDays, minDays, started, transplanted, rule.reference,
                                 season),
                 false},
                {heatSpringWindow(environment, today, maxDays, minDays, rule.reference, role, season), true},
            };
            for (const auto& [window, spring] : windows) {
                if (!window)
                    continue;
                const QDateTime start = propertyDateTime(window->start, QTime(0, 0));
                const QDateTime end = propertyDateTime(window->end, QTime(0, 0));
                const bool harvest = rule.action == LifecycleAction::harvestWindowOpen;
                if (harvest) {
                    const int grace =
                        hot && isBoltProne(cropName) ? kHarvestGraceInHeatDays : kHarvestGraceDays;
                    if (now > end.addDays(grace))
                        continue;
                } else if (start < now.addDays(-kStepLateDays)) {
                    continue;
                }
                const QDateTime scheduled = _setTimeOnDate(window->start, defaultTime);
                if (rule.action == LifecycleAction::sowIndoor || rule.action == LifecycleAction::sowOutdoor) {
                    addSowing(window->start,
                              {rule.action, cropName, rule.label, rule.notes.value_or(QString()), planting.id,
                               scheduled, plotName});
                    continue;
                }
                if (planting.status == PlantingStatus::planned)
                    continue;
                // The window's own year, so a window running over 31 December keeps one key.
                const int year = window->start.year();
                // A reminder made for this planting under the key of earlier versions (the rule and
                // year alone) still counts.
                bool madeBefore = false;
                for (const auto* e : reminders().withKey(lifecycleKey(rule.id, year, spring, std::nullopt)))
                    madeBefore = madeBefore || e->targetId == planting.id;
                if (madeBefore)
                    continue;
                const QString notes = rule.notes.value_or(QString());
                _createReminderIfNew(
                    {.title = harvest ? inPlot(texts().reminderHarvestCheckTitle(cropName))
                                      : inPlot(texts().reminderLifecycleStepTitle(rule.label, cropName)),
                     .body = harvest && notes.isEmpty() ? texts().reminderHarvestCheckBody() : notes,
                     .key = lifecycleKey(rule.id, year, spring, planting.id),
                     .cooldown = kLifecycleCooldown,
                     .scheduledFor = scheduled,
                     .ruleTemplateId = std::nullopt,
                     .targetType = EntityType::planting,
                     .targetId = planting.id},
                    report);
            }
        }
    }

    for (const SowingDay& day : sowingDays)
        raiseSowingReminders(day.action, day.day, day.items, report);
}

// The sowing reminders of one action and day. One planting gets a reminder of its own under the
// day's key and its id; several untold plantings share one bundle under the day's key, which takes
// over their own open reminders and is then kept in step as plantings join or leave the day.
void RuleEngine::raiseSowingReminders(LifecycleAction action, const QDate& day,
                                      const std::vector<SowingItem>& due, RuleEngineReport& report) {
    const bool indoors = action == LifecycleAction::sowIndoor;
    const QString dayKey =
        (indoors ? QStringLiteral("lifecycle-sow-indoor-") : QStringLiteral("lifecycle-sow-outdoor-")) +
        _formatDate(day);

    // The planting's own reminders of the day; those of earlier versions carry the bare day key
    // and name the planting as their target.
    const auto ownReminders = [&](const QString& plantingId) {
        std::vector<ReminderIndex::Entry*> own;
        for (auto* e : reminders().withKey(dayKey + u'@' + plantingId))
            if (_ownedByActiveProperty(*e))
                own.push_back(e);
        for (auto* e : reminders().withKey(dayKey))
            if (e->targetId == plantingId && _ownedByActiveProperty(*e))
                own.push_back(e);
        return own;
    };
    const auto bundleTitle = [&](int count) {
        return indoors ? texts().reminderSowIndoorsBundleTitle(count)
                       : texts().reminderDirectSowBundleTitle(count);
    };
    const BundleBodyParts<SowingItem> parts{
        .shortFooter = texts().reminderSeeEachPlanting(),
        .longFooter = texts().reminderSeeEachPlanting(),
        .itemLine =
            [&](const SowingItem& i) {
                const QString base = i.plot ? texts().reminderInPlot(i.crop, *i.plot) : i.crop;
                return texts().reminderBundleItem(
                    i.notes.isEmpty() ? base : texts().reminderBundleItemNote(base, i.notes));
            },
        .groupOf = [](const SowingItem& i) { return i.crop; },
        .groupLine =
            [&](const QString& crop, const std::vector<SowingItem>& members) {
                return texts().reminderBundleGroup(crop, int(members.size()));
            },
        .header = {},
        .sortValue = [](const SowingItem& i) { return i.crop; },
    };

    // A bundle of the day already out: keep it listing the day's plantings.
    bool bundleMade = false;
    for (auto* e : reminders().withKey(dayKey))
        if (!e->targetId && _ownedByActiveProperty(*e))
            bundleMade = true;
    if (bundleMade) {
        _reconcileBundle(dayKey, true, bundleTitle(int(due.size())), bundleReminderBody(due, parts));
        return;
    }

    // Plantings already told about this day on their own (done, dismissed or still open).
    std::vector<SowingItem> untold;
    std::vector<ReminderIndex::Entry*> openOwn;
    for (const SowingItem& item : due) {
        const auto own = ownReminders(item.plantingId);
        bool finished = false;
        for (auto* e : own) {
            if (e->isOpen())
                openOwn.push_back(e);
            else
                finished = true;
        }
        if (!finished)
            untold.push_back(item);
    }
    if (untold.size() == 1) {
        const SowingItem& item = untold.front();
        const QString title = texts().reminderLifecycleStepTitle(item.label, item.crop);
        _createReminderIfNew({.title = item.plot ? texts().reminderInPlot(title, *item.plot) : title,
                              .body = item.notes,
                              .key = dayKey + u'@' + item.plantingId,
                              .cooldown = kLifecycleCooldown,
                              .scheduledFor = item.scheduledFor,
                              .ruleTemplateId = std::nullopt,
                              .targetType = EntityType::planting,
                              .targetId = item.plantingId},
                             report);
        return;
    }
    if (untold.size() < 2)
        return;
    // The bundle takes over the day's own open reminders.
    const qint64 stamp = Clock::nowSeconds();
    for (auto* e : openOwn)
        if (e->isOpen())
            dismiss(*e, stamp);
    _createReminderIfNew({.title = bundleTitle(int(untold.size())),
                          .body = bundleReminderBody(untold, parts),
                          .key = dayKey,
                          .cooldown = kLifecycleCooldown,
                          .scheduledFor = untold.front().scheduledFor,
                          .ruleTemplateId = std::nullopt,
                          .targetType = std::nullopt,
                          .targetId = std::nullopt},
                         report);
}

} // namespace vd
