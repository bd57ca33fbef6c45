// The planning pages other areas open: the hub's nursery and perennial-plans cards.

#include "features/home/home_tab_pages.h"
#include "features/planning/nursery_screen.h"
#include "features/planning/perennial_plans_screen.h"
#include "shared/navigator.h"

namespace vd {

namespace {
const bool kPlanningPagesMounted = [] {
    HomeTabPages::mountPage(ShellPage::nursery, [] { return new NurseryScreen(); });
    HomeTabPages::mountPage(ShellPage::perennialPlans, [] { return new PerennialPlansScreen(); });
    return true;
}();
} // namespace

} // namespace vd
