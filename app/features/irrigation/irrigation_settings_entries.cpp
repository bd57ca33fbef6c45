#include "features/home/home_tab_pages.h"
#include "features/irrigation/irrigation_settings_screen.h"

namespace vd {

namespace {

// The settings page lists the irrigation settings under its "Irrigation & fertigation" row.
const bool kIrrigationEntriesMounted = [] {
    HomeTabPages::mountSettingsEntry(
        {QStringLiteral("water_drop"), QStringLiteral("Irrigation & fertigation"),
         QStringLiteral(
             "System type, schedule, per-zone overrides, inline injectors (EZ-FLO, Mazzei, Dosatron, etc.)"),
         QStringLiteral("irrigationRow"), [] { return new IrrigationSettingsScreen(); }});
    HomeTabPages::mountPage(ShellPage::irrigationSettings, [] { return new IrrigationSettingsScreen(); });
    return true;
}();

} // namespace

} // namespace vd
