#include "features/reports/crop_intelligence_screen.h"

#include "features/home/home_tab_pages.h"

#include "data/helpers/property_time_zone.h"
#include "data/tables/all_tables.h"
#include "features/reports/crop_pressure_card.h"
#include "features/reports/crop_report_lists.h"
#include "l10n/app_localizations.h"
#include "l10n/localization_scope.h"
#include "platform/clock.h"
#include "shared/report_frame.h"
#include "shared/theme.h"

#include "support/garden_rows.h"
#include "support/plant_rows.h"
#include "support/screen_window_test.h"
#include "support/screenshot_looks.h"

#include <QElapsedTimer>
#include <QPointer>
#include <QToolButton>

#include <algorithm>
#include <limits>

namespace vd {
namespace {

QDateTime cropNoon(int y, int m, int d) {
    return propertyDateTime(QDate(y, m, d), QTime(12, 0));
}

PlantingWithContext cropRow(const char* id, const char* variety, PlantingStatus status,
                            const QDateTime& start, std::optional<QDateTime> end = std::nullopt,
                            std::optional<PerformanceRating> rating = std::nullopt) {
    PlantingWithContext p{};
    p.planting.id = QString::fromLatin1(id);
    p.planting.status = status;
    p.planting.startedDate = start;
    p.planting.archivedAt = end;
    p.variety.name = QString::fromLatin1(variety);
    p.crop.name = QStringLiteral("Tomato");
    p.yearRating = rating;
    return p;
}

TEST(CropReportLists, FilterAndSortTheYearsPlantings) {
    const std::vector<PlantingWithContext> rows{
        cropRow("b", "beta", PlantingStatus::active, cropNoon(2025, 3, 1), std::nullopt,
                PerformanceRating::ok),
        cropRow("a", "Alpha", PlantingStatus::archived, cropNoon(2025, 2, 1), cropNoon(2025, 2, 10),
                PerformanceRating::thrived),
        cropRow("p", "Gamma", PlantingStatus::planned, cropNoon(2025, 4, 1)),
    };
    const QDateTime now = cropNoon(2025, 6, 1);
    const auto ids = [](const std::vector<PlantingWithContext>& list) {
        QStringList out;
        for (const auto& p : list)
            out << p.planting.id;
        return out;
    };
    const struct {
        std::optional<PlantingStatus> status;
        CropSort sort;
        QStringList expected;
    } cases[] = {
        {std::nullopt, CropSort::name, {"a", "p", "b"}}, // code units: upper case first
        {std::nullopt, CropSort::startDate, {"a", "b", "p"}},
        {std::nullopt, CropSort::duration, {"b", "p", "a"}}, // an active one measured to now
        {std::nullopt, CropSort::rating, {"a", "b", "p"}},   // unrated last
        {PlantingStatus::active, CropSort::name, {"b"}},
        {PlantingStatus::archived, CropSort::name, {"a"}},
    };
    for (const auto& c : cases)
        EXPECT_EQ(ids(cropListRows(rows, c.status, c.sort, now)), c.expected) << int(c.sort);
    EXPECT_TRUE(cropListRows({rows[0]}, PlantingStatus::archived, CropSort::name, now).empty());
}

TEST(CropReportLists, ASouthernSeasonChartsItsMonthsInCalendarOrder) {
    EXPECT_EQ(cropSeasonMonths(9, 5), (std::vector<int>{1, 2, 3, 4, 5, 9, 10, 11, 12}));
    EXPECT_EQ(cropSeasonMonths(3, 10), (std::vector<int>{3, 4, 5, 6, 7, 8, 9, 10}));
    EXPECT_EQ(cropSeasonMonths(1, 12).size(), 12u);
}

TEST(CropReportLists, FewerThan900SamplesWarn) {
    CropIntelligenceData d;
    d.weatherByMonth[0].sampleCount = 899;
    EXPECT_TRUE(cropWeatherIsLimited(d));
    d.weatherByMonth[5].sampleCount = 1;
    EXPECT_FALSE(cropWeatherIsLimited(d));
}

TEST(CropReportLists, ATwoThousandPlantingYearSortsQuickly) {
    std::vector<PlantingWithContext> rows;
    for (int i = 0; i < 2000; ++i)
        rows.push_back(
            cropRow("x", i % 2 ? "Alpha" : "Beta", i % 3 ? PlantingStatus::active : PlantingStatus::archived,
                    cropNoon(2025, 1 + i % 12, 1 + i % 28), std::nullopt, PerformanceRating(i % 5)));
    // The best of five runs: a busy machine slows single runs, not the best one.
    qint64 best = std::numeric_limits<qint64>::max();
    for (int run = 0; run < 5; ++run) {
        QElapsedTimer timer;
        timer.start();
        for (CropSort sort : {CropSort::name, CropSort::startDate, CropSort::duration, CropSort::rating})
            cropListRows(rows, std::nullopt, sort, cropNoon(2025, 12, 31));
        best = std::min(best, timer.elapsed());
    }
    EXPECT_LT(best, 150);
}

TEST(CropPressureFindings, MediumIsOrangeInEveryTheme) {
    for (bool dark : {false, true}) {
        ColorScheme scheme = activeColorScheme();
        scheme.dark = dark;
        scheme.primary = dark ? QColor(0x90, 0xd0, 0x90) : QColor(0x30, 0x60, 0x30);
        EXPECT_EQ(cropFindingColor(PostmortemConfidence::medium, scheme).name(), QStringLiteral("#e67e22"));
        EXPECT_EQ(cropFindingColor(PostmortemConfidence::high, scheme), scheme.error);
        EXPECT_EQ(cropFindingColor(PostmortemConfidence::low, scheme), scheme.outline);
    }
}

class CropIntelligenceScreenTest : public test::ScreenWindowTest {
protected:
    void SetUp() override {
        Clock::setFixed(QDateTime(QDate(2025, 11, 2), QTime(10, 0), QTimeZone("Europe/Berlin")));
        ScreenWindowTest::SetUp();
        test::addGardenProfile(db());
        test::addProperty(db(), QStringLiteral("home"));
        test::addPlantCrop(db(), {.id = QStringLiteral("tomato"), .name = QStringLiteral("Tomato")});
        test::addPlantVariety(db(), QStringLiteral("cherokee"), QStringLiteral("tomato"),
                              QStringLiteral("Cherokee"));
    }
    void TearDown() override {
        ScreenWindowTest::TearDown();
        Clock::reset();
    }
    void planting(const QString& id, const QDateTime& start, PlantingStatus status = PlantingStatus::active,
                  std::optional<QDateTime> archived = std::nullopt,
                  std::optional<ArchivedReason> reason = std::nullopt) {
        db().plantings().insert(PlantingsCompanion{.id = id,
                                                   .varietyId = QStringLiteral("cherokee"),
                                                   .startedMethod = StartedMethod::directSow,
                                                   .startedDate = start,
                                                   .status = status,
                                                   .archivedAt = archived,
                                                   .archivedReason = reason});
    }
    CropIntelligenceScreen* open() {
        auto* screen = showRoot(new CropIntelligenceScreen(m_container.get()));
        EXPECT_TRUE(waitFor([&] { return screen->state() == QStringLiteral("content"); }));
        return screen;
    }
};

TEST_F(CropIntelligenceScreenTest, TheTabsShowTheYearAndTheCropsOpenTheirPlanting) {
    planting(QStringLiteral("p1"), cropNoon(2024, 9, 1), PlantingStatus::archived, cropNoon(2025, 3, 1),
             ArchivedReason::killedByCold);
    planting(QStringLiteral("p2"), cropNoon(2025, 4, 1));
    auto* screen = open();
    const auto& t = AppLocalizations::ofOrTemplate();
    EXPECT_FALSE(screen->yearStepper()->nextButton()->isEnabled());
    const QString season = screen->tabTexts(0).join(u'|');
    EXPECT_TRUE(season.contains(QStringLiteral("Killed by cold"))) << season.toStdString();
    // No samples: the weather tab says so alone.
    EXPECT_TRUE(screen->tabTexts(2).contains(t.reportsNoWeatherDataForYear(QStringLiteral("2025"))));
    EXPECT_EQ(screen->cropRows(), (QStringList{"p1", "p2"}));
    // A start last year shows its year; the end this year does not.
    EXPECT_TRUE(screen->tabTexts(3).join(u'|').contains(QStringLiteral("Sep 1, 2024 → Mar 1")))
        << screen->tabTexts(3).join(u'|').toStdString();
    screen->setCropFilter(PlantingStatus::archived);
    EXPECT_EQ(screen->cropRows(), QStringList{"p1"});
    screen->setCropFilter(PlantingStatus::planned);
    EXPECT_TRUE(screen->tabTexts(3).contains(t.cropReportNoMatch()));

    HomeTabPages::ScopedForTesting pages;
    QString opened;
    HomeTabPages::mountRecordPage(RecordPage::planting, [&](const QString& id, ProviderContainer*) {
        opened = id;
        return new Page(QStringLiteral("Planting"));
    });
    screen->setCropFilter(std::nullopt);
    screen->openCropRow(1);
    EXPECT_EQ(opened, QStringLiteral("p2"));

    screen->yearStepper()->previousButton()->click();
    ASSERT_TRUE(
        waitFor([&] { return screen->state() == QStringLiteral("content") && screen->shownYear() == 2024; }));
    EXPECT_TRUE(screen->yearStepper()->nextButton()->isEnabled());
}

TEST_F(CropIntelligenceScreenTest, APressureCardAsksOncePerOpeningAndSaysWhenItFailed) {
    planting(QStringLiteral("gone"), propertyDateTime(QDate(2025, 4, 1), QTime(23, 30)),
             PlantingStatus::archived, std::nullopt, std::nullopt);
    auto* screen = open();
    for (int i = 0; i < 6; ++i) {
        QCoreApplication::processEvents();
        test::drainData();
    }
    ASSERT_TRUE(waitFor([&] { return screen->state() == QStringLiteral("content"); }));
    QPointer<CropPressureCard> card = screen->findChild<CropPressureCard*>();
    ASSERT_TRUE(card);
    // No archive time: "?"; no reason: "Unknown cause"; the start on the property's calendar.
    EXPECT_EQ(card->summary(), QStringLiteral("Apr 1, 2025 → ?  ·  Unknown cause"));
    card->toggle();
    EXPECT_EQ(card->detailsState(), QStringLiteral("running"));
    ASSERT_TRUE(waitFor([&] { return !card || card->detailsState() != QStringLiteral("running"); }));
    ASSERT_TRUE(card);
    EXPECT_NE(card->detailsState(), QStringLiteral("failed")) << card->detailTexts().join(u'|').toStdString();
    card->toggle();
    EXPECT_FALSE(card->isOpen());

    // A failing read: the card says it failed and why, not that there was no data.
    db().execute(QStringLiteral("DROP TABLE watering_events"));
    ASSERT_TRUE(card);
    card->toggle();
    ASSERT_TRUE(waitFor([&] { return !card || card->detailsState() != QStringLiteral("running"); }));
    ASSERT_TRUE(card);
    EXPECT_EQ(card->detailsState(), QStringLiteral("failed"));
    EXPECT_TRUE(card->detailTexts().join(u'|').contains(QStringLiteral("The analysis could not run:")))
        << card->detailTexts().join(u'|').toStdString();
}

TEST_F(CropIntelligenceScreenTest, LimitedWeatherWarnsBelow900Samples) {
    planting(QStringLiteral("p"), cropNoon(2025, 4, 1));
    db().transaction([&] {
        for (int i = 0; i < 899; ++i)
            db().weatherSamples().insert(
                WeatherSamplesCompanion{.id = QStringLiteral("w%1").arg(i),
                                        .sampledAt = cropNoon(2025, 5, 1).addSecs(i * 600),
                                        .tempF = 60.0});
    });
    auto* screen = open();
    EXPECT_TRUE(screen->tabTexts(2).contains(
        QStringLiteral("Limited weather data (899 samples) — charts may be incomplete.")));
}

TEST_F(CropIntelligenceScreenTest, Screenshots) {
    const QString folder = test::screenshotFolder();
    if (folder.isEmpty())
        GTEST_SKIP() << "VD_SCREENSHOTS is not set";
    planting(QStringLiteral("p1"), cropNoon(2024, 9, 1), PlantingStatus::archived, cropNoon(2025, 3, 1),
             ArchivedReason::killedByCold);
    for (int i = 0; i < 5; ++i)
        planting(QStringLiteral("q%1").arg(i), cropNoon(2025, 3 + i, 1));
    db().transaction([&] {
        for (int i = 0; i < 2000; ++i)
            db().weatherSamples().insert(
                WeatherSamplesCompanion{.id = QStringLiteral("w%1").arg(i),
                                        .sampledAt = cropNoon(2025, 1, 1).addSecs(i * 15000),
                                        .tempF = 30.0 + (i % 70),
                                        .precipTodayIn = (i % 9) / 10.0});
    });
    for (const char* language : {"en", "ar"}) {
        LocalizationScope::install(QString::fromLatin1(language));
        QLocale::setDefault(QLocale(QString::fromLatin1(language)));
        m_window.setLayoutDirection(QLatin1String(language) == QLatin1String("ar") ? Qt::RightToLeft
                                                                                   : Qt::LeftToRight);
        test::ScreenshotLooks looks{folder, &m_window, m_navigator, [] { QCoreApplication::processEvents(); },
                                    QString::fromLatin1(language)};
        auto* screen = open();
        for (int tab = 0; tab < 4; ++tab) {
            screen->showTab(tab);
            looks.shoot(&m_window, QStringLiteral("crop-report-%1").arg(tab));
        }
    }
    LocalizationScope::install(QStringLiteral("en"));
    QLocale::setDefault(QLocale(QLocale::English, QLocale::UnitedStates));
    m_window.setLayoutDirection(Qt::LeftToRight);
}

} // namespace
} // namespace vd
