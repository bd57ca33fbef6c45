/*
 * Turns the kinds of animals kept into the ordered list of shell tabs. homeTabsFor picks the tabs
 * and homeTabSpec looks each one up in a constant table, reading the label when called, so a spec
 * keeps the text it was made with.
 */
#include "features/home/home_tab_set.h"

#include "l10n/app_localizations.h"

namespace vd {

namespace {
struct Entry {
    HomeTab tab;
    QString (AppLocalizations::*label)() const;
    const char* icon;
};
// Rows must follow the order of HomeTab, since homeTabSpec indexes by the enum value: hives is 2
// and sits in the third row.
constexpr Entry kTabs[kHomeTabCount] = {
    {HomeTab::home, &AppLocalizations::homeTabHome, "dashboard"},
    {HomeTab::plants, &AppLocalizations::homeTabPlants, "local_florist"},
    {HomeTab::hives, &AppLocalizations::homeTabHives, "hive"},
    {HomeTab::animals, &AppLocalizations::homeTabAnimals, "pets"},
    {HomeTab::flock, &AppLocalizations::homeTabFlock, "egg"},
    {HomeTab::livestock, &AppLocalizations::homeTabLivestock, "pets"},
    {HomeTab::insights, &AppLocalizations::homeTabInsights, "insights"},
    {HomeTab::tasks, &AppLocalizations::homeTabTasks, "notifications"},
};
} // namespace

HomeTabSpec homeTabSpec(HomeTab tab) {
    const Entry& e = kTabs[static_cast<int>(tab)];
    return {e.tab, (AppLocalizations::ofOrTemplate().*e.label)(), QString::fromLatin1(e.icon)};
}

std::vector<HomeTabSpec> homeTabsFor(bool hasBees, bool hasChickens, bool hasOtherAnimals) {
    // Bees and chickens alone give home, plants, hives, flock, insights, tasks; adding other
    // animals puts animals in place of flock, still six.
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
