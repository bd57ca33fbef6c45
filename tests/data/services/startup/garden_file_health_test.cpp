#include "data/schema/schema_migrator.h"
#include "data/services/startup/garden_file_health.h"
#include "support/sqlite_file_fixtures.h"

#include <QDir>
#include <QFile>
#include <QTemporaryDir>
#include <gtest/gtest.h>

namespace vd {
namespace {

class GardenFileHealthTest : public ::testing::Test {
protected:
    QTemporaryDir dir;
    const QString path = QDir(dir.path()).filePath(QStringLiteral("garden.sqlite"));
};

// A file past the open's limit is said to be unchecked; its check afterwards finds damage where
// there is some. The large file here is a sound one grown sparse past the limit: SQLite reads
// only the pages its header counts.
TEST_F(GardenFileHealthTest, ALargeFileIsMarkedUncheckedAndItsLaterCheckFindsDamage) {
    test::writeSqliteFile(path, 120);
    EXPECT_TRUE(GardenFileHealth::stateOf(path).checkedAtOpen);
    EXPECT_TRUE(GardenFileHealth::quickCheck(path).isEmpty());

    {
        QFile file(path);
        ASSERT_TRUE(file.resize(SchemaMigrator::kIntegrityCheckMaxBytes + 4096));
    }
    const GardenFileState large = GardenFileHealth::stateOf(path);
    EXPECT_FALSE(large.checkedAtOpen);
    EXPECT_EQ(large.bytes, SchemaMigrator::kIntegrityCheckMaxBytes + 4096);
    EXPECT_TRUE(GardenFileHealth::quickCheck(path).isEmpty());

    test::damagePage(path);
    EXPECT_FALSE(GardenFileHealth::quickCheck(path).isEmpty());
}

TEST_F(GardenFileHealthTest, AFileThatIsNotThereCannotBeChecked) {
    EXPECT_THROW(GardenFileHealth::quickCheck(path), std::exception);
    const GardenFileState none = GardenFileHealth::stateOf(path);
    EXPECT_TRUE(none.fileWritable);
    EXPECT_EQ(none.bytes, 0);
}

} // namespace
} // namespace vd
