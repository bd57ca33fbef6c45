// What the assistant area offers the shell: its chat page, opened from the home app bar.

#include "features/assistant/assistant_screen.h"
#include "features/home/home_tab_pages.h"

namespace vd {

namespace {

const bool kAssistantPagesMounted = [] {
    HomeTabPages::mountPage(ShellPage::assistant, [] { return new AssistantScreen(); });
    return true;
}();

} // namespace

} // namespace vd
