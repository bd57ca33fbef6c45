#include "features/backup/recently_deleted_screen.h"
#include "features/backup/restore_flows.h"
#include "features/backup/restore_points_screen.h"
#include "features/home/home_tab_pages.h"
#include "shared/providers/provider_container.h"

namespace vd {

namespace {

const bool kRestorePagesMounted = [] {
    HomeTabPages::mountPage(ShellPage::restorePoints,
                            [] { return new RestorePointsScreen(ProviderContainer::current()); });
    HomeTabPages::mountPage(ShellPage::recentlyDeleted,
                            [] { return new RecentlyDeletedScreen(ProviderContainer::current()); });
    HomeTabPages::mountRestoreFromBackup([](QWidget* page, ProviderContainer* container) {
        RestoreFlows::restoreFromBackup(page, container);
    });
    return true;
}();

} // namespace

} // namespace vd
