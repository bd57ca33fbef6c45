#include "data/services/updates/public/updates_api.h"

#include "data/api/on_data.h"
#include "data/services/updates/public/install_probe.h"
#include "data/services/updates/update_check_service.h"

#include <QtConcurrent/QtConcurrentRun>

namespace vd {

QFuture<Result<std::optional<UpdateInfo>>> UpdatesApi::undismissedRelease() const {
    return QtConcurrent::run([] {
        return caughtFailure([]() -> std::optional<UpdateInfo> {
            const UpdateCheckService updates;
            auto found = updates.check();
            if (!found || updates.isDismissed(found->version))
                return std::nullopt;
            return found;
        });
    });
}

QFuture<Result<UpdateCheckOutcome>> UpdatesApi::checkNow(ServiceFactory make) const {
    return QtConcurrent::run([make] {
        return caughtFailure([&] {
            const UpdateCheckService service = make ? make() : UpdateCheckService();
            return service.checkReporting(true);
        });
    });
}

QFuture<Result<bool>> UpdatesApi::directInstallNoticeDue() const {
    return QtConcurrent::run([] { return caughtFailure([] { return shouldShowDirectInstallNotice(); }); });
}

void UpdatesApi::dismissRelease(const QString& version) {
    UpdateCheckService().dismiss(version);
}

} // namespace vd
