#pragma once

// The on/off switches of the reminder sources: three services outside the rule engine, kept as
// "prefs." switches in the key-value cache, and the enabled flag of each rule template. Turning a
// source off stops future evaluations only; reminders already made stay. Blocking: run it off
// the UI thread.

#include "data/services/reminders/public/reminder_switch_state.h"

#include <QString>

namespace vd {

class GardenDatabase;

class ReminderSwitches {
public:
    explicit ReminderSwitches(GardenDatabase& database)
        : m_db(database) {}

    ReminderSwitchState read();
    // Stores {"enabled": on} under the key.
    SwitchWrite setServiceSwitch(const QString& key, bool on);
    // Sets the template's enabled flag and its update time; every other column stays.
    SwitchWrite setTemplateEnabled(const QString& templateId, bool enabled);

private:
    GardenDatabase& m_db;
};

} // namespace vd
