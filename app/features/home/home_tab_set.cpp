#include "features/home/home_tab_set.h"

namespace vd {

namespace {
struct Entry {
    HomeTab tab;
    const char* label;
    const char* icon;
};
constexpr Entry kTabs[kHomeTabCount] = {
    {HomeTab::home, "Home", "dashboard"},       {HomeTab::plants, "Plants", "local_florist"},
    {HomeTab::hives, "Hives", "hive"},          {HomeTab::animals, "Animals", "pets"},
    {HomeTab::flock, "Flock", "egg"},           {HomeTab::livestock, "Livestock", "pets"},
    {HomeTab::insights, "Insights", "insights"}, {HomeTab::tasks, "Tasks", "notifications"},
};
} // namespace

HomeTabSpec homeTabSpec(HomeTab tab) {
    const Entry& e = kTabs[static_cast<int>(tab)];
    return {e.tab, QString::fromLatin1(e.label), QString::fromLatin1(e.icon)};
}

std::vector<HomeTabSpec> homeTabsFor(bool hasBees, bool hasChickens, bool hasOtherAnimals) {
    const bool all = hasBees && hasChickens && hasOtherAnimals;
    std::vector<HomeTabSpec> tabs{homeTabSpec(HomeTab::home), homeTabSpec(HomeTab::plants)};
    if (hasBees)
        tabs.push_back(homeTabSpec(HomeTab::hives));
    if (all)
        tabs.push_back(homeTabSpec(HomeTab::animals));
    if (hasChickens && !all)
        tabs.push_back(homeTabSpec(HomeTab::flock));
    if (hasOtherAnimals && !all)
        tabs.push_back(homeTabSpec(HomeTab::livestock));
    tabs.push_back(homeTabSpec(HomeTab::insights));
    tabs.push_back(homeTabSpec(HomeTab::tasks));
    return tabs;
}

} // namespace vd
