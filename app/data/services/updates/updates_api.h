#pragma once

#include "data/api/result.h"
#include "data/services/updates/update_check_service.h"

#include <QFuture>
#include <functional>
#include <optional>

namespace vd {

// Newer releases and how this copy was installed. Each call asks the network or the system, so
// it runs on a worker of its own, never on the data thread.
class UpdatesApi {
public:
    // The service a check runs with; none for the built-in one (tests give their own).
    using ServiceFactory = std::function<UpdateCheckService()>;

    // The newer release, unless the user put it off ("Later").
    QFuture<Result<std::optional<UpdateInfo>>> undismissedRelease() const;
    // A check that asks the network even within the remembered day, telling a failed fetch from
    // "nothing newer".
    QFuture<Result<UpdateCheckService::Outcome>> checkNow(ServiceFactory make = {}) const;
    // Whether the notice about a second, directly downloaded copy is to show.
    QFuture<Result<bool>> directInstallNoticeDue() const;
};

} // namespace vd
