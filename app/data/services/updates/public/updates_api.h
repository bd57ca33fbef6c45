#pragma once

#include "data/api/result.h"
#include "data/services/updates/public/update_info.h"

#include <QFuture>
#include <functional>
#include <optional>

namespace vd {

class UpdateCheckService;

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
    QFuture<Result<UpdateCheckOutcome>> checkNow(ServiceFactory make = {}) const;
    // Whether the notice about a second, directly downloaded copy is to show.
    QFuture<Result<bool>> directInstallNoticeDue() const;
    // Puts off the release's banner for good ("Later"); a preference write, on the calling thread.
    static void dismissRelease(const QString& version);
};

} // namespace vd
