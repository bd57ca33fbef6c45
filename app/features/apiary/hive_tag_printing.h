#pragma once

#include <QStringList>

class QWidget;

namespace vd {

// Builds the tag sheet of these hives off the UI thread under a progress dialog and hands it to
// the share sheet; a failure says "Couldn't build the tag sheet". Nothing shows once `context`
// is gone.
void printHiveTags(QWidget* context, QStringList hiveIds);

} // namespace vd
