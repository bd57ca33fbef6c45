/*
 * Checks the yearly honey yield PDF by building it from harvest rows and reading it back with
 * poppler's tools. The harvest helper fills a temporary database, the pdf helper passes those rows
 * through the report service into the PDF builder, and the tool and pages helpers inspect the
 * resulting bytes. Harvests must therefore be inserted before the PDF is built. The cases cover a
 * year without harvests, a year long enough to fill several pages, and file names.
 */
#include "data/services/reports/honey_yield_pdf_report.h"

#include "data/db/garden_database.h"
#include "data/services/apiary/honey_yield_report_service.h"
#include "data/tables/honey_harvests_table.h"
#include "l10n/app_localizations.h"
#include "support/garden_rows.h"
#include "support/pdf_tools.h"
#include "support/temp_database.h"

#include <QFile>
#include <QProcess>
#include <QRegularExpression>
#include <QStandardPaths>
#include <QTemporaryDir>
#include <gtest/gtest.h>

namespace vd {
namespace {

using namespace vd::test;

class HoneyYieldPdfTest : public ::testing::Test {
protected:
    void SetUp() override {
        if (!pdfToolsPresent({"pdfinfo", "pdftotext", "pdffonts"}))
            GTEST_SKIP() << "poppler-utils is not installed";
        addGardenProfile(db());
        addHive(db(), QStringLiteral("a"), QStringLiteral("Alpha"), std::nullopt);
    }
    GardenDatabase& db() { return temp.db(); }
    // The lab name is set only together with an attestation, so the number of lab blocks in the
    // PDF follows directly from how many harvests a test attests.
    void harvest(int i, const QDateTime& at, double weight, HoneyUnit unit = HoneyUnit::lb,
                 std::optional<FloralClass> floral = {}, std::optional<FloralAttestation> attestation = {}) {
        db().honeyHarvests().insert(HoneyHarvestsCompanion{
            .id = QStringLiteral("hv%1").arg(i),
            .hiveId = QStringLiteral("a"),
            .harvestedAt = at,
            .weight = weight,
            .unit = unit,
            .floralClass = floral,
            .monofloralSource = std::optional<QString>(),
            .floralAttestation = attestation,
            .labName = attestation ? std::optional(QStringLiteral("Apilab")) : std::nullopt});
    }
    // Units and language are fixed here, because the tests compare literal English text and
    // pounds.
    QByteArray pdf(int year) {
        return HoneyYieldPdfReport::build(
            HoneyYieldReportService(db()).build(year, Units::imperial, std::nullopt),
            lookupAppLocalizations(QStringLiteral("en")));
    }
    QString tool(const char* program, const QByteArray& bytes, QStringList args = {}) const {
        return pdfToolOutput(program, bytes, dir.path(), std::move(args));
    }
    int pages(const QByteArray& bytes) const { return pdfPageCount(bytes, dir.path()); }

    TempDatabase temp;
    QTemporaryDir dir;
};

TEST_F(HoneyYieldPdfTest, AnEmptyYearIsOnePage) {
    const QByteArray bytes = pdf(2025);
    EXPECT_EQ(pages(bytes), 1);
    const QString text = tool("pdftotext", bytes);
    EXPECT_TRUE(text.contains(QStringLiteral("Verdamira - Honey Yield 2025")));
    EXPECT_TRUE(text.contains(QStringLiteral("Total: 0.0 lb"))) << text.toStdString();
    // No harvest exists in any earlier year, so there is nothing to compare with and the report
    // says so.
    EXPECT_TRUE(text.contains(QStringLiteral("First year recorded")));
    EXPECT_TRUE(tool("pdffonts", bytes).contains(QStringLiteral("DejaVu")));
}

TEST_F(HoneyYieldPdfTest, EveryHarvestIsListedWithTheHeaderOnEachPageAndTheLabBlocksFlowOn) {
    // One harvest every second day keeps all 120 within 2025, the last on 27 August. Weights run
    // from 100 to 219 so that each row has its own text to look for. Every third harvest is
    // monofloral and every sixth is also confirmed by a lab.
    for (int i = 0; i < 120; ++i)
        harvest(i, QDateTime(QDate(2025, 1, 1).addDays(i * 2), QTime(12, 0)), 100 + i, HoneyUnit::lb,
                i % 3 == 0 ? std::optional(FloralClass::monofloral) : std::nullopt,
                i % 6 == 0 ? std::optional(FloralAttestation::labConfirmed) : std::nullopt);
    // A harvest in the year before gives the comparison line its base. Its number lies outside 0
    // to 119, so its id can't clash with the loop's.
    harvest(500, QDateTime(QDate(2024, 6, 1), QTime(12, 0)), 100);
    const QByteArray bytes = pdf(2025);
    const QString text = tool("pdftotext", bytes);
    for (int i = 0; i < 120; ++i)
        EXPECT_TRUE(text.contains(QStringLiteral("%1.0 lb").arg(100 + i))) << i;
    // The word stands in the log's column header, so counting it counts the pages that repeat the
    // header.
    const int logPages = int(text.count(QStringLiteral("Moisture")));
    EXPECT_GE(logPages, 3) << "the log's header on each of its pages";
    EXPECT_GT(pages(bytes), 3);
    EXPECT_TRUE(text.contains(QStringLiteral("Monofloral: "))) << "the monofloral line";
    // Multiples of six from 0 to 114 make 20 attested harvests, and a block lost at a page break
    // would lower the count.
    EXPECT_EQ(int(text.count(QStringLiteral("Lab: Apilab"))), 20) << "every lab block";
    EXPECT_TRUE(text.contains(QStringLiteral("% vs 2024")));
}

TEST_F(HoneyYieldPdfTest, FileNamesOfOneYearDiffer) {
    // The two names share the year and differ only by one in the second argument, which must be
    // enough to keep them apart.
    EXPECT_NE(HoneyYieldPdfReport::fileBaseName(2025, 1000), HoneyYieldPdfReport::fileBaseName(2025, 1001));
    EXPECT_TRUE(
        HoneyYieldPdfReport::fileBaseName(2025, 1000).startsWith(QStringLiteral("verdamira-honey-2025-")));
}

} // namespace
} // namespace vd
