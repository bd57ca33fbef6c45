#pragma once

#include <QString>
#include <QStringList>

namespace vd {

// What the start found about the garden file that a later save would otherwise be first to tell.
struct GardenFileState {
    QString path;
    // Whether a save can be stored: the file and its folder (where SQLite writes its journal).
    bool fileWritable = true;
    bool folderWritable = true;
    qint64 bytes = 0;
    // Files above the open's limit are opened without SQLite's quick check.
    bool checkedAtOpen = true;

    bool writable() const { return fileWritable && folderWritable; }
};

class GardenFileHealth {
public:
    static GardenFileState stateOf(const QString& path);
    // SQLite's quick check over a read-only connection of its own, so it holds up nothing else;
    // the problems found (at most `limit`), none for a sound file. Throws when the file cannot be read.
    static QStringList quickCheck(const QString& path, int limit = 5);
};

} // namespace vd
