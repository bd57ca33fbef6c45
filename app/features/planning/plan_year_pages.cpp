// Next season's plan, as other areas open it: the hub's card on what to grow, the plots view on
// its plots, the reminders on the timeline or the plots due for rotation.

#include "features/home/home_tab_pages.h"
#include "features/planning/plan_year_screen.h"
#include "shared/navigator.h"

namespace vd {

namespace {
const bool kPlanYearPagesMounted = [] {
    HomeTabPages::mountPage(ShellPage::planYear,
                            [] { return new PlanYearScreen(PlanYearScreen::whatToGrow); });
    HomeTabPages::mountPlanYearPage([](int initialTab, const QStringList& focusZoneIds) {
        return new PlanYearScreen(initialTab, focusZoneIds);
    });
    return true;
}();
} // namespace

} // namespace vd
