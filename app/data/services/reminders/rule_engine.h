#pragma once

#include "data/enums.h"
#include "data/services/climate/frost_date_service.h"
#include "data/services/climate/public/season_window.h"
#include "data/services/reminders/reminder_index.h"
#include "data/services/weather/public/current_weather.h"
#include "data/services/weather/public/daily_forecast.h"
#include "data/tables/user_profile_table.h"

#include <QDateTime>
#include <QHash>
#include <QSet>
#include <QString>
#include <QStringList>
#include <chrono>
#include <functional>
#include <map>
#include <memory>
#include <optional>
#include <utility>
#include <vector>

namespace vd {

class AppLocalizations;
class GardenDatabase;
class NotificationService;
struct FertigationSetup;
struct Planting;
struct Property;
struct RuleTemplate;
struct SowingItem;
struct SuccessionRound;

class IrrigationAdvisor;
struct AmbientDailyAggregate;
struct CropCatalogueMaps;
class FertigationCoverage;
struct Zone;
struct IrrigationZone;

// The marks the writes to the plantings, the plots, the irrigation zones and the plots of
// plantings leave beside the file: a read kept from an earlier run still holds while its table's
// mark is the same.
struct PlantingWriteMarks {
    std::int64_t plantings = 0;
    std::int64_t plots = 0;
    std::int64_t irrigationZones = 0;
    std::int64_t plantingPlots = 0;
};

// Why a pass did nothing at all.
enum class RunSkip {
    none,
    notDue, // the irrigation pass ran less than its interval ago
    busy,   // another evaluation was running
};

// What one run did.
struct RuleEngineReport {
    RunSkip skipped = RunSkip::none;
    // Reminders inserted by this run (updated, superseded or dismissed ones do not count).
    int created = 0;
    // Built-in evaluators left out because what they stand on is not built yet, by name.
    QStringList notBuilt{};
    // Templates and evaluators that failed, with the error: each was skipped, the rest ran.
    std::vector<std::pair<QString, QString>> failures{};
};

// The rule template and the reminder a run may create under one key.
struct NewReminder {
    QString title{};
    QString body{};
    QString key{};
    std::chrono::seconds cooldown{0};
    QDateTime scheduledFor{};
    std::optional<QString> ruleTemplateId{};
    std::optional<EntityType> targetType{};
    std::optional<QString> targetId{};
};

// Turns the records of the active property, the weather and the crop catalogue into reminders.
// Built for one run and dropped afterwards; everything it knows of earlier runs is in the
// reminders and reminder_suppressions tables. Synchronous: run it off the UI thread.
//
// A run evaluates every enabled rule template, then the built-in evaluators in a fixed order.
// Each template and each evaluator is guarded: one that fails is logged and skipped, the others
// still run. Every reminder goes through _createReminderIfNew, which checks the key's mute, its
// cooldown, an open reminder under it and an open one of the same template and target.
class RuleEngine {
public:
    RuleEngine(GardenDatabase& db, NotificationService& notifications,
               std::optional<CurrentWeather> current = std::nullopt, std::vector<DailyForecast> forecast = {},
               Units units = Units::imperial);

    // Waits while another evaluation runs: one evaluation at a time in the process.
    RuleEngineReport evaluate();

    // The irrigation-only pass the dashboard asks for: the irrigation tweaks and the rain-fed
    // deficit. At most once every kIrrigationPassSeconds (the time of the last pass is kept in
    // the key-value cache), and skipped, not queued, while another evaluation runs; `force`
    // leaves out the interval. Synchronous: run it off the UI thread.
    RuleEngineReport reconcileIrrigationOnly(bool force = false);
    static constexpr qint64 kIrrigationPassSeconds = 1200;
    static inline const QString kIrrigationPassStampKey = QStringLiteral("irrigation_fg_reconcile_at");

    // The built-in evaluators in run order, with whether this build has them.
    static std::vector<std::pair<QString, bool>> builtinEvaluators();

private:
    // Tests and benchmarks reach single steps through this.
    friend struct RuleEngineTestAccess;

    // The start of every run: the profile (none before the first-run wizard), its units and the
    // active property; the run's view of the reminders is read afresh.
    std::optional<UserProfileData> _startRun();

    // ---- the template evaluators ----
    void _evalWeatherRule(const RuleTemplate& rule, const QString& defaultTime, RuleEngineReport& report);
    // `latitude`: the place's, for the hive templates' active months, which are northern months.
    void _evalIntervalRule(const RuleTemplate& rule, const QString& defaultTime,
                           std::optional<double> latitude, RuleEngineReport& report);
    // "<", "<=", ">", ">=", "=="; any other operator, or a NaN, never holds.
    static bool _compare(const QString& op, double a, double b);

    // ---- built-in evaluators ----
    void _sweepOrphanedLifecycleReminders(const UserProfileData&, const QString&, RuleEngineReport&);
    void _evalLifecycleForAllPlantings(const UserProfileData& profile, const QString& defaultTime,
                                       RuleEngineReport& report);
    void _evalSuccessionReminders(const UserProfileData&, const QString& defaultTime,
                                  RuleEngineReport& report);
    // Dismisses the open reminder under `key` and mutes its family for the year; false when none is open.
    bool _autoMuteIgnoredSuccession(const QString& key, int intervalDays, int overdueDays);
    void _evalAnimalFeedTransitions(const UserProfileData& profile, const QString& defaultTime,
                                    RuleEngineReport& report);
    void _evalAdaptiveFlockReminders(const UserProfileData& profile, const QString& defaultTime,
                                     RuleEngineReport& report);
    void _evalCompostReminders(const UserProfileData&, const QString& defaultTime, RuleEngineReport& report);
    void _evalColdFrontProtectionReminders(const UserProfileData& profile, const QString& defaultTime,
                                           RuleEngineReport& report);
    void _evalCropRotationReminders(const UserProfileData& profile, const QString& defaultTime,
                                    RuleEngineReport& report);
    // The name of the plot with that id in `plots` (empty when none has it).
    static QString _zoneName(const std::vector<Zone>& plots, const QString& plotId);
    void _evalPlotCapacityReminders(const UserProfileData&, const QString& defaultTime,
                                    RuleEngineReport& report);
    void _evalIrrigationTweaks(const UserProfileData& profile, const QString& defaultTime,
                               RuleEngineReport& report);
    void _evalRainfedDeficit(const UserProfileData& profile, const QString& defaultTime,
                             RuleEngineReport& report);
    // Withdraws the open "Resume watering" reminders of the rain pause the active property owns.
    void _dismissActiveIrrigationResumeReminders();
    void _evalFertigationRefills(const UserProfileData& profile, const QString& defaultTime,
                                 RuleEngineReport& report);
    void _evalCategoryFertilizeReminders(const UserProfileData&, const QString& defaultTime,
                                         RuleEngineReport& report);
    void _evalStageFeedingReminders(const UserProfileData& profile, const QString& defaultTime,
                                    RuleEngineReport& report);
    void _evalMidSeasonFertilizeReminders(const UserProfileData& profile, const QString& defaultTime,
                                          RuleEngineReport& report);

    // ---- used by the evaluators ----
    // The texts of the run, in the profile's interface language.
    const AppLocalizations& texts() const;
    bool _activePropertyHasHives();
    bool _activePropertyHasBirds();

    // Creates one reminder unless its key is muted this year, in its cooldown, already open, or
    // the same template and target has an open one. Returns whether it created it.
    bool _createReminderIfNew(const NewReminder& reminder, RuleEngineReport& report);
    std::optional<QString> _reminderPropertyFor(const std::optional<EntityType>& targetType,
                                                const std::optional<QString>& targetId);
    // Owned: filed under the active property or under none; with no active property, every one.
    bool _ownedByActiveProperty(const ReminderIndex::Entry& reminder) const;

    void _supersedeStaleDatedRemindersByPrefix(const QString& newKey, const QString& prefix);
    // The same with the end of this week (the first second after it) worked out by the caller,
    // once for all the units it supersedes under the one week's key.
    void _supersedeStaleDatedRemindersByPrefix(const QString& newKey, const QString& prefix,
                                               qint64 afterThisWeek);
    static qint64 endOfThisWeek();
    void _supersedeStaleDatedReminders(const QString& newKey, const QString& ruleTemplateId);
    void _supersedePerTargetReminders(const QString& prefix, const QString& ruleTemplateId);

    // Keeps one open reminder under `key` in step with `title` and `body` (keep true: false when
    // there is none, so the caller creates it), or dismisses it (keep false).
    bool _reconcileBundle(const QString& key, bool keep, const QString& title = {}, const QString& body = {});
    // Points the open reminder under `key` at `targetId` (none: at no one row).
    void retargetBundle(const QString& key, const std::optional<QString>& targetId);

    // The profile's default time of day ("HH:mm") today, or on `date`, in the property's zone.
    static QDateTime _atTimeToday(const QString& time);
    static QDateTime _setTimeOnDate(const QDate& date, const QString& time);
    // 2026-07-04
    static QString _formatDate(const QDate& date);
    static QString _todayKey();
    // The year, "-W" and the whole weeks since 1 January (which is week 0); not the ISO week.
    static QString _isoWeekKey(const QDateTime& now);
    static QString _isoWeekKey();
    static int _doyOf(const QDate& date);
    // The active place's season: its stored window, else one made of its frost dates (stored, or
    // from the climate service); a model the user chose over the stored one is asked of the service.
    SeasonWindow _resolveSeasonWindow(const UserProfileData& profile);

    // The rule template a built-in evaluator is switched by: the first row named `name`, else a
    // new enabled preset row with these values. None when it cannot be read back.
    std::optional<RuleTemplate> _presetTemplate(const QString& name, RuleKind kind, const QString& trigger,
                                                const QString& description, const QString& defaultTime);

    std::optional<QString> activePropertyId() const { return m_activePropertyId; }
    Units units() const { return m_units; }
    GardenDatabase& db() { return m_db; }
    ReminderIndex& reminders();

    using Evaluator = void (RuleEngine::*)(const UserProfileData&, const QString& defaultTime,
                                           RuleEngineReport&);
    struct Builtin {
        const char* name;
        Evaluator run;         // null: not built yet
        bool watering = false; // one of the watering and feeding evaluators, run together
        bool batched = false;  // its writes in one transaction (it reads only the database)
    };
    static const std::vector<Builtin>& builtins();

    void evaluateTemplate(const RuleTemplate& rule, const QString& defaultTime, bool hasHives, bool hasBirds,
                          const UserProfileData& profile, RuleEngineReport& report);
    void dismiss(ReminderIndex::Entry& reminder, qint64 now);
    // Runs `fn` with its writes in one transaction: one commit for a run's reminders rather than
    // one per row. What the desktop is told (new reminders shown, dismissed ones withdrawn) waits
    // for the commit, so it never hears of a row that is not there. When `fn` throws, what it
    // wrote before is kept, as it would have been without the transaction, and the error goes on.
    // Nothing in `fn` may wait on the network: the connection is held meanwhile.
    void writeTogether(const std::function<void()>& fn);
    // A reminder just written: shown now when it is due, else left for the pending pass.
    void announce(const QString& id, const QString& title, const QString& body, const QDateTime& due,
                  bool writtenAsFired);
    void withdraw(const QString& id);
    void deliverNotices();
    // The two irrigation evaluators in two halves: what they read and ask the forecast for (none
    // when there is nothing to judge), then what they write.
    struct TweakPlan;
    struct RainfedPlan;
    std::shared_ptr<const TweakPlan> planIrrigationTweaks(const UserProfileData& profile,
                                                          const QString& defaultTime);
    void writeIrrigationTweaks(const TweakPlan& plan, RuleEngineReport& report);
    std::shared_ptr<const RainfedPlan> planRainfedDeficit(const UserProfileData& profile,
                                                          const QString& defaultTime);
    void writeRainfedDeficit(const RainfedPlan& plan, RuleEngineReport& report);
    // The watering and feeding evaluators of a run (the two irrigation ones alone for the
    // dashboard's pass), every write of theirs in one transaction: what may wait on the network
    // (the forecast series, the season window) is asked first.
    void evaluateWateringAndFeeding(const UserProfileData& profile, const QString& defaultTime,
                                    RuleEngineReport& report, bool irrigationOnly);
    // The mutes (dedupe key to the time it was muted) and the places of the rows reminders are
    // filed under, each read once per run: a garden's run asks them for every reminder it makes.
    // Kept in step with the run's own writes; dropped, like the reminders' view, when a step fails.
    QHash<QString, QDateTime>& suppressions();
    // The place of the row `id` of `table` (one of this file's table names; "properties": the
    // place itself), none when the row is missing or filed under none.
    std::optional<QString> ownerProperty(const char* table, const QString& id);
    void forgetRunViews();
    const CropCatalogueMaps& catalogue();
    // One advisor per run, so the tweaks and the rain-fed balance ask for the series once.
    IrrigationAdvisor& irrigationAdvisor();
    // The active property's row (none without one), and the station's days of the week before
    // now there, each read once per run.
    const std::optional<Property>& activeProperty();
    // The active property's plots by id and irrigation zones in the order made, read once per
    // run; empty without an active property.
    const std::map<QString, Zone>& propertyPlots();
    const std::vector<IrrigationZone>& propertyIrrigationZones();
    const std::vector<AmbientDailyAggregate>& stationWeek();
    // The active property's active plantings, with only the columns these evaluators use
    // (kLeanPlantingColumns in rule_engine.cpp); the others are left at their defaults.
    const std::vector<Planting>& activePlantings();
    // The plots of the active property, and those of none, by id.
    const std::map<QString, Zone>& feedingPlots();
    // Which active plantings a working injector feeds.
    const FertigationCoverage& fertigationCoverage();
    // The active property's enabled injector set-ups in the order made, and when each was last
    // refilled, read once per run for the refills and the coverage. The refills write only their
    // nag counters, which the coverage does not read.
    const std::vector<FertigationSetup>& enabledFertigationSetups();
    const QHash<QString, QDateTime>& lastFertigationRefills();
    // Every plot each active planting stands in (the coverage and the stage feeds both ask).
    const QHash<QString, QStringList>& activePlantingPlots();
    // The marks of the writes at the first of the reads above that may be kept from the last run,
    // read once per run; none when they cannot be had.
    std::optional<PlantingWriteMarks> plantingWritesMark();
    SeasonWindow seasonWindowOf(const UserProfileData& profile);
    void supersedeEarlierRounds(const std::vector<SuccessionRound>& rounds);
    void raiseSowingReminders(LifecycleAction action, const QDate& day, const std::vector<SowingItem>& due,
                              RuleEngineReport& report);
    template <class F> void guarded(const QString& name, RuleEngineReport& report, F&& step);

    GardenDatabase& m_db;
    NotificationService& m_notifications;
    std::optional<CurrentWeather> m_current;
    std::vector<DailyForecast> m_forecast;
    Units m_units;
    FrostDateService m_frostDates;
    std::optional<QString> m_activePropertyId;
    const AppLocalizations* m_texts = nullptr;
    ReminderIndex m_reminders;
    std::optional<QHash<QString, QDateTime>> m_suppressions;
    QHash<QString, QHash<QString, QString>> m_ownerProperties; // by table, then id; empty text: none
    std::shared_ptr<const CropCatalogueMaps> m_catalogue;
    std::shared_ptr<IrrigationAdvisor> m_irrigationAdvisor;
    // Read once per run for the evaluators that share them; the run writes none of them.
    std::optional<SeasonWindow> m_seasonWindow;
    std::shared_ptr<const std::optional<Property>> m_activeProperty;
    std::shared_ptr<const std::vector<AmbientDailyAggregate>> m_stationWeek;
    std::shared_ptr<const std::map<QString, Zone>> m_propertyPlots;
    std::shared_ptr<const std::vector<IrrigationZone>> m_propertyIrrigationZones;
    std::shared_ptr<const std::vector<Planting>> m_activePlantings;
    QSet<QString> m_activePlantingIds; // of m_activePlantings
    std::shared_ptr<const std::map<QString, Zone>> m_feedingPlots;
    std::shared_ptr<const FertigationCoverage> m_coverage;
    std::shared_ptr<const std::vector<FertigationSetup>> m_enabledSetups;
    std::shared_ptr<const QHash<QString, QDateTime>> m_lastRefills;
    std::shared_ptr<const QHash<QString, QStringList>> m_activePlantingPlots;
    std::optional<std::optional<PlantingWriteMarks>> m_plantingWritesMark;
    // What the desktop is to be told once the open batch of writes is committed, in order.
    struct Notice {
        QString reminderId;
        bool show = false; // else withdraw
        QString title{};
        QString body{};
        QDateTime due{};
        bool writtenAsFired = false;
    };
    std::vector<Notice> m_notices;
    int m_writeDepth = 0;
};

// The plantings of the active property (or, with none, those without a property) whose status is
// one of `statuses`.
std::vector<Planting> activePropertyPlantings(GardenDatabase& db,
                                              const std::vector<PlantingStatus>& statuses);
// The active property's row; none without an active property or when the row is missing.
std::optional<Property> activePropertyRow(GardenDatabase& db);

} // namespace vd
