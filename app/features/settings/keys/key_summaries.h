#pragma once

// The one-line summaries of the connected-services rows, from which keys are stored.

#include "data/services/api_keys/public/api_provider.h"

#include <QString>
#include <map>
#include <optional>

namespace vd {

using KeyPresence = std::map<ApiProvider, bool>;

// Inside the contiguous United States, Alaska or Hawaii (bounds included); false without both.
bool inUnitedStates(std::optional<double> latitude, std::optional<double> longitude);

QString weatherKeysSummary(const KeyPresence& presence);
QString aiKeysSummary(const KeyPresence& presence);
QString plantIdKeysSummary(const KeyPresence& presence);
// "2 of 3 set"; FloraAPI counts only in the United States.
QString plantInfoKeysSummary(const KeyPresence& presence, bool unitedStates);

} // namespace vd
