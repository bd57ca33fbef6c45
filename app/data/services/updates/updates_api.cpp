#include "data/services/updates/public/updates_api.h"

#include "data/api/on_data.h"
#include "data/api/on_worker.h"
#include "data/services/updates/public/install_probe.h"
#include "data/services/updates/update_check_service.h"

namespace vd {

QFuture<Result<std::optional<UpdateInfo>>> UpdatesApi::undismissedRelease() const {
    return onWorker([]() -> std::optional<UpdateInfo> {
        const UpdateCheckService updates;
        auto found = updates.check();
        if (!found || updates.isDismissed(found->version))
            return std::nullopt;
        return found;
    });
}

QFuture<Result<UpdateCheckOutcome>> UpdatesApi::checkNow(ServiceFactory make) const {
    return onWorker([make] {
        const UpdateCheckService service = make ? make() : UpdateCheckService();
        return service.checkReporting(true);
    });
}

QFuture<Result<bool>> UpdatesApi::directInstallNoticeDue() const {
    return onWorker([] { return shouldShowDirectInstallNotice(); });
}

void UpdatesApi::dismissRelease(const QString& version) {
    UpdateCheckService().dismiss(version);
}

} // namespace vd
