// What the insights area offers the shell: the Insights tab.

#include "features/home/home_tab_pages.h"
#include "features/insights/insights_screen.h"

namespace vd {

namespace {

const bool kInsightsTabMounted =
    HomeTabPages::mount(HomeTab::insights, [](const UserProfileData&, QWidget* parent) -> QWidget* {
        return new InsightsScreen(parent);
    });

} // namespace

} // namespace vd
