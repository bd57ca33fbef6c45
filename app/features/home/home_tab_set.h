#pragma once

#include "features/home/home_tab_pages.h"

#include <QString>
#include <vector>

namespace vd {

// One tab of the shell: its label (the same in every language) and its icon's name.
struct HomeTabSpec {
    HomeTab tab;
    QString label;
    QString icon;
};

// The tabs for the animals kept, in order. With bees, chickens and other animals all kept,
// one "Animals" tab stands for the flock and the livestock, so there are never more than six.
std::vector<HomeTabSpec> homeTabsFor(bool hasBees, bool hasChickens, bool hasOtherAnimals);
HomeTabSpec homeTabSpec(HomeTab tab);

} // namespace vd
