#pragma once

#include "data/services/sync/public/sync_delta.h"

#include <QDateTime>

namespace vd {

// A collected delta and the time to ask from at the next exchange with the same peer: taken
// before the first read, so that nothing written during the collection is missed.
struct SyncCollection {
    SyncDelta delta;
    QDateTime nextSince;
};

} // namespace vd
