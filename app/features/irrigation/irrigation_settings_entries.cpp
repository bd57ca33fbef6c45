#include "features/home/home_tab_pages.h"
#include "features/irrigation/irrigation_settings_screen.h"
#include "l10n/app_localizations.h"

namespace vd {

namespace {

// The settings page lists the irrigation settings under its "Irrigation & fertigation" row, its
// texts read in the language of the moment the row is shown.
const bool kIrrigationEntriesMounted = [] {
    HomeTabPages::mountSettingsEntry(
        {QStringLiteral("water_drop"),
         [] { return AppLocalizations::ofOrTemplate().irrigationSettingsRowTitle(); },
         [] { return AppLocalizations::ofOrTemplate().irrigationSettingsRowSubtitle(); },
         QStringLiteral("irrigationRow"), [] { return new IrrigationSettingsScreen(); }});
    HomeTabPages::mountPage(ShellPage::irrigationSettings, [] { return new IrrigationSettingsScreen(); });
    return true;
}();

} // namespace

} // namespace vd
