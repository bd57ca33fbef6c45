// What the compost area offers the shell: the Compost page of the settings hub.

#include "features/compost/compost_list_screen.h"
#include "features/home/home_tab_pages.h"

namespace vd {

namespace {

const bool kCompostPagesMounted = [] {
    HomeTabPages::mountPage(ShellPage::compost, [] { return new CompostListScreen(); });
    return true;
}();

} // namespace

} // namespace vd
