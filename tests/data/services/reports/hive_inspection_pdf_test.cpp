/*
 * Renders hive inspection reports as PDFs and checks the text that poppler's command line tools
 * read back from them. Each test starts from a temporary database holding a profile and one hive,
 * h1, to which the helpers add inspections and harvests. The text helper then gathers the rows,
 * builds the document and extracts its text, so rows must be written before it is called. The
 * second test writes report files to disk instead, and checks their names and that a newer report
 * replaces the older one.
 */
#include "data/services/reports/hive_inspection_pdf.h"

#include "data/db/garden_database.h"
#include "data/tables/hive_inspections_table.h"
#include "data/tables/honey_harvests_table.h"
#include "l10n/app_localizations.h"
#include "platform/clock.h"
#include "platform/report_files.h"
#include "support/garden_rows.h"
#include "support/pdf_tools.h"
#include "support/temp_database.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QProcess>
#include <QStandardPaths>
#include <QTemporaryDir>
#include <gtest/gtest.h>

namespace vd {
namespace {

using namespace vd::test;

const QDateTime kPdfNow(QDate(2026, 6, 20), QTime(10, 0));

QString hivePdfTool(const char* program, const QByteArray& pdf) {
    // The directory is deleted when this function returns. That is fine because the tool's output
    // comes back as a string, not as a path into the directory.
    QTemporaryDir dir;
    return pdfToolOutput(program, pdf, dir.path());
}

class HiveInspectionPdfTest : public ::testing::Test {
protected:
    void SetUp() override {
        // GTEST_SKIP returns from SetUp and keeps the test body from running, so a machine without
        // the tools reports a skip instead of failures.
        if (!pdfToolsPresent({"pdftotext", "pdffonts"}))
            GTEST_SKIP() << "poppler-utils is not installed";
        addGardenProfile(db());
        addHive(db(), QStringLiteral("h1"), QStringLiteral("Blue"), std::nullopt);
    }
    GardenDatabase& db() { return temp.db(); }
    // The row comes in by value and gets its id, hive and time here, so a test names only the
    // fields it wants recorded and leaves the others unset.
    void inspect(const char* id, const QDateTime& at, HiveInspectionsCompanion row) {
        row.id = QString::fromLatin1(id);
        row.hiveId = QStringLiteral("h1");
        row.inspectedAt = at;
        db().hiveInspections().insert(row);
    }
    void harvest(const char* id, const QDateTime& at, double weight, HoneyUnit unit) {
        db().honeyHarvests().insert(HoneyHarvestsCompanion{.id = QString::fromLatin1(id),
                                                           .hiveId = QStringLiteral("h1"),
                                                           .harvestedAt = at,
                                                           .weight = weight,
                                                           .unit = unit});
    }
    // Without a start the report covers every inspection of the hive; with one, inspections before
    // it are left out.
    QString text(const std::optional<QDateTime>& start = std::nullopt) {
        return hivePdfTool("pdftotext", HiveInspectionPdf::build(
                                            HiveInspectionPdf::gather(db(), QStringLiteral("h1"), start),
                                            AppLocalizations::ofOrTemplate(), kPdfNow.date()));
    }

    TempDatabase temp;
    ScopedClock clock{kPdfNow};
};

TEST_F(HiveInspectionPdfTest, TheReportListsYearsAndInspectionsNewestFirstWithWhatWasRecorded) {
    // The inspections go in oldest first, so a report that kept insertion order would fail the
    // order checks below. This one carries the sole varroa count, which 2025 must show as 4.0 with
    // n=1.
    inspect("old", QDateTime(QDate(2025, 5, 1), QTime(10, 0)),
            {.queenSeen = TriBool::unknown, .varroaCount = 4, .temperament = 2});
    inspect("notes", QDateTime(QDate(2026, 5, 1), QTime(10, 0)), {.notes = QStringLiteral("only a note")});
    // Several values here test a reading rule: precipitation of 0 must print no rain text, the
    // exact 5.5 frames must win over 6, and the number 3 among the pests must be dropped while
    // both names stay.
    inspect("full", QDateTime(QDate(2026, 6, 1), QTime(10, 0)),
            {.weatherSnapshotJson = QStringLiteral("{\"tempF\":68,\"humidity\":55,\"precipTodayIn\":0}"),
             .queenSeen = TriBool::yes,
             .broodPatternRating = 4,
             .framesOfBees = 8,
             .framesOfHoney = 6,
             .framesOfHoneyExact = 5.5,
             .pestsObservedJson = QStringLiteral("[\"wax moth\", 3, \"ants\"]")});
    // Pounds and gallons meet in one year, so the total is converted and marked as mixed: 63.7 lb
    // less these 40 leaves 23.7 lb for the two gallons.
    harvest("a", QDateTime(QDate(2026, 6, 2), QTime(10, 0)), 40, HoneyUnit::lb);
    harvest("b", QDateTime(QDate(2026, 6, 3), QTime(10, 0)), 2, HoneyUnit::gallon);
    const QString pdf = text();
    EXPECT_TRUE(pdf.contains(QStringLiteral("Inspection report - generated Jun 20, 2026")));
    EXPECT_LT(pdf.indexOf(QStringLiteral("2026")), pdf.indexOf(QStringLiteral("2025")));
    EXPECT_TRUE(pdf.contains(QStringLiteral("63.7 lb (mixed)")));
    // The dash is accepted in either layout, because pdftotext may put neighbouring table cells on
    // separate lines or on one.
    EXPECT_TRUE(pdf.contains(QStringLiteral("2025\n\n-\n")) || pdf.contains(QStringLiteral("2025 -")))
        << "a year of inspections alone shows no honey: " << pdf.toStdString();
    EXPECT_TRUE(pdf.contains(QStringLiteral("4.0 (n=1)")));
    EXPECT_TRUE(pdf.contains(QStringLiteral("3 entries")));
    EXPECT_LT(pdf.indexOf(QStringLiteral("Jun 1, 2026")), pdf.indexOf(QStringLiteral("May 1, 2025")));
    EXPECT_TRUE(pdf.contains(QStringLiteral("Queen seen: Unsure")));
    EXPECT_TRUE(pdf.contains(QStringLiteral("Brood pattern: 4/5")));
    // The frames as typed, not the whole count they round to.
    EXPECT_TRUE(pdf.contains(QStringLiteral("Frames of honey: 5.5"))) << pdf.toStdString();
    EXPECT_TRUE(pdf.contains(QStringLiteral("Pests observed: wax moth, ants")));
    EXPECT_TRUE(pdf.contains(QStringLiteral("Weather: 68°F - 55% RH")));
    EXPECT_FALSE(pdf.contains(QStringLiteral("rain today")));
    EXPECT_TRUE(pdf.contains(QStringLiteral("(no fields recorded)")));
    EXPECT_TRUE(pdf.contains(QStringLiteral("only a note")));
    EXPECT_TRUE(pdf.contains(QStringLiteral("Verdamira - page 1 / 1")));

    // A range after every inspection: the yearly table stays, no blocks.
    const QString empty = text(kPdfNow.addDays(1));
    EXPECT_TRUE(empty.contains(QStringLiteral("0 entries")));
    EXPECT_TRUE(empty.contains(QStringLiteral("Year-over-year")));
    EXPECT_FALSE(empty.contains(QStringLiteral("Queen seen")));

    // The same stored 68°F must now print as (68 - 32) * 5 / 9 = 20°C, while the humidity stays
    // 55%.
    db().execute(QStringLiteral("UPDATE user_profile SET units = 'metric'"));
    EXPECT_TRUE(text().contains(QStringLiteral("Weather: 20°C - 55% RH")));
    EXPECT_TRUE(hivePdfTool("pdffonts", HiveInspectionPdf::build(
                                            HiveInspectionPdf::gather(db(), QStringLiteral("h1"), {}),
                                            AppLocalizations::ofOrTemplate(), kPdfNow.date()))
                    .contains(QStringLiteral("DejaVu")));
}

TEST_F(HiveInspectionPdfTest, FileNamesStayInsideTheReportsFolderAndReplaceTheHivesEarlierReport) {
    struct Case {
        QString name;
        QString prefix;
    };
    // Two spaces give one hyphen and letters go to lower case. Slashes, backslashes and control
    // characters become hyphens, so the last case before the long name ends in two: one for the
    // control character and one that closes the prefix.
    const Case cases[] = {
        {QStringLiteral("North  Yard 2"), QStringLiteral("verdamira-north-yard-2-")},
        {QStringLiteral(".."), QStringLiteral("verdamira-..-")},
        {QStringLiteral("a/b"), QStringLiteral("verdamira-a-b-")},
        {QStringLiteral("a\\b"), QStringLiteral("verdamira-a-b-")},
        {QStringLiteral("tab\there\x01"), QStringLiteral("verdamira-tab-here--")},
        {QString(300, u'x'),
         QStringLiteral("verdamira-") + QString(HiveInspectionPdf::kMaxNamePart, u'x') + u'-'},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(HiveInspectionPdf::filePrefix(c.name), c.prefix);
        HiveInspectionReport report{.hiveName = c.name};
        const QString path = HiveInspectionPdf::write(report, AppLocalizations::ofOrTemplate(), kPdfNow);
        // A name holding a separator or two dots must not move the file into another folder.
        EXPECT_EQ(QFileInfo(path).absolutePath(), QFileInfo(ReportFiles::folder()).absoluteFilePath());
        EXPECT_TRUE(QFileInfo(path).fileName().startsWith(c.prefix));
        // A minute later the report gets another file name. The two checks below can hold together
        // only if the second write made a new file and removed the first.
        const QString again =
            HiveInspectionPdf::write(report, AppLocalizations::ofOrTemplate(), kPdfNow.addSecs(60));
        EXPECT_FALSE(QFile::exists(path));
        EXPECT_TRUE(QFile::exists(again));
        ReportFiles::remove(again);
    }
}

} // namespace
} // namespace vd
