#pragma once

#include "data/services/startup/public/garden_file_state.h"

#include <QString>
#include <QStringList>

namespace vd {

class GardenFileHealth {
public:
    static GardenFileState stateOf(const QString& path);
    // SQLite's quick check over a read-only connection of its own, so it holds up nothing else;
    // the problems found (at most `limit`), none for a sound file. Throws when the file cannot be read.
    static QStringList quickCheck(const QString& path, int limit = 5);
};

} // namespace vd
