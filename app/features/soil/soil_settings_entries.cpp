#include "features/home/home_tab_pages.h"
#include "features/soil/soil_settings_screen.h"
#include "features/soil/soil_tests_screen.h"
#include "shared/navigator.h"

namespace vd {

namespace {

// The soil screens are settings rows: the settings page lists them with the other areas' rows.
const bool kSoilEntriesMounted = [] {
    HomeTabPages::mountSettingsEntry(
        {QStringLiteral("science"), QStringLiteral("Soil tests"),
         QStringLiteral("Enter results from your local extension lab to tune fertilizer recs"),
         QStringLiteral("soilTestsRow"), [] { return new SoilTestsScreen(); }});
    HomeTabPages::mountSettingsEntry(
        {QStringLiteral("landscape"), QStringLiteral("Soil & irrigation water"),
         QStringLiteral("pH band, salinity, free lime, sodium and irrigation-water EC"),
         QStringLiteral("soilSettingsRow"), [] { return new SoilSettingsScreen(); }});
    // The settings hub opens them by their page too.
    HomeTabPages::mountPage(ShellPage::soilTests, [] { return new SoilTestsScreen(); });
    HomeTabPages::mountPage(ShellPage::soilSettings, [] { return new SoilSettingsScreen(); });
    return true;
}();

} // namespace

} // namespace vd
