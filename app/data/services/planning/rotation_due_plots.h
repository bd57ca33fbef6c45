#pragma once

#include <QDateTime>
#include <QStringList>

namespace vd {

class GardenDatabase;

// The beds, rows and fields of every place still resting from a family grown there, in table
// order: the plots a rotation reminder sends the user to.
QStringList currentlyDueZoneIds(GardenDatabase& db, const QDateTime& now);

} // namespace vd
