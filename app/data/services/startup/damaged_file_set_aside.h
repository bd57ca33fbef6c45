#pragma once

#include <QDateTime>
#include <QString>

namespace vd {

// Moves a damaged database file (and SQLite's side files) aside under a dated name, so the next
// open starts a fresh file while the damaged one is kept, untouched, beside it.
class DamagedFileSetAside {
public:
    // The name the file gets: "<file>.damaged-<yyyyMMdd-HHmmss>", with a number added when taken.
    static QString asideName(const QString& path, const QDateTime& now);
    // Renames the file; returns the new path. Throws std::runtime_error naming why it could not.
    static QString moveAside(const QString& path, const QDateTime& now);
};

} // namespace vd
