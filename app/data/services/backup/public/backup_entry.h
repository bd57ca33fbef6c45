#pragma once

#include <QDateTime>
#include <QString>

namespace vd {

// The folder the user picked for the copies of the daily backup.
struct BackupFolderChoice {
    QString identifier; // absolute path
    QString label;
    bool operator==(const BackupFolderChoice&) const = default;
};

// One backup archive found in a folder.
struct BackupEntry {
    QString fileName;
    QDateTime lastModified;
    qint64 size = 0;
    QString path;
};

} // namespace vd
