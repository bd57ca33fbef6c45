#pragma once

#include <QString>

namespace vd {

// The row id a tombstone of a plot link (`planting_zones`, keyed by two columns) carries: the
// key values joined by a comma, as sync names such rows.
inline QString plotLinkRowId(const QString& plantingId, const QString& zoneId) {
    return plantingId + u',' + zoneId;
}

} // namespace vd
