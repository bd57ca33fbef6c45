#pragma once

#include <QString>
#include <QStringList>

namespace vd {

class GardenDatabase;

// Deletes the planting's plot links (`planting_zones`) other than those to `keep`, each with a
// tombstone so a paired installation drops it too; call it inside the caller's transaction. The
// number deleted.
int deletePlotLinksWithTombstones(GardenDatabase& db, const QString& plantingId,
                                  const QStringList& keep = {});

} // namespace vd
