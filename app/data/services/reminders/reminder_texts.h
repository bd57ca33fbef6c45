#pragma once

namespace vd {

class AppLocalizations;
class GardenDatabase;

// The message table of the profile's language, for reminders written outside the rule engine.
const AppLocalizations& gardenReminderTexts(GardenDatabase& db);

} // namespace vd
