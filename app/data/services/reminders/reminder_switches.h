#pragma once

// The on/off switches of the reminder sources: three services outside the rule engine, kept as
// "prefs." switches in the key-value cache, and the enabled flag of each rule template. Turning a
// source off stops future evaluations only; reminders already made stay. Blocking: run it off
// the UI thread.

#include <QString>
#include <optional>
#include <vector>

namespace vd {

class GardenDatabase;

// One rule template as its switch shows it.
struct RuleTemplateSwitch {
    QString id;
    QString name;
    std::optional<QString> description;
    bool enabled = true;
    bool operator==(const RuleTemplateSwitch&) const = default;
};

// Everything the reminders screen shows, read at once.
struct ReminderSwitchState {
    std::vector<bool> services;                // in the order of serviceKeys()
    std::vector<RuleTemplateSwitch> templates; // table order
    bool operator==(const ReminderSwitchState&) const = default;
};

// A switch write: saved, or what the database said.
struct SwitchWrite {
    bool saved = true;
    QString failure{};
};

class ReminderSwitches {
public:
    explicit ReminderSwitches(GardenDatabase& database)
        : m_db(database) {}

    // The three service switches' keys, in the screen's order.
    static const std::vector<QString>& serviceKeys();

    ReminderSwitchState read();
    // Stores {"enabled": on} under the key.
    SwitchWrite setServiceSwitch(const QString& key, bool on);
    // Sets the template's enabled flag and its update time; every other column stays.
    SwitchWrite setTemplateEnabled(const QString& templateId, bool enabled);

private:
    GardenDatabase& m_db;
};

} // namespace vd
