/*
 * Reads and writes the on/off switches of the reminder sources. Reading joins the cache's service
 * switches and the rule templates into one state; each write runs in its own transaction through
 * guarded.
 */
#include "data/services/reminders/reminder_switches.h"

#include "data/db/garden_database.h"
#include "data/helpers/cache_store.h"
#include "data/helpers/exception_text.h"
#include "data/tables/rule_templates_table.h"
#include "platform/clock.h"

namespace vd {

namespace {
// Any exception from the write or its transaction becomes a failed SwitchWrite carrying the
// error's text, so the setters report failure by value. read() has no such guard and lets
// exceptions through.
template <class F> SwitchWrite guarded(GardenDatabase& db, F&& write) {
    try {
        db.transaction([&] { write(); });
        return {};
    } catch (...) {
        return {false, exceptionText(std::current_exception())};
    }
}
} // namespace

const std::vector<QString>& ReminderSwitchState::serviceKeys() {
    static const std::vector<QString> keys{CacheStore::kDiseaseRecurrenceEnabled,
                                           CacheStore::kIrrigationResumeEnabled,
                                           CacheStore::kBreedingIncubationRemindersEnabled};
    return keys;
}

ReminderSwitchState ReminderSwitches::read() {
    ReminderSwitchState state;
    CacheStore cache(m_db);
    // The states carry no key of their own: services[i] belongs to serviceKeys()[i], so both must
    // keep the same order.
    for (const QString& key : ReminderSwitchState::serviceKeys())
        state.services.push_back(cache.isSwitchOn(key));
    for (const RuleTemplate& t : m_db.ruleTemplates().select())
        state.templates.push_back({t.id, t.name, t.description, t.isEnabled});
    return state;
}

SwitchWrite ReminderSwitches::setServiceSwitch(const QString& key, bool on) {
    return guarded(m_db, [&] { CacheStore(m_db).setSwitch(key, on); });
}

SwitchWrite ReminderSwitches::setTemplateEnabled(const QString& templateId, bool enabled) {
    return guarded(m_db, [&] {
        m_db.ruleTemplates().update(RuleTemplatesCompanion{.isEnabled = enabled, .updatedAt = Clock::now()},
                                    QStringLiteral("\"id\" = ?"), {templateId});
    });
}

} // namespace vd
