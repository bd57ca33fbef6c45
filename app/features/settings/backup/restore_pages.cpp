#include "features/home/home_tab_pages.h"
#include "features/settings/backup/recently_deleted_screen.h"
#include "features/settings/backup/restore_flows.h"
#include "features/settings/backup/restore_points_screen.h"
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
