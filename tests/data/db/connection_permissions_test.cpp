#include "data/db/connection.h"

#include <QDir>
#include <QFile>
#include <QTemporaryDir>
#include <gtest/gtest.h>

#include <sys/stat.h>

namespace vd {
namespace {

mode_t modeOf(const QString& path) {
    struct stat info {};
    ::stat(QFile::encodeName(path).constData(), &info);
    return info.st_mode & 0777;
}

// Opening clears what group and others may do with the file, and nothing else: a file its owner
// made read-only (0444) stays read-only instead of becoming writable.
TEST(ConnectionPermissions, OnlyGroupAndOtherBitsAreCleared) {
    const struct {
        mode_t before;
        mode_t after;
    } cases[] = {{0444, 0400}, {0644, 0600}, {0666, 0600}, {0600, 0600}, {0400, 0400}};
    for (const auto& c : cases) {
        QTemporaryDir dir;
        const QString path = QDir(dir.path()).filePath(QStringLiteral("garden.sqlite"));
        { const auto made = Connection::acquire(path, {}); }
        ASSERT_EQ(::chmod(QFile::encodeName(path).constData(), c.before), 0);
        { const auto opened = Connection::acquire(path, {}); }
        EXPECT_EQ(modeOf(path), c.after) << std::oct << c.before;
    }
}

} // namespace
} // namespace vd
