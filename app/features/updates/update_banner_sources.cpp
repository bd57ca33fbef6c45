#include "features/updates/update_banner_sources.h"

#include "data/services/updates/install_probe.h"
#include "data/services/updates/update_check_service.h"
#include "features/home/home_tab_pages.h"

namespace vd {

void installUpdateBannerSources() {
    auto& services = HomeServices::instance();
    services.checkForUpdate = []() -> std::optional<HomeServices::UpdateOffer> {
        const UpdateCheckService updates;
        const auto found = updates.check();
        if (!found || updates.isDismissed(found->version))
            return std::nullopt;
        return HomeServices::UpdateOffer{found->version, found->url};
    };
    services.dismissUpdate = [](const QString& version) { UpdateCheckService().dismiss(version); };
    services.shouldShowDirectInstallNotice = &shouldShowDirectInstallNotice;
    services.dismissDirectInstallNotice = &dismissDirectInstallNotice;
}

} // namespace vd
