#pragma once

// The rule engine's single steps, for the tests and benchmarks that run one of them alone.
#include "data/services/reminders/rule_engine.h"

namespace vd {

struct RuleEngineTestAccess {
    using Step = void (RuleEngine::*)(const UserProfileData&, const QString&, RuleEngineReport&);

    static std::optional<UserProfileData> startRun(RuleEngine& e) { return e._startRun(); }

    // The built-in evaluators a benchmark times one by one.
    static constexpr Step sweepOrphanedLifecycleReminders = &RuleEngine::_sweepOrphanedLifecycleReminders;
    static constexpr Step evalLifecycleForAllPlantings = &RuleEngine::_evalLifecycleForAllPlantings;
    static constexpr Step evalSuccessionReminders = &RuleEngine::_evalSuccessionReminders;
    static constexpr Step evalAdaptiveFlockReminders = &RuleEngine::_evalAdaptiveFlockReminders;
    static constexpr Step evalAnimalFeedTransitions = &RuleEngine::_evalAnimalFeedTransitions;
    static constexpr Step evalCompostReminders = &RuleEngine::_evalCompostReminders;
    static constexpr Step evalColdFrontProtectionReminders = &RuleEngine::_evalColdFrontProtectionReminders;
    // A step whose writes a run keeps in one transaction, run so.
    static void runBatched(RuleEngine& e, Step step, const UserProfileData& profile,
                           const QString& defaultTime, RuleEngineReport& report) {
        e.writeTogether([&] { (e.*step)(profile, defaultTime, report); });
    }
    // The run's view of the reminders, read as the first evaluator of a run reads it.
    static void loadReminders(RuleEngine& e) { e.reminders(); }
    // The active property's active plantings, read as the watering and feeding evaluators read them.
    static void loadActivePlantings(RuleEngine& e) { e.activePlantings(); }
    static void run(RuleEngine& e, Step step, const UserProfileData& profile, const QString& defaultTime,
                    RuleEngineReport& report) {
        (e.*step)(profile, defaultTime, report);
    }

    // The six watering and feeding evaluators as a full run has them.
    static void evaluateWateringAndFeeding(RuleEngine& e, const UserProfileData& profile,
                                           const QString& defaultTime, RuleEngineReport& report) {
        e.evaluateWateringAndFeeding(profile, defaultTime, report, false);
    }

    static bool createReminderIfNew(RuleEngine& e, const NewReminder& r, RuleEngineReport& report) {
        return e._createReminderIfNew(r, report);
    }
    static std::optional<QString> reminderPropertyFor(RuleEngine& e, const std::optional<EntityType>& type,
                                                      const std::optional<QString>& id) {
        return e._reminderPropertyFor(type, id);
    }
    static void supersedeStaleDatedRemindersByPrefix(RuleEngine& e, const QString& newKey,
                                                     const QString& prefix) {
        e._supersedeStaleDatedRemindersByPrefix(newKey, prefix);
    }
    static void supersedeStaleDatedReminders(RuleEngine& e, const QString& newKey,
                                             const QString& ruleTemplateId) {
        e._supersedeStaleDatedReminders(newKey, ruleTemplateId);
    }
    static void supersedePerTargetReminders(RuleEngine& e, const QString& prefix,
                                            const QString& ruleTemplateId) {
        e._supersedePerTargetReminders(prefix, ruleTemplateId);
    }
    static bool reconcileBundle(RuleEngine& e, const QString& key, bool keep, const QString& title = {},
                                const QString& body = {}) {
        return e._reconcileBundle(key, keep, title, body);
    }
    static SeasonWindow resolveSeasonWindow(RuleEngine& e, const UserProfileData& profile) {
        return e._resolveSeasonWindow(profile);
    }

    static bool compare(const QString& op, double a, double b) { return RuleEngine::_compare(op, a, b); }
    static QDateTime atTimeToday(const QString& time) { return RuleEngine::_atTimeToday(time); }
    static QString formatDate(const QDate& date) { return RuleEngine::_formatDate(date); }
    static QString todayKey() { return RuleEngine::_todayKey(); }
    static QString isoWeekKey(const QDateTime& now) { return RuleEngine::_isoWeekKey(now); }
    static QString isoWeekKey() { return RuleEngine::_isoWeekKey(); }
    static int doyOf(const QDate& date) { return RuleEngine::_doyOf(date); }
};

} // namespace vd
