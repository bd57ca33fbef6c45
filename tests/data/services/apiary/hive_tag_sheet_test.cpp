#include "data/services/apiary/public/hive_tag_sheet.h"

#include "data/services/apiary/public/hive_deep_link.h"
#include "platform/clock.h"

#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QFileInfo>
#include <QProcess>
#include <QRegularExpression>
#include <QStandardPaths>
#include <QTemporaryDir>
#include <ctime>
#include <gtest/gtest.h>

namespace vd {
namespace {

// The poppler and zbar command-line tools (scripts/install-deps.sh installs them).
QString runTagTool(const QString& program, const QStringList& arguments) {
    QProcess p;
    p.start(program, arguments);
    if (!p.waitForFinished(30'000) || p.exitCode() != 0)
        return {};
    return QString::fromUtf8(p.readAllStandardOutput());
}

bool tagToolsPresent() {
    for (const char* tool : {"pdfinfo", "pdftotext", "pdftoppm", "zbarimg"})
        if (QStandardPaths::findExecutable(QString::fromLatin1(tool)).isEmpty())
            return false;
    return true;
}

QString tagHiveId(int i) {
    return QStringLiteral("5a1d3e2f-0000-4000-8000-%1").arg(i, 12, 10, QLatin1Char('0'));
}

std::vector<HiveTag> tagsOfCount(int n) {
    std::vector<HiveTag> tags;
    for (int i = 0; i < n; ++i)
        tags.push_back(HiveTag{tagHiveId(i), QStringLiteral("Hive %1").arg(i + 1),
                               i % 2 ? QStringLiteral("North yard") : QString(),
                               QDateTime(QDate(2024, 4, 1 + i), QTime(12, 0))});
    return tags;
}

class HiveTagSheetTest : public ::testing::Test {
protected:
    void SetUp() override {
        if (!tagToolsPresent())
            GTEST_SKIP() << "poppler-utils and zbar-tools are not installed";
    }
    QString writeSheet(int n) { return HiveTagSheet::write(tagsOfCount(n), dir.path()); }
    QTemporaryDir dir;
};

TEST_F(HiveTagSheetTest, SheetsAreA4WithNineTagsAPage) {
    struct Case {
        int tags;
        int pages;
    };
    for (const Case c : {Case{1, 1}, Case{4, 1}, Case{10, 2}}) {
        const QString path = writeSheet(c.tags);
        const QString info = runTagTool(QStringLiteral("pdfinfo"), {path});
        EXPECT_TRUE(info.contains(QRegularExpression(QStringLiteral("Pages:\\s+%1\\n").arg(c.pages))))
            << c.tags;
        EXPECT_TRUE(info.contains(QStringLiteral("(A4)"))) << info.toStdString();
        const QString text =
            runTagTool(QStringLiteral("pdftotext"), {QStringLiteral("-layout"), path, QStringLiteral("-")});
        for (int i = 0; i < c.tags; ++i)
            EXPECT_TRUE(text.contains(QStringLiteral("Hive %1").arg(i + 1))) << c.tags;
        EXPECT_EQ(text.contains(QStringLiteral("North yard")), c.tags > 1);
        EXPECT_TRUE(text.contains(QStringLiteral("Apr 1, 2024")));
        EXPECT_EQ(text.count(QStringLiteral("Scan with the Verdamira app")), c.tags);
    }
    // The tenth tag is alone on the second page.
    const QString path = writeSheet(10);
    const QString second = runTagTool(QStringLiteral("pdftotext"),
                                      {QStringLiteral("-f"), QStringLiteral("2"), path, QStringLiteral("-")});
    EXPECT_TRUE(second.contains(QStringLiteral("Hive 10")));
    EXPECT_FALSE(second.contains(QStringLiteral("Hive 9\n")));
}

TEST_F(HiveTagSheetTest, ARenderedTagScansToItsHiveLink) {
    const QString path = writeSheet(4);
    const QString prefix = dir.filePath(QStringLiteral("render"));
    runTagTool(QStringLiteral("pdftoppm"),
               {QStringLiteral("-r"), QStringLiteral("150"), QStringLiteral("-png"),
                QStringLiteral("-singlefile"), path, prefix});
    const QString codes =
        runTagTool(QStringLiteral("zbarimg"), {QStringLiteral("-q"), prefix + QStringLiteral(".png")});
    for (int i = 0; i < 4; ++i)
        EXPECT_TRUE(codes.contains(QStringLiteral("QR-Code:") + buildHiveTagUrl(tagHiveId(i))))
            << codes.toStdString();
}

TEST_F(HiveTagSheetTest, ALongNameWrapsToTwoLinesAndNoMore) {
    std::vector<HiveTag> tags = tagsOfCount(1);
    tags[0].name =
        QStringLiteral("The very long hive name that goes on past the tag edge and further still beyond");
    const QString path = HiveTagSheet::write(tags, dir.path());
    const QString text = runTagTool(QStringLiteral("pdftotext"), {path, QStringLiteral("-")});
    EXPECT_TRUE(text.contains(QStringLiteral("The very long")));
    EXPECT_FALSE(text.contains(QStringLiteral("beyond")));
}

TEST_F(HiveTagSheetTest, FileNamesCarryMillisecondsAndOldSheetsGo) {
    const QDateTime now(QDate(2025, 6, 1), QTime(8, 0));
    QString first, second;
    {
        ScopedClock clock(now);
        first = writeSheet(1);
        second = writeSheet(1);
    }
    EXPECT_NE(first, second);
    EXPECT_EQ(QFileInfo(first).fileName(),
              QStringLiteral("verdamira-hive-tags-%1.pdf").arg(now.toMSecsSinceEpoch()));
    QFile foreign(dir.filePath(QStringLiteral("notes.pdf")));
    ASSERT_TRUE(foreign.open(QIODevice::WriteOnly));
    foreign.close();
    ScopedClock later(now.addDays(1).addSecs(60));
    const QString third = writeSheet(1);
    EXPECT_FALSE(QFileInfo::exists(first));
    EXPECT_FALSE(QFileInfo::exists(second));
    EXPECT_TRUE(QFileInfo::exists(third));
    EXPECT_TRUE(foreign.exists());
}

// The processor time of this thread, not the wall clock: the tests share the machine with others.
double tagSheetThreadSeconds() {
    timespec t{};
    clock_gettime(CLOCK_THREAD_CPUTIME_ID, &t);
    return double(t.tv_sec) + double(t.tv_nsec) / 1e9;
}

TEST(HiveTagSheetSpeed, ThreeHundredTagsUnderThreeSeconds) {
    const double start = tagSheetThreadSeconds();
    const QByteArray pdf = HiveTagSheet::build(tagsOfCount(300));
    EXPECT_LT(tagSheetThreadSeconds() - start, 3.0);
    EXPECT_TRUE(pdf.startsWith("%PDF"));
}

} // namespace
} // namespace vd
