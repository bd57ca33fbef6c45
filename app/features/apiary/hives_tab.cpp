#include "features/apiary/hive_list_screen.h"
#include "features/home/home_tab_pages.h"

namespace vd {

namespace {
const bool kHivesTabMounted =
    HomeTabPages::mount(HomeTab::hives, [](const UserProfileData&, QWidget* parent) -> QWidget* {
        return new HiveListScreen(parent);
    });
} // namespace

} // namespace vd
