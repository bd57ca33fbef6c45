#pragma once

#include "data/enums/enum_support.h"

#include <QString>
#include <optional>

namespace vd {

// What a weather warning means for the garden. Its text form is "GardenAlertKind.<name>".
VD_ENUM(GardenAlertKind, frost, freeze, heat, wind, thunderstorm, tornado, fire, snowIce, rain, dust, other)

// The kinds worth storing: every source drops the rest before the store sees them.
bool isGardenRelevantAlertKind(GardenAlertKind kind);
// The kinds that raise a desktop notification: frost, freeze and heat.
bool isNotifyingAlertKind(GardenAlertKind kind);
// What to do about a warning of this kind; empty for snow and ice, rain and other.
QString suggestedActionForKind(GardenAlertKind kind);
// The action as an alert carries it: an empty text becomes absent.
std::optional<QString> optionalAction(const QString& action);

} // namespace vd
