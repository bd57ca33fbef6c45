#pragma once

#include <QFile>
#include <QString>
#include <sys/stat.h>

namespace vd::test {

// The file's permission bits (rwx for owner, group and others); 0 when it cannot be read.
inline unsigned permissionBitsOf(const QString& path) {
    struct stat info {};
    return ::stat(QFile::encodeName(path).constData(), &info) == 0 ? info.st_mode & 0777 : 0;
}

} // namespace vd::test
