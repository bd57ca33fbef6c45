#pragma once

#include "data/repositories/tombstone_row_key.h"

namespace vd {

// The row id a tombstone of a plot link (`planting_zones`, keyed by two columns) carries.
inline QString plotLinkRowId(const QString& plantingId, const QString& zoneId) {
    return TombstoneRowKey::join({plantingId, zoneId});
}

} // namespace vd
