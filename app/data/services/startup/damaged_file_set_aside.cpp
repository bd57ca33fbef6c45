/*
 * Sets a damaged file aside purely by renaming: a free dated name is chosen first, then the main
 * file moves, then its side files follow under the same new stem.
 */
#include "data/services/startup/damaged_file_set_aside.h"

#include <QFile>
#include <QFileInfo>
#include <stdexcept>

namespace vd {

namespace {
// SQLite keeps these beside the file; they belong to the damaged file, never to the fresh one.
constexpr const char* kSideSuffixes[] = {"-journal", "-wal", "-shm"};
} // namespace

QString DamagedFileSetAside::asideName(const QString& path, const QDateTime& now) {
    const QString base = path + QStringLiteral(".damaged-") + now.toString(QStringLiteral("yyyyMMdd-HHmmss"));
    QString candidate = base;
    // Counting starts at 2, so a second file set aside within the same second ends in "-2" and a
    // third in "-3".
    for (int n = 2; QFileInfo::exists(candidate); ++n)
        candidate = base + QStringLiteral("-%1").arg(n);
    return candidate;
}

QString DamagedFileSetAside::moveAside(const QString& path, const QDateTime& now) {
    if (!QFileInfo::exists(path))
        throw std::runtime_error(QStringLiteral("%1 does not exist").arg(path).toStdString());
    const QString target = asideName(path, now);
    QFile file(path);
    if (!file.rename(target))
        throw std::runtime_error(
            QStringLiteral("%1 could not be renamed in %2 (%3)")
                .arg(QFileInfo(path).fileName(), QFileInfo(path).absolutePath(), file.errorString())
                .toStdString());
    // Reached only after the main file has moved, so a failed rename leaves the set together.
    // SQLite finds side files by name and would take one at the old path for the fresh file's.
    for (const char* suffix : kSideSuffixes) {
        const QString side = path + QLatin1String(suffix);
        if (QFileInfo::exists(side))
            QFile::rename(side, target + QLatin1String(suffix));
    }
    return target;
}

} // namespace vd
