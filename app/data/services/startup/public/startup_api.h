#pragma once

#include "data/api/result.h"
#include "data/services/startup/public/garden_file_state.h"

#include <QDateTime>
#include <QFuture>
#include <QString>
#include <QStringList>
#include <memory>

namespace vd {

class GardenDatabase;

// The start of the program around the garden file: what the error page offers when it failed.
class StartupApi {
public:
    explicit StartupApi(std::shared_ptr<GardenDatabase> db = {});

    // Whether saves can be stored and whether the open checked the file for damage.
    QFuture<Result<GardenFileState>> fileState() const;
    // The damage check a file too large for the open gets afterwards, on a worker of its own so
    // reads and saves go on meanwhile: the problems found, none for a sound file.
    QFuture<Result<QStringList>> checkForDamage() const;
    // Moves the damaged file (and its journal) aside so a fresh one is made at the next open; after
    // whatever still runs on it.
    QFuture<Result<void>> setDamagedFileAside(QString path, QDateTime now) const;
    // Answers once the work already asked of the file is done.
    QFuture<Result<void>> afterPendingWork() const;

private:
    std::shared_ptr<GardenDatabase> m_db;
};

} // namespace vd
