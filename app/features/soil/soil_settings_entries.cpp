#include "features/home/home_tab_pages.h"
#include "features/soil/soil_settings_screen.h"
#include "features/soil/soil_tests_screen.h"
#include "l10n/app_localizations.h"
#include "shared/navigator.h"

namespace vd {

namespace {

// The soil screens are settings rows: the settings page lists them with the other areas' rows.
const bool kSoilEntriesMounted = [] {
    // Their texts are read in the language of the moment the rows are shown.
    HomeTabPages::mountSettingsEntry({QStringLiteral("science"),
                                      [] { return AppLocalizations::ofOrTemplate().soilSoilTests(); },
                                      [] { return AppLocalizations::ofOrTemplate().soilTestsRowSubtitle(); },
                                      QStringLiteral("soilTestsRow"), [] { return new SoilTestsScreen(); }});
    HomeTabPages::mountSettingsEntry(
        {QStringLiteral("landscape"),
         [] { return AppLocalizations::ofOrTemplate().soilSoilIrrigationWater(); },
         [] { return AppLocalizations::ofOrTemplate().soilSettingsRowSubtitle(); },
         QStringLiteral("soilSettingsRow"), [] { return new SoilSettingsScreen(); }});
    // The settings hub opens them by their page too.
    HomeTabPages::mountPage(ShellPage::soilTests, [] { return new SoilTestsScreen(); });
    HomeTabPages::mountPage(ShellPage::soilSettings, [] { return new SoilSettingsScreen(); });
    return true;
}();

} // namespace

} // namespace vd
