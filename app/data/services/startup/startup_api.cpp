#include "data/services/startup/startup_api.h"

#include "data/api/on_data.h"
#include "data/services/startup/damaged_file_set_aside.h"

namespace vd {

QFuture<Result<void>> StartupApi::setDamagedFileAside(QString path, QDateTime now) const {
    return onData([path, now] { DamagedFileSetAside::moveAside(path, now); });
}

QFuture<Result<void>> StartupApi::afterPendingWork() const {
    return onData([] {});
}

} // namespace vd
