#pragma once

#include <QString>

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

} // namespace vd
