#pragma once

#include <QString>
#include <optional>
#include <vector>

namespace vd {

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
    // The three service switches' keys, in the screen's order.
    static const std::vector<QString>& serviceKeys();

    std::vector<bool> services;                // in the order of serviceKeys()
    std::vector<RuleTemplateSwitch> templates; // table order
    bool operator==(const ReminderSwitchState&) const = default;
};

// A switch write: saved, or what the database said.
struct SwitchWrite {
    bool saved = true;
    QString failure{};
};

} // namespace vd
