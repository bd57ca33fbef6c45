#pragma once

#include "data/tables/user_profile_table.h"

#include <QString>
#include <QStringList>
#include <optional>

namespace vd {

class GardenDatabase;
class IrrigationAdvisor;

// The plants nobody's timer waters at the property: active plantings of a known crop whose
// effective watering (their own, their zone's, their plot's zone's, the property's) is unset,
// none or by hand, as "Variety (location)" (the crop's name for the placeholder variety). Empty
// without the property's row.
QStringList manualIrrigationPlantLabels(GardenDatabase& db, const std::optional<QString>& propertyId);

// The periodic step of the rain pause: runs the pause tracker when the resume switch is on and
// some plants are watered by hand, else completes open resume reminders. Runs one at a time in
// the process (the background cycle and the dashboard both call it). Never throws.
void syncIrrigationPauseReminders(GardenDatabase& db, const UserProfileData& profile,
                                  IrrigationAdvisor* advisor = nullptr);

} // namespace vd
