/*
 * Assigns callbacks on the shared HomeServices instance that turn update checks and dismissals
 * into calls on the updates service; a second run only assigns them again.
 */
#include "features/updates/update_banner_sources.h"

#include "data/services/updates/public/install_probe.h"
#include "data/services/updates/public/updates_api.h"
#include "features/home/home_tab_pages.h"

namespace vd {

void installUpdateBannerSources() {
    auto& services = HomeServices::instance();
    services.checkForUpdate = [](UpdatesApi& updates) {
        return updates.undismissedRelease().then([](const Result<std::optional<UpdateInfo>>& found)
                                                     -> Result<std::optional<HomeServices::UpdateOffer>> {
            // Three outcomes stay apart: a failed check passes its failure on, a successful one
            // without a release gives an empty offer, and a found release keeps just its version
            // and url.
            if (!found.ok())
                return found.failure();
            if (!found.value())
                return std::optional<HomeServices::UpdateOffer>();
            return std::optional<HomeServices::UpdateOffer>({found.value()->version, found.value()->url});
        });
    };
    services.dismissUpdate = [](const QString& version) { UpdatesApi::dismissRelease(version); };
    services.shouldShowDirectInstallNotice = [](UpdatesApi& updates) {
        return updates.directInstallNoticeDue();
    };
    services.dismissDirectInstallNotice = &dismissDirectInstallNotice;
}

} // namespace vd
