#include "platform/report_files.h"

#include "platform/standard_folders.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QTemporaryDir>
#include <gtest/gtest.h>

namespace vd {
namespace {

class ReportFilesTest : public ::testing::Test {
protected:
    void SetUp() override {
        StandardFolders::overrideTemporary(temp.filePath(QStringLiteral("tmp")));
        StandardFolders::overrideRuntime(temp.filePath(QStringLiteral("runtime")));
        useDataFolder(QStringLiteral("first"));
    }
    void TearDown() override { StandardFolders::clearOverrides(); }
    void useDataFolder(const QString& name) {
        StandardFolders::overrideDocuments(temp.filePath(QStringLiteral("documents/") + name));
    }
    QTemporaryDir temp;
};

TEST_F(ReportFilesTest, FilesAreOwnerOnlyInAnOwnerOnlyFolderAndNeverOverwritten) {
    const QString name =
        ReportFiles::stampedName(QStringLiteral("verdamira-finance-2025-"), 1'700'000'000'000);
    EXPECT_EQ(name, QStringLiteral("verdamira-finance-2025-1700000000000"));
    const QString first = ReportFiles::write(name, QByteArrayLiteral("one"));
    const QString second = ReportFiles::write(name, QByteArrayLiteral("two"));
    EXPECT_NE(first, second);
    EXPECT_EQ(QFileInfo(first).fileName(), name + QStringLiteral(".pdf"));
    EXPECT_EQ(QFileInfo(second).fileName(), QStringLiteral("verdamira-finance-2025-1700000000001.pdf"));
    for (const QString& path : {first, second}) {
        EXPECT_EQ(QFileInfo(path).permissions() & ~(QFile::ReadUser | QFile::WriteUser),
                  QFile::ReadOwner | QFile::WriteOwner);
        EXPECT_EQ(QFileInfo(path).absolutePath(), QFileInfo(ReportFiles::folder()).absoluteFilePath());
    }
    QFile read(first);
    ASSERT_TRUE(read.open(QIODevice::ReadOnly));
    EXPECT_EQ(read.readAll(), QByteArrayLiteral("one"));
    const auto folder = QFileInfo(ReportFiles::folder()).permissions();
    EXPECT_FALSE(folder & (QFile::ReadGroup | QFile::ReadOther | QFile::ExeGroup | QFile::ExeOther));

    ReportFiles::remove(first);
    EXPECT_FALSE(QFileInfo::exists(first));
    EXPECT_EQ(ReportFiles::removeLeftovers(), 1);
    EXPECT_FALSE(QFileInfo::exists(second));
    EXPECT_EQ(ReportFiles::removeLeftovers(), 0);
}

TEST(ReportFilesNames, ASavedCopyIsOfferedUnderTheReportsNameAndDay) {
    struct Case {
        QString reportName;
        QString offered;
    };
    const Case cases[] = {
        {QStringLiteral("Finance report 2025"), QStringLiteral("Finance report 2025 2026-12-18.pdf")},
        {QStringLiteral("Honey / yield: \"Hive A\"?"), QStringLiteral("Honey yield Hive A 2026-12-18.pdf")},
        {QStringLiteral("../.."), QStringLiteral("Verdamira report 2026-12-18.pdf")},
        {QStringLiteral("  Season\tin review\n"), QStringLiteral("Season in review 2026-12-18.pdf")},
    };
    for (const Case& c : cases)
        EXPECT_EQ(ReportFiles::suggestedName(c.reportName, QDate(2026, 12, 18)), c.offered)
            << c.reportName.toStdString();
}

// Two installations (two data folders) of one user: the start of one leaves alone the report the
// other is sharing, and neither uses the shared temporary folder.
TEST_F(ReportFilesTest, EachDataFolderKeepsAndClearsOnlyItsOwnReports) {
    const QString sharing = ReportFiles::write(QStringLiteral("verdamira-finance-2025-1"), "first's");
    useDataFolder(QStringLiteral("second"));
    const QString own = ReportFiles::write(QStringLiteral("verdamira-finance-2025-1"), "second's");
    EXPECT_NE(QFileInfo(sharing).absolutePath(), QFileInfo(own).absolutePath());
    EXPECT_EQ(ReportFiles::removeLeftovers(), 1);
    EXPECT_FALSE(QFileInfo::exists(own));
    EXPECT_TRUE(QFileInfo::exists(sharing)) << "the other installation's report stays";
    for (const QString& path : {sharing, own})
        EXPECT_TRUE(QFileInfo(path).absolutePath().startsWith(temp.filePath(QStringLiteral("runtime/"))))
            << path.toStdString();
    EXPECT_FALSE(QFileInfo::exists(temp.filePath(QStringLiteral("tmp/verdamira-reports"))));

    useDataFolder(QStringLiteral("first"));
    EXPECT_EQ(ReportFiles::removeLeftovers(), 1);
    EXPECT_FALSE(QFileInfo::exists(sharing));
}

TEST_F(ReportFilesTest, AFolderThatCannotBeWrittenThrowsAndLeavesNothing) {
    StandardFolders::overrideRuntime(temp.filePath(QStringLiteral("missing/and/a/file")));
    QFile blocker(temp.filePath(QStringLiteral("missing")));
    ASSERT_TRUE(blocker.open(QIODevice::WriteOnly)); // a file where the folder would go
    blocker.close();
    EXPECT_THROW(ReportFiles::write(QStringLiteral("x-1"), QByteArrayLiteral("pdf")), std::runtime_error);
}

TEST_F(ReportFilesTest, AFolderThatIsALinkIsRefused) {
    QDir(temp.path()).mkpath(QStringLiteral("elsewhere"));
    QDir(temp.path()).mkpath(QStringLiteral("runtime"));
    ASSERT_TRUE(QFile::link(temp.filePath(QStringLiteral("elsewhere")), ReportFiles::folderPath()));
    EXPECT_THROW(ReportFiles::write(QStringLiteral("x-1"), QByteArrayLiteral("pdf")), std::runtime_error);
    EXPECT_TRUE(QDir(temp.filePath(QStringLiteral("elsewhere"))).isEmpty());
    EXPECT_EQ(ReportFiles::removeLeftovers(), 0) << "nothing is removed through the link";
}

} // namespace
} // namespace vd
