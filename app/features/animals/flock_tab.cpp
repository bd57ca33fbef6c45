// The flock page in the home shell's Flock tab (the animals hub holds it through the same factory).
#include "features/animals/flock_screen.h"
#include "features/home/home_tab_pages.h"

namespace vd {
namespace {

const bool kFlockTabMounted =
    HomeTabPages::mount(HomeTab::flock, [](const UserProfileData&, QWidget* parent) -> QWidget* {
        return createFlockScreen(parent);
    });

} // namespace
} // namespace vd
