#include "data/services/startup/public/startup_api.h"

#include "data/api/on_data.h"
#include "data/api/on_worker.h"
#include "data/db/garden_database.h"
#include "data/services/startup/damaged_file_set_aside.h"
#include "data/services/startup/garden_file_health.h"

namespace vd {

StartupApi::StartupApi(std::shared_ptr<GardenDatabase> db)
    : m_db(std::move(db)) {}

QFuture<Result<GardenFileState>> StartupApi::fileState() const {
    return onData([db = m_db] { return GardenFileHealth::stateOf(db ? db->path() : QString()); });
}

QFuture<Result<QStringList>> StartupApi::checkForDamage() const {
    const QString path = m_db ? m_db->path() : QString();
    // A read-only handle of its own that reads the whole file: on a worker, so the window's reads
    // and writes go on meanwhile (it holds no lock of theirs).
    return onWorker([path] { return GardenFileHealth::quickCheck(path); });
}

QFuture<Result<void>> StartupApi::setDamagedFileAside(QString path, QDateTime now) const {
    return onData([path, now] { DamagedFileSetAside::moveAside(path, now); });
}

QFuture<Result<void>> StartupApi::afterPendingWork() const {
    return onData([] {});
}

} // namespace vd
