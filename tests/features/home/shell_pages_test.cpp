#include "features/home/home_tab_pages.h"

#include <algorithm>
#include <gtest/gtest.h>
#include <iterator>

namespace vd {
namespace {

bool isToCome(ShellPage page) {
    return std::find(std::begin(kShellPagesToCome), std::end(kShellPagesToCome), page) !=
           std::end(kShellPagesToCome);
}

// Every page an area declares is mounted by the area that builds it; a page still to come is
// listed as such, so its rows stay hidden rather than silently missing.
TEST(ShellPages, EveryDeclaredPageHasItsFactory) {
    for (int i = 0; i < kShellPageCount; ++i) {
        const auto page = static_cast<ShellPage>(i);
        EXPECT_EQ(HomeTabPages::hasPage(page), !isToCome(page))
            << shellPageName(page).toStdString()
            << (isToCome(page) ? " is mounted: take it off the pages to come" : " has no factory");
    }
    for (int i = 0; i < kRecordPageCount; ++i)
        EXPECT_TRUE(HomeTabPages::recordPage(static_cast<RecordPage>(i))) << "record page " << i;
}

} // namespace
} // namespace vd
