// What the journal area offers the shell: the Journal page of the settings hub.

#include "features/home/home_tab_pages.h"
#include "features/journal/journal_screen.h"

namespace vd {

namespace {

const bool kJournalPagesMounted = [] {
    HomeTabPages::mountPage(ShellPage::journal, [] { return new JournalScreen(); });
    return true;
}();

} // namespace

} // namespace vd
