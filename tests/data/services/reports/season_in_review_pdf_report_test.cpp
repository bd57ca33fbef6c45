/*
 * Builds season review PDFs from hand-filled data and reads them back with the poppler command
 * line tools, since the bytes themselves say little about what is printed. Text, page count,
 * document info and fonts are each taken from a different tool. No database takes part: full()
 * supplies a year with every domain, and the other tests leave fields unset to see which pages and
 * rows disappear. The default locale and the folder overrides are process-wide, so the tests that
 * change them have to put them back.
 */
#include "data/services/reports/season_in_review_pdf_report.h"

#include "data/helpers/property_time_zone.h"
#include "data/services/reports/public/report_texts.h"
#include "l10n/app_localizations.h"
#include "platform/report_files.h"
#include "platform/standard_folders.h"

#include "support/pdf_tools.h"

#include <QFile>
#include <QFileInfo>
#include <QProcess>
#include <QRegularExpression>
#include <QStandardPaths>
#include <QTemporaryDir>
#include <gtest/gtest.h>

namespace vd {
namespace {

class SeasonInReviewPdfReportTest : public ::testing::Test {
protected:
    void SetUp() override {
        // The skip happens in SetUp, so GoogleTest leaves out the test body and no test tries to
        // run a tool that is absent.
        if (!test::pdfToolsPresent({"pdfinfo", "pdftotext", "pdffonts", "pdftoppm"}))
            GTEST_SKIP() << "poppler-utils is not installed";
    }
    // The Arabic test changes the process-wide default locale. Restoring it here and not at the
    // end of that test also covers a body that stops early.
    void TearDown() override { QLocale::setDefault(QLocale(QLocale::English, QLocale::UnitedStates)); }

    static QByteArray pdf(const SeasonInReviewData& data, const char* language = "en") {
        return SeasonInReviewPdfReport::build(data, lookupAppLocalizations(QString::fromLatin1(language)));
    }
    // Runs one poppler program on the bytes, with the fixture's temporary directory as its working
    // place. raw is false except where the Arabic test needs the letter forms as they were drawn.
    QString tool(const char* program, const QByteArray& bytes, QStringList args = {},
                 bool raw = false) const {
        return test::pdfToolOutput(program, bytes, dir.path(), std::move(args), raw);
    }
    int pages(const QByteArray& bytes) const { return test::pdfPageCount(bytes, dir.path()); }
    // Amounts are held in imperial units and chosen to convert to easily recognised metric ones:
    // 22.0462 lb is 10.0 kg, 11.0231 lb is 5.0 kg, 95 °F is 35 °C, 2 in of rain is 50.8 mm and 2
    // gallons are 7.6 L.
    static SeasonInReviewData full(Units units) {
        SeasonInReviewData d;
        d.year = 2024;
        d.units = units;
        d.garden = GardenSummary{.started = 3,
                                 .active = 2,
                                 .lost = 1,
                                 .topPerformers = {QStringLiteral("Basil")},
                                 .mostCommonPressure = ArchivedReason::killedByCold};
        d.bees = BeeSummary{.activeHives = 2,
                            .totalHoneyLb = 22.0462,
                            .bestHiveName = QStringLiteral("North"),
                            .bestHiveLb = 11.0231,
                            .hiveTreatments = 1};
        // The average does not follow from the other two figures: 1200 eggs over 300 days would be
        // 4.0. A printed 3.3 therefore shows that the report rounds the value it is given and does
        // not work it out again.
        d.flock = FlockSummary{
            .totalEggs = 1200, .eggsPerDay = 3.27, .eggDays = 300, .bestMonth = 5, .broodyEvents = 2};
        d.livestock = LivestockSummary{.countByKind = {{LivestockKind::goat, 3}, {LivestockKind::cow, 1}},
                                       .milkGallons = 2,
                                       .offspringBorn = 2};
        d.weather = WeatherHighlights{.hottestF = 95,
                                      .hottestAt = propertyDateTime(QDate(2024, 7, 14), QTime(15, 0)),
                                      .coldestF = 14,
                                      .wettestMonth = 3,
                                      .wettestMonthRainIn = 2,
                                      .growingSeasonDays = 187};
        d.atAGlance = {4, 5, 6};
        return d;
    }

    QTemporaryDir dir;
};

TEST_F(SeasonInReviewPdfReportTest, AnEmptyYearIsTheCoverAndAWeatherPageOnlyWithFrostDates) {
    SeasonInReviewData empty;
    empty.year = 2021;
    QByteArray bytes = pdf(empty);
    EXPECT_EQ(pages(bytes), 1);
    QString text = tool("pdftotext", bytes, {QStringLiteral("-layout")});
    EXPECT_TRUE(text.contains(QStringLiteral("2021 Season in Review"))) << text.toStdString();
    // A count of zero still gets its row on the cover. The word boundary after the 0 keeps a
    // longer number that begins with 0 from matching.
    for (const char* row : {"Journal entries", "Treatments applied", "Tasks completed"})
        EXPECT_TRUE(text.contains(QRegularExpression(QString::fromLatin1(row) + QStringLiteral("\\s+0\\b"))))
            << row;
    EXPECT_FALSE(text.contains(QStringLiteral("Weather Highlights")));
    const QString info = tool("pdfinfo", bytes);
    EXPECT_TRUE(info.contains(QStringLiteral("Verdamira — 2021 Season in Review"))) << info.toStdString();

    // One weather figure is enough to bring the second page. The temperatures stay unset, so that
    // page has the growing season row and no hottest day.
    empty.weather.growingSeasonDays = 150;
    bytes = pdf(empty);
    EXPECT_EQ(pages(bytes), 2);
    text = tool("pdftotext", bytes, {QStringLiteral("-layout")});
    EXPECT_TRUE(text.contains(QRegularExpression(QStringLiteral("Growing season\\s+150 days"))));
    EXPECT_FALSE(text.contains(QStringLiteral("Hottest day")));
}

TEST_F(SeasonInReviewPdfReportTest, EachDomainIsAPageInTheProfilesUnits) {
    const struct {
        Units units;
        QStringList present;
    } cases[] = {
        {Units::metric, {"10.0 kg", "North - 5.0 kg", "7.6 L", "35", "°C", "50.8 mm", "Killed by cold"}},
        {Units::imperial, {"22.0 lb", "North - 11.0 lb", "2.0 gal", "95", "°F", "2.0\"", "Killed by cold"}},
    };
    for (const auto& c : cases) {
        const QByteArray bytes = pdf(full(c.units));
        // The cover and one page each for garden, bees, flock, livestock and weather make six.
        EXPECT_EQ(pages(bytes), 6);
        const QString text = tool("pdftotext", bytes, {QStringLiteral("-layout")});
        for (const QString& want : c.present)
            EXPECT_TRUE(text.contains(want)) << want.toStdString() << "\n" << text.toStdString();
        // Label and value are matched with any amount of white space between them, because the
        // layout mode of pdftotext pads columns with spaces.
        EXPECT_TRUE(text.contains(QRegularExpression(QStringLiteral("Hottest day\\s+.*\\(Jul 14\\)"))));
        EXPECT_TRUE(text.contains(QRegularExpression(QStringLiteral("Best month\\s+May"))));
        EXPECT_TRUE(
            text.contains(QRegularExpression(QStringLiteral("Average per day \\(over 300 days\\)\\s+3.3"))));
        EXPECT_TRUE(text.contains(QRegularExpression(QStringLiteral("goat\\s+3"))));
        EXPECT_TRUE(text.contains(QRegularExpression(QStringLiteral("Wettest month\\s+March"))));
    }
}

TEST_F(SeasonInReviewPdfReportTest, ABestHiveAtNothingIsPrintedAndNoMilkNoBirthsKeepsTheKindsAlone) {
    SeasonInReviewData d;
    d.year = 2023;
    // The best hive has a name but its weight stays at zero. The name decides whether the row is
    // printed, so the hive appears with 0.0 lb.
    d.bees = BeeSummary{.activeHives = 1, .bestHiveName = QStringLiteral("South")};
    d.livestock = LivestockSummary{.countByKind = {{LivestockKind::sheep, 2}}};
    const QString text = tool("pdftotext", pdf(d), {QStringLiteral("-layout")});
    EXPECT_TRUE(text.contains(QStringLiteral("South - 0.0 lb"))) << text.toStdString();
    EXPECT_TRUE(text.contains(QRegularExpression(QStringLiteral("Total honey harvest\\s+0.0 lb"))));
    EXPECT_TRUE(text.contains(QRegularExpression(QStringLiteral("Treatment events\\s+0"))));
    // Zeros are treated differently by row: honey total and treatments are printed at 0, while
    // milk and births vanish when nothing was logged, and the floral row needs a varietal.
    EXPECT_FALSE(text.contains(QStringLiteral("By floral source")));
    EXPECT_FALSE(text.contains(QStringLiteral("Milk produced")));
    EXPECT_FALSE(text.contains(QStringLiteral("Offspring born")));
}

TEST_F(SeasonInReviewPdfReportTest, InArabicAHiveNameIsJoinedRightToLeftAndEmbedded) {
    QLocale::setDefault(QLocale(QLocale::Arabic, QLocale::Egypt));
    SeasonInReviewData d = full(Units::metric);
    d.bees->bestHiveName = QStringLiteral("خلية الشمال");
    d.garden->topPerformers = {QStringLiteral("طماطم بلدي")};
    const QByteArray bytes = pdf(d, "ar");
    const QString text = tool("pdftotext", bytes);
    EXPECT_TRUE(text.contains(QStringLiteral("الشمال"))) << text.toStdString();
    // The name's letters joined: their contextual forms were drawn.
    const QString raw = tool("pdftotext", bytes, {}, true);
    // Form KC folds Arabic presentation forms back to their base letters, while form C leaves them
    // alone. The two differ only if the raw text holds such compatibility characters, which is the
    // trace left by joined letters.
    EXPECT_NE(raw.normalized(QString::NormalizationForm_C), raw.normalized(QString::NormalizationForm_KC))
        << "not joined";
    const QString fonts = tool("pdffonts", bytes);
    EXPECT_TRUE(fonts.contains(QStringLiteral("DejaVuSans")));
    // In the pdffonts table the column after the encoding tells whether the font is embedded. An
    // Identity-H font followed by "no" would depend on the reader's computer having it.
    EXPECT_FALSE(fonts.contains(QRegularExpression(QStringLiteral("Identity-H\\s+no\\b"))));
}

TEST_F(SeasonInReviewPdfReportTest, TheFileCarriesTheReviewedYearAndOnlyItsOwnerReadsIt) {
    // Both folders point to the fixture's directory, so the file lands there whichever one is
    // used. The overrides are cleared right after the write, before any expectation, so they do
    // not reach later tests.
    StandardFolders::overrideTemporary(dir.path());
    StandardFolders::overrideRuntime(dir.path());
    const QString path =
        ReportFiles::write(SeasonInReviewPdfReport::fileBaseName(2022), pdf(full(Units::imperial)));
    StandardFolders::clearOverrides();
    const QFileInfo file(path);
    EXPECT_EQ(file.fileName(), QStringLiteral("verdamira-season-review-2022.pdf"));
    // Qt reports the current user's rights beside the owner's, so the user bits are masked out
    // first. What remains must be exactly owner read and write; any group, other or execute bit
    // fails the comparison.
    EXPECT_EQ(file.permissions() & ~(QFile::ReadUser | QFile::WriteUser),
              QFile::ReadOwner | QFile::WriteOwner);
    EXPECT_EQ(seasonReviewPdfSubject(2022, lookupAppLocalizations(QStringLiteral("en"))),
              QStringLiteral("Verdamira — 2022 Season in Review"));
}

// A second build, with the fonts loaded by the first, prints the same year (the time a build takes
// is measured by the season-in-review benchmark).
TEST_F(SeasonInReviewPdfReportTest, AFullYearBuiltAgainPrintsTheSamePages) {
    const SeasonInReviewData d = full(Units::metric);
    const QByteArray first = pdf(d);
    const QByteArray again = pdf(d);
    EXPECT_EQ(pages(again), 6);
    // The extracted text is compared and not the bytes, because a PDF usually carries data such as
    // its creation time that differs between two builds of the same content.
    EXPECT_EQ(tool("pdftotext", again, {QStringLiteral("-layout")}),
              tool("pdftotext", first, {QStringLiteral("-layout")}));
}

} // namespace
} // namespace vd
