#pragma once

#include "data/api/result.h"

#include <QDateTime>
#include <QFuture>
#include <QString>

namespace vd {

// The start of the program around the garden file: what the error page offers when it failed.
class StartupApi {
public:
    // Moves the damaged file (and its journal) aside so a fresh one is made at the next open; after
    // whatever still runs on it.
    QFuture<Result<void>> setDamagedFileAside(QString path, QDateTime now) const;
    // Answers once the work already asked of the file is done.
    QFuture<Result<void>> afterPendingWork() const;
};

} // namespace vd
