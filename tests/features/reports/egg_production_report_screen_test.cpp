#include "features/reports/egg_production_report_screen.h"

#include "data/db/data_thread.h"
#include "data/helpers/property_time_zone.h"
#include "data/tables/all_tables.h"
#include "features/reports/egg_bird_list.h"
#include "features/reports/egg_event_drill_sheet.h"
#include "features/reports/egg_report_points.h"
#include "l10n/app_localizations.h"
#include "l10n/localization_scope.h"
#include "platform/clock.h"
#include "shared/bottom_sheet.h"
#include "shared/charts/multi_year_chart.h"
#include "shared/report_frame.h"
#include "shared/theme.h"

#include "support/garden_rows.h"
#include "support/local_zone.h"
#include "support/poultry_rows.h"
#include "support/screen_window_test.h"
#include "support/screenshot_looks.h"

#include <QDir>
#include <QElapsedTimer>
#include <QListView>
#include <QScrollArea>
#include <QScrollBar>
#include <QSemaphore>
#include <QSet>
#include <QTest>
#include <algorithm>
#include <cmath>

#include <functional>

namespace vd {
namespace {

TEST(EggReportPoints, DeltaBadgesAndColours) {
    const auto& s = activeColorScheme();
    const QColor tertiary = s.tertiary.isValid() ? s.tertiary : s.secondary;
    const struct {
        std::optional<double> delta;
        const char* badge;
        QColor color;
    } cases[] = {
        {std::nullopt, "", s.outline}, {-0.2, "\u221220%", tertiary}, {-0.21, "\u221221%", s.error},
        {0.0, "±0%", tertiary},        {0.001, "±0%", s.primary},     {0.25, "+25%", s.primary},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(eggDeltaBadge(c.delta), QString::fromUtf8(c.badge));
        EXPECT_EQ(eggDeltaColor(c.delta, s), c.color) << c.badge;
    }
    EXPECT_EQ(eggBreedColor(QStringLiteral("Orpington"), s), eggBreedColor(QStringLiteral("Orpington"), s));
    EXPECT_EQ(eggBreedColor(std::nullopt, s), s.secondary);
}

// A breed's name is drawn in its colour on the card, so every colour a breed can get stands out
// from the card in either theme.
TEST(EggReportPoints, EveryBreedsColourCanBeReadOnTheCard) {
    const auto luminance = [](const QColor& c) {
        const auto channel = [](double v) {
            return v <= 0.03928 ? v / 12.92 : std::pow((v + 0.055) / 1.055, 2.4);
        };
        return 0.2126 * channel(c.redF()) + 0.7152 * channel(c.greenF()) + 0.0722 * channel(c.blueF());
    };
    for (const bool dark : {false, true}) {
        const ColorScheme s = colorSchemeFromSeed(QColor::fromRgb(kSeedColor), dark);
        const double card = luminance(s.surfaceContainer);
        // Breeds whose letters add up to each of the palette's five places.
        for (const char* breed : {"A", "B", "C", "D", "E"}) {
            const double text = luminance(eggBreedColor(QString::fromLatin1(breed), s));
            const double ratio = (std::max(text, card) + 0.05) / (std::min(text, card) + 0.05);
            EXPECT_GE(ratio, 3.0) << breed << (dark ? " dark" : " light");
        }
    }
}

// The last day and every week back from it: no two labels side by side ("12/2712/28").
TEST(EggReportPoints, ThirtyDaysLabelTheLastAndEveryWeekBeforeIt) {
    QList<int> labelled;
    for (int i = 0; i < 30; ++i)
        if (eggDayLabelled(i, 30, 7))
            labelled << i;
    EXPECT_EQ(labelled, (QList<int>{1, 8, 15, 22, 29}));
    for (int i = 1; i < labelled.size(); ++i)
        EXPECT_GE(labelled[i] - labelled[i - 1], 7);
    labelled.clear();
    for (int i = 0; i < 7; ++i)
        if (eggDayLabelled(i, 7, 1))
            labelled << i;
    EXPECT_EQ(labelled.size(), 7) << "a week names every day";
}

EggProductionReportData eggData() {
    EggProductionReportData d;
    const EggKindKey chicken = PoultryKind::chicken;
    for (int i = 0; i < 60; ++i)
        d.dailyByKind[QDate(2025, 9, 1).addDays(i)][chicken] = 2;
    // A stash day: its eggs show, but not in the next days' average.
    d.dailyByKind[QDate(2025, 10, 20)][chicken] = 30;
    d.stashDailyByKind[QDate(2025, 10, 20)][chicken] = 28;
    d.monthlyByKind[2025][10][chicken] = 90;
    return d;
}

TEST(EggReportPoints, DayPointsAreCalendarDatesOverClockChanges) {
    for (const char* zone : {"Europe/Berlin", "America/Santiago"}) {
        test::LocalZone local(zone);
        const auto points = eggDayPoints(eggData(), QDate(2025, 10, 29), 30, std::nullopt);
        ASSERT_EQ(points.size(), 30u) << zone;
        for (int i = 1; i < 30; ++i)
            EXPECT_EQ(points[std::size_t(i - 1)].date.daysTo(points[std::size_t(i)].date), 1) << zone << i;
        EXPECT_EQ(points.front().date, QDate(2025, 9, 30));
        EXPECT_EQ(points.back().date, QDate(2025, 10, 29));
    }
    const auto points = eggDayPoints(eggData(), QDate(2025, 10, 21), 2, std::nullopt);
    EXPECT_EQ(points[0].eggs, 30);
    EXPECT_TRUE(points[0].stash);
    // The window's first day takes its average from the days before it; the stash adds nothing.
    EXPECT_DOUBLE_EQ(points[0].average.value_or(0), 2.0);
    EXPECT_DOUBLE_EQ(points[1].average.value_or(0), 2.0);
    EggProductionReportData none;
    EXPECT_FALSE(eggDayPoints(none, QDate(2025, 1, 7), 1, std::nullopt)[0].average);
}

// A week of logs: the days before the first log are not zero-egg days.
TEST(EggReportPoints, AveragesRunFromTheFirstLog) {
    EggProductionReportData d;
    const QDate first(2025, 10, 1);
    for (int i = 0; i < 7; ++i)
        d.dailyByKind[first.addDays(i)][EggKindKey(PoultryKind::chicken)] = 6;
    d.dailyByKind[first.addDays(2)][EggKindKey(PoultryKind::duck)] = 1;
    EXPECT_EQ(eggFirstLogDay(d, std::nullopt), first);
    EXPECT_EQ(eggFirstLogDay(d, PoultryKind::duck), first.addDays(2));
    EXPECT_FALSE(eggFirstLogDay(d, PoultryKind::goose).isValid());
    const auto points = eggDayPoints(d, first.addDays(6), 7, PoultryKind::chicken);
    EXPECT_FALSE(points[0].average) << "nothing logged before the first day";
    EXPECT_EQ(points[0].averageDays, 0);
    EXPECT_EQ(points[2].averageDays, 2);
    EXPECT_DOUBLE_EQ(points[2].average.value_or(0), 6.0);
    EXPECT_DOUBLE_EQ(points[6].average.value_or(0), 6.0);
    EXPECT_DOUBLE_EQ(eggDayDrill(points[6]).delta.value_or(1), 0.0) << "a steady week is no change";
    // The month's average per day runs over the seven logged days only.
    const auto month = eggDayPoints(d, first.addDays(6), 30, PoultryKind::chicken);
    const EggLoggedDays logged = eggLoggedDays(month, eggFirstLogDay(d, PoultryKind::chicken));
    EXPECT_EQ(logged.days, 7);
    EXPECT_EQ(logged.eggs, 42);
    EXPECT_EQ(eggLoggedDays(month, QDate()).days, 0);
}

TEST(EggReportPoints, MonthsCompareWithLastYearOnlyWhenItHasEggs) {
    EggProductionReportData d = eggData();
    auto months = eggMonthPoints(d, 2025, std::nullopt);
    EXPECT_FALSE(months[9].priorYear);
    EXPECT_EQ(months[9].eggs, 90);
    d.monthlyByKind[2024][3][EggKindKey(PoultryKind::chicken)] = 1;
    months = eggMonthPoints(d, 2025, std::nullopt);
    EXPECT_EQ(months[0].priorYear, 0);
    EXPECT_EQ(months[2].priorYear, 1);
    EXPECT_EQ(eggMonthPoints(d, 2025, PoultryKind::duck)[9].eggs, 0);
}

TEST(EggReportPoints, TheReferenceDaySkipsAnUnloggedToday) {
    std::vector<EggDayPoint> points(3);
    points[0] = {QDate(2025, 1, 1), 5, 4.0, {}, false};
    points[1] = {QDate(2025, 1, 2), 0, std::nullopt, {}, false};
    points[2] = {QDate(2025, 1, 3), 0, 3.0, {}, false};
    EXPECT_EQ(eggReferenceDay(points)->date, QDate(2025, 1, 1));
    points[2].eggs = 2;
    EXPECT_EQ(eggReferenceDay(points)->date, QDate(2025, 1, 3));
}

TEST(EggReportPoints, TenFlocksOfFiveYearsGiveAPointADayAndAMonth) {
    EggProductionReportData d;
    for (int i = 0; i < 5 * 366; ++i)
        for (int k = 0; k < 7; ++k)
            d.dailyByKind[QDate(2021, 1, 1).addDays(i)][EggKindKey(PoultryKind(k))] = 10;
    for (int y = 2021; y <= 2025; ++y)
        for (int m = 1; m <= 12; ++m)
            d.monthlyByKind[y][m][EggKindKey(PoultryKind::chicken)] = 300;
    EXPECT_EQ(eggDayPoints(d, QDate(2025, 12, 31), 30, std::nullopt).size(), 30u);
    EXPECT_EQ(eggDayPoints(d, QDate(2025, 12, 31), 7, PoultryKind::duck).size(), 7u);
    EXPECT_EQ(eggMonthPoints(d, 2025, std::nullopt).size(), 12u);
}

TEST(MultiYearChartGeometry, ScalesToTheLargestMonth) {
    EXPECT_EQ(multiYearTop({}), 1);
    const std::vector<MultiYearSeries> series{{2025, {0, 10}, Qt::black}, {2024, {40}, Qt::black}};
    EXPECT_EQ(multiYearTop(series), 40);
    EXPECT_EQ(multiYearPlace(11, 40, 40, 110, 100), QPointF(110, 0));
    EXPECT_EQ(multiYearPlace(0, 0, 0, 110, 100), QPointF(0, 100));
}

TEST(EggReportPoints, DrillSheetsCompareOnlyWithAUsableReference) {
    const std::vector<BirdEventMarker> broody{{QStringLiteral("Henny"), BirdEventType::broody}};
    const struct {
        const char* what;
        EggDayPoint day;
        bool tappable;
        std::optional<double> delta;
    } days[] = {
        {"events and a stash find: no change", {QDate(2025, 1, 1), 6, 2.0, broody, true}, true, std::nullopt},
        {"an average under 0.5", {QDate(2025, 1, 1), 1, 0.4, broody, false}, true, std::nullopt},
        {"an average of 0.5", {QDate(2025, 1, 1), 1, 0.5, broody, false}, true, 1.0},
        {"a plain day", {QDate(2025, 1, 1), 3, 2.0, {}, false}, false, 0.5},
    };
    for (const auto& c : days) {
        EXPECT_EQ(eggDayTappable(c.day), c.tappable) << c.what;
        const EggDrill drill = eggDayDrill(c.day);
        EXPECT_EQ(drill.delta, c.delta) << c.what;
        EXPECT_EQ(drill.stash, c.day.stash) << c.what;
        EXPECT_EQ(drill.events.size(), c.day.events.size()) << c.what;
    }
    const struct {
        std::optional<std::int64_t> prior;
        std::optional<double> delta;
    } months[] = {{std::nullopt, std::nullopt}, {0, std::nullopt}, {10, 0.2}};
    for (const auto& c : months) {
        const EggDrill drill = eggMonthDrill({10, 12, c.prior, broody});
        EXPECT_EQ(drill.delta.has_value(), c.delta.has_value());
        EXPECT_NEAR(drill.delta.value_or(-1), c.delta.value_or(-1), 1e-12);
        EXPECT_FALSE(drill.stash);
    }
}

TEST(EggReportPoints, EventsHaveTheirWordsAndIcons) {
    const auto& t = AppLocalizations::ofOrTemplate();
    const struct {
        BirdEventType type;
        const char* label;
        const char* icon;
    } cases[] = {
        {BirdEventType::broody, "Broody", "egg"},
        {BirdEventType::molt, "Molt", "spa"},
        {BirdEventType::startedLaying, "Started laying", "add_circle_outline"},
        {BirdEventType::stoppedLaying, "Stopped laying", "remove_circle_outline"},
        {BirdEventType::illness, "Illness", "medical_services"},
        {BirdEventType::injury, "Injury", "healing"},
        {BirdEventType::weighed, "Event", "event"},
        {BirdEventType::other, "Event", "event"},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(eggEventLabel(c.type, t), QString::fromLatin1(c.label));
        EXPECT_EQ(eggEventIcon(c.type), QString::fromLatin1(c.icon));
    }
}

class EggReportScreenTest : public test::ScreenWindowTest {
protected:
    void SetUp() override {
        Clock::setFixed(QDateTime(QDate(2025, 11, 2), QTime(10, 0), QTimeZone("Europe/Berlin")));
        ScreenWindowTest::SetUp();
        test::addGardenProfile(db());
        test::addProperty(db(), QStringLiteral("home"));
        test::addFlock(db(), QStringLiteral("f1"), QStringLiteral("Layers"), QStringLiteral("home"));
    }
    void TearDown() override {
        ScreenWindowTest::TearDown();
        Clock::reset();
    }
    EggProductionReportScreen* open() {
        auto* screen = showRoot(new EggProductionReportScreen(m_container.get()));
        EXPECT_TRUE(waitFor([&] { return screen->state() == QStringLiteral("content"); }));
        return screen;
    }
    // Chooses a window and waits for its page: the last 7 and 30 days' hens may still be coming.
    static void choose(EggProductionReportScreen* screen, EggWindow window) {
        screen->chooseWindow(window);
        EXPECT_TRUE(waitFor([&] { return screen->state() == QStringLiteral("content"); }));
    }
};

TEST_F(EggReportScreenTest, OneFlockShowsNoChipsAndAsksForPerBirdLogs) {
    test::addEggs(db(), {.id = QStringLiteral("e1"),
                         .flockId = QStringLiteral("f1"),
                         .day = QDate(2025, 10, 30),
                         .count = 4,
                         .kind = PoultryKind::chicken});
    auto* screen = open();
    const auto& t = AppLocalizations::ofOrTemplate();
    EXPECT_TRUE(screen->flockChips().isEmpty());
    EXPECT_TRUE(screen->kindChips().isEmpty());
    EXPECT_EQ(screen->sectionTitles(), (QStringList{t.eggReportTimeline(), t.eggReportByBird()}));
    EXPECT_TRUE(screen->texts(t.eggReportByBird()).contains(t.eggReportPerBirdHint()));
    choose(screen, EggWindow::last30);
    const QStringList labels = screen->dayLabels();
    ASSERT_EQ(labels.size(), 30);
    EXPECT_TRUE(labels[0].isEmpty());
    EXPECT_EQ(labels[1], QStringLiteral("10/5"));
    EXPECT_EQ(labels[22], QStringLiteral("10/26"));
    EXPECT_TRUE(labels[28].isEmpty()) << "the last label stands alone";
    EXPECT_EQ(labels[29], QStringLiteral("11/2"));
}

// Eggs logged on five of the seven days since the first log: the average is per day since that
// first log, and its caption says so rather than counting days logged.
TEST_F(EggReportScreenTest, TheAverageSaysItRunsSinceTheFirstLog) {
    int id = 0;
    for (const QDate& day : {QDate(2025, 10, 27), QDate(2025, 10, 28), QDate(2025, 10, 30),
                             QDate(2025, 10, 31), QDate(2025, 11, 2)})
        test::addEggs(db(), {.id = QStringLiteral("e%1").arg(++id),
                             .flockId = QStringLiteral("f1"),
                             .day = day,
                             .count = 8,
                             .kind = PoultryKind::chicken});
    auto* screen = open();
    choose(screen, EggWindow::last30);
    const auto& t = AppLocalizations::ofOrTemplate();
    const QStringList texts = screen->texts(t.eggReportTimeline());
    EXPECT_TRUE(texts.contains(QStringLiteral("Avg/day since the first log (7 days)")))
        << texts.join(u'|').toStdString();
    EXPECT_TRUE(texts.contains(QStringLiteral("5.7"))) << "40 eggs over 7 days";
}

TEST_F(EggReportScreenTest, TwoFlocksAndTwoSpeciesGiveChipsAndSizesFollowTheSpecies) {
    test::addFlock(db(), QStringLiteral("f2"), QStringLiteral("Ducks"), QStringLiteral("home"));
    test::addEggs(db(), {.id = QStringLiteral("e1"),
                         .flockId = QStringLiteral("f1"),
                         .day = QDate(2025, 10, 30),
                         .count = 4,
                         .kind = PoultryKind::chicken,
                         .size = EggSize::large});
    test::addEggs(db(), {.id = QStringLiteral("e2"),
                         .flockId = QStringLiteral("f2"),
                         .day = QDate(2025, 10, 30),
                         .count = 2,
                         .kind = PoultryKind::duck});
    test::addEggs(db(), {.id = QStringLiteral("e3"),
                         .flockId = QStringLiteral("f1"),
                         .day = QDate(2024, 5, 30),
                         .count = 2,
                         .kind = PoultryKind::chicken});
    auto* screen = open();
    const auto& t = AppLocalizations::ofOrTemplate();
    EXPECT_EQ(screen->flockChips().size(), 3);
    EXPECT_EQ(screen->kindChips(),
              (QStringList{t.eggReportAllSpecies(), t.eggReportKindChicken(), t.eggReportKindDuck()}));
    EXPECT_TRUE(screen->sectionTitles().contains(t.eggReportEggSize()));
    EXPECT_TRUE(screen->sectionTitles().contains(t.eggReportMultiYear()));
    screen->chooseKind(PoultryKind::duck);
    EXPECT_FALSE(screen->sectionTitles().contains(t.eggReportEggSize()));
    screen->chooseFlock(QStringLiteral("f2"));
    ASSERT_TRUE(waitFor([&] { return screen->state() == QStringLiteral("content"); }));
    // The row stays, so "All flocks" brings every flock back.
    EXPECT_EQ(screen->flockChips().value(0), t.eggReportAllFlocks());
    EXPECT_FALSE(screen->sectionTitles().contains(t.eggReportMultiYear()));
}

TEST_F(EggReportScreenTest, ClickingADayOrMonthWithEventsOpensItsSheet) {
    test::addHen(db(), {.id = QStringLiteral("h1"),
                        .flockId = QStringLiteral("f1"),
                        .acquired = QDate(2024, 1, 1),
                        .name = QStringLiteral("Henny")});
    test::addHen(
        db(), {.id = QStringLiteral("h2"), .flockId = QStringLiteral("f1"), .acquired = QDate(2024, 1, 1)});
    for (int d = 0; d < 20; ++d)
        test::addEggs(db(), {.id = QStringLiteral("e%1").arg(d),
                             .flockId = QStringLiteral("f1"),
                             .day = QDate(2025, 10, 10).addDays(d),
                             .count = 2,
                             .kind = PoultryKind::chicken});
    test::addEggs(db(), {.id = QStringLiteral("stash"),
                         .flockId = QStringLiteral("f1"),
                         .day = QDate(2025, 10, 30),
                         .count = 9,
                         .stash = true,
                         .kind = PoultryKind::chicken});
    test::addEggs(db(), {.id = QStringLiteral("last"),
                         .flockId = QStringLiteral("f1"),
                         .day = QDate(2024, 10, 3),
                         .count = 40,
                         .kind = PoultryKind::chicken});
    test::addBirdEventOn(db(), QStringLiteral("b1"), QStringLiteral("h1"), BirdEventType::broody,
                         QDate(2025, 10, 30));
    test::addBirdEventOn(db(), QStringLiteral("b2"), QStringLiteral("h2"), BirdEventType::molt,
                         QDate(2025, 10, 30));
    test::addBirdEventOn(db(), QStringLiteral("b3"), QStringLiteral("h1"), BirdEventType::illness,
                         QDate(2025, 10, 28));
    auto* screen = open();
    const auto& t = AppLocalizations::ofOrTemplate();
    const auto click = [&](int column, int columns) {
        QWidget* bars = screen->timelineBars();
        EXPECT_TRUE(bars);
        if (!bars)
            return QStringList();
        const int x = int((column + 0.5) * bars->width() / columns);
        QTest::mouseClick(bars, Qt::LeftButton, {}, QPoint(x, bars->height() - 2));
        QCoreApplication::processEvents();
        // A closed sheet lingers until deleted; only one on screen counts.
        BottomSheet* sheet = screen->drillSheet();
        if (!sheet || !sheet->isVisible())
            return QStringList();
        auto* content = qobject_cast<EggEventDrillSheet*>(sheet->content());
        const QStringList texts = content ? content->texts() : QStringList();
        if (const QString folder = qEnvironmentVariable("VD_SCREENSHOTS"); !folder.isEmpty())
            m_window.grab().save(QDir(folder).filePath(QStringLiteral("egg-drill-%1.png").arg(columns)));
        sheet->reject();
        QCoreApplication::processEvents();
        return texts;
    };
    // October, against last October.
    QStringList texts = click(9, 12);
    ASSERT_FALSE(texts.isEmpty());
    EXPECT_EQ(texts.value(0), QStringLiteral("October 2025"));
    EXPECT_TRUE(texts.contains(t.eggReportVsReference(QStringLiteral("2024 same month"))));
    EXPECT_TRUE(texts.contains(QStringLiteral("Henny — Broody")));
    EXPECT_TRUE(texts.contains(QStringLiteral("Bird — Molt")));
    // A month without events does not open.
    EXPECT_TRUE(click(2, 12).isEmpty());

    // The 30th in the last 7 days (27 October to 2 November): a stash day, so no change.
    choose(screen, EggWindow::last7);
    texts = click(3, 7);
    ASSERT_FALSE(texts.isEmpty());
    EXPECT_EQ(texts.value(0), QStringLiteral("Thursday, Oct 30"));
    for (const QString& expected : {t.eggReportEggs(), QStringLiteral("9"), t.eggReportStash(),
                                    t.eggReportEvents(), QStringLiteral("Henny — Broody")})
        EXPECT_TRUE(texts.contains(expected)) << texts.join(u'|').toStdString();
    EXPECT_FALSE(texts.join(u'|').contains(t.eggReportSevenDayAvg()));
    EXPECT_TRUE(click(0, 7).isEmpty());
    EXPECT_TRUE(click(5, 7).isEmpty());
    // Right to left, the first day sits at the right: the sixth column from the left is the 28th.
    screen->setLayoutDirection(Qt::RightToLeft);
    texts = click(5, 7);
    EXPECT_EQ(texts.value(0), QStringLiteral("Tuesday, Oct 28"));
    EXPECT_TRUE(texts.contains(QStringLiteral("Henny — Illness")));
}

// Early in January the last 30 days reach back into December: its events are marked there (and
// open their sheet), though this year's months have only January's, and none before the 30 days.
TEST_F(EggReportScreenTest, EarlyInTheYearTheLastThirtyDaysMarkDecembersEvents) {
    Clock::setFixed(QDateTime(QDate(2026, 1, 5), QTime(10, 0), QTimeZone("Europe/Berlin")));
    test::addHen(db(), {.id = QStringLiteral("h1"),
                        .flockId = QStringLiteral("f1"),
                        .acquired = QDate(2024, 1, 1),
                        .name = QStringLiteral("Henny")});
    for (int d = 0; d < 60; ++d)
        test::addEggs(db(), {.id = QStringLiteral("e%1").arg(d),
                             .flockId = QStringLiteral("f1"),
                             .day = QDate(2025, 11, 7).addDays(d),
                             .count = 3,
                             .kind = PoultryKind::chicken});
    const struct {
        QDate day;
        BirdEventType type;
    } events[] = {
        {QDate(2025, 11, 20), BirdEventType::broody}, {QDate(2025, 12, 6), BirdEventType::illness},
        {QDate(2025, 12, 7), BirdEventType::molt},    {QDate(2025, 12, 20), BirdEventType::broody},
        {QDate(2026, 1, 2), BirdEventType::injury},
    };
    int n = 0;
    for (const auto& e : events)
        test::addBirdEventOn(db(), QStringLiteral("v%1").arg(++n), QStringLiteral("h1"), e.type, e.day);
    auto* screen = open();
    const auto marked = [&] {
        QList<int> out;
        const QStringList columns = screen->timelineColumns();
        for (int i = 0; i < columns.size(); ++i)
            if (columns[i].split(u'/').value(2) == QStringLiteral("1"))
                out << i;
        return out;
    };
    EXPECT_EQ(marked(), QList<int>{0}) << "January alone of this year's months";
    choose(screen, EggWindow::last30);
    // 7 December to 5 January.
    EXPECT_EQ(marked(), (QList<int>{0, 13, 26}));
    QWidget* bars = screen->timelineBars();
    ASSERT_TRUE(bars);
    QTest::mouseClick(bars, Qt::LeftButton, {}, QPoint(int(0.5 * bars->width() / 30), bars->height() - 2));
    QCoreApplication::processEvents();
    ASSERT_TRUE(screen->drillSheet());
    auto* content = qobject_cast<EggEventDrillSheet*>(screen->drillSheet()->content());
    ASSERT_TRUE(content);
    EXPECT_EQ(content->texts().value(0), QStringLiteral("Sunday, Dec 7"));
    EXPECT_TRUE(content->texts().contains(QStringLiteral("Henny — Molt")))
        << content->texts().join(u'|').toStdString();
    EXPECT_FALSE(content->texts().join(u'|').contains(QStringLiteral("Illness")));
    screen->drillSheet()->reject();
}

TEST_F(EggReportScreenTest, TheHensListReadsWindowsToItsEnd) {
    // More hens than the report brings: the rest come a window at a time as the list scrolls.
    db().transaction([&] {
        for (int b = 0; b < 150; ++b) {
            const QString id = QStringLiteral("h%1").arg(b, 3, 10, QChar(u'0'));
            db().birds().insert(BirdsCompanion{.id = id,
                                               .flockId = QStringLiteral("f1"),
                                               .name = QStringLiteral("Hen %1").arg(b),
                                               .acquiredDate = QDateTime::fromSecsSinceEpoch(1'600'000'000)});
            test::addEggs(db(), {.id = QStringLiteral("l%1").arg(b),
                                 .flockId = QStringLiteral("f1"),
                                 .day = QDate(2025, 6, 1),
                                 .count = 1 + b % 40,
                                 .birdId = id,
                                 .kind = PoultryKind::chicken});
        }
    });
    auto* screen = open();
    EggBirdList* list = screen->birdList();
    ASSERT_TRUE(list);
    EXPECT_EQ(list->model()->rowCount(), kEggReportFirstBirds);
    ASSERT_TRUE(waitFor([&] {
        list->view()->scrollToBottom();
        QCoreApplication::processEvents();
        return list->model()->isAtEnd() && !list->model()->isBusy();
    }));
    ASSERT_EQ(list->model()->rowCount(), 150);
    // Most eggs first, then by id; each hen once.
    QSet<QString> seen;
    for (int row = 0; row < 150; ++row) {
        const BirdEggSummary& hen = list->model()->rowAt(row);
        seen.insert(hen.birdId);
        if (row > 0) {
            const BirdEggSummary& before = list->model()->rowAt(row - 1);
            EXPECT_TRUE(before.count > hen.count || (before.count == hen.count && before.birdId < hen.birdId))
                << row;
        }
    }
    EXPECT_EQ(seen.size(), 150);
}

TEST_F(EggReportScreenTest, EachWindowsHensScrollToTheLastHenOnceEachWithHerEggs) {
    // Four hundred hens of many equal counts, some unnamed or of no breed, laying this week, earlier
    // this month and into a stash: each window's list dragged to its bottom reaches every hen of it.
    struct Hen {
        QString id;
        std::optional<QString> name;
        std::optional<QString> breed;
        std::int64_t thisWeek;
        std::int64_t thisMonth;
        std::int64_t stash;
    };
    std::vector<Hen> hens;
    for (int b = 0; b < 400; ++b)
        hens.push_back({.id = QStringLiteral("h%1").arg(b, 3, 10, QChar(u'0')),
                        .name = b % 9 ? std::optional(QStringLiteral("Hen %1").arg(b)) : std::nullopt,
                        .breed = b % 4 ? std::optional(QStringLiteral("Sussex")) : std::nullopt,
                        .thisWeek = 1 + b % 7,
                        .thisMonth = b % 5,
                        .stash = b % 3});
    db().transaction([&] {
        for (const Hen& h : hens) {
            db().birds().insert(BirdsCompanion{.id = h.id,
                                               .flockId = QStringLiteral("f1"),
                                               .name = h.name,
                                               .breed = h.breed,
                                               .acquiredDate = QDateTime::fromSecsSinceEpoch(1'600'000'000)});
            const auto log = [&](const QString& suffix, QDate day, std::int64_t count, bool stash) {
                if (count > 0)
                    test::addEggs(db(), {.id = h.id + suffix,
                                         .flockId = QStringLiteral("f1"),
                                         .day = day,
                                         .count = count,
                                         .stash = stash,
                                         .birdId = h.id,
                                         .kind = PoultryKind::chicken});
            };
            log(QStringLiteral("w"), QDate(2025, 10, 30), h.thisWeek, false);
            log(QStringLiteral("m"), QDate(2025, 10, 10), h.thisMonth, false);
            log(QStringLiteral("s"), QDate(2025, 10, 31), h.stash, true);
        }
    });
    struct Case {
        EggWindow window;
        std::function<std::int64_t(const Hen&)> eggs;
    };
    const std::vector<Case> cases{
        {EggWindow::last7, [](const Hen& h) { return h.thisWeek; }},
        {EggWindow::last30, [](const Hen& h) { return h.thisWeek + h.thisMonth; }},
        {EggWindow::thisYear, [](const Hen& h) { return h.thisWeek + h.thisMonth + h.stash; }},
    };
    auto* screen = open();
    for (const Case& c : cases) {
        SCOPED_TRACE(int(c.window));
        screen->chooseWindow(c.window);
        ASSERT_TRUE(
            waitFor([&] { return screen->state() == QStringLiteral("content") && screen->birdList(); }));
        EggBirdList* list = screen->birdList();
        EXPECT_EQ(list->model()->rowCount(), kEggReportFirstBirds);
        QScrollBar* bar = list->view()->verticalScrollBar();
        ASSERT_TRUE(waitFor([&] {
            bar->setValue(bar->maximum());
            QCoreApplication::processEvents();
            const QModelIndex last = list->model()->index(list->model()->rowCount() - 1);
            return list->model()->isAtEnd() && !list->model()->isBusy() &&
                   list->view()->viewport()->rect().intersects(list->view()->visualRect(last));
        }));
        std::vector<Hen> expected = hens;
        std::stable_sort(expected.begin(), expected.end(), [&](const Hen& a, const Hen& b) {
            return c.eggs(a) != c.eggs(b) ? c.eggs(a) > c.eggs(b) : a.id < b.id;
        });
        QStringList ids;
        QStringList shown;
        for (const Hen& h : expected)
            ids << h.id;
        for (int row = 0; row < list->model()->rowCount(); ++row)
            shown << list->model()->rowAt(row).birdId;
        // Every hen reached, in her place, none twice.
        EXPECT_EQ(shown, ids);
        // The last, in sight at the bottom, shows her name, breed and eggs.
        const Hen& last = expected.back();
        QStringList lastTexts;
        if (last.name)
            lastTexts << *last.name;
        if (last.breed)
            lastTexts << *last.breed;
        lastTexts << QString::number(c.eggs(last));
        const QStringList texts = list->rowTexts();
        EXPECT_EQ(texts.mid(texts.size() - lastTexts.size()), lastTexts);
    }
}

// Three years of two flocks, hens logging their own eggs beside the flock's count, stash finds,
// sizes and events: the report shows them as it did when it read every log whole.
class EggReportFiguresTest : public EggReportScreenTest {
protected:
    void SetUp() override {
        EggReportScreenTest::SetUp();
        test::addFlock(db(), QStringLiteral("f2"), QStringLiteral("Ducks"), QStringLiteral("home"));
        const char* const breeds[] = {"Leghorn", "Orpington", "Pekin"};
        db().transaction([&] {
            for (int b = 0; b < 14; ++b)
                db().birds().insert(BirdsCompanion{
                    .id = QStringLiteral("b%1").arg(b, 2, 10, QChar(u'0')),
                    .flockId = b % 3 == 2 ? QStringLiteral("f2") : QStringLiteral("f1"),
                    .name = b == 5 ? std::nullopt : std::optional(QStringLiteral("Hen %1").arg(b)),
                    .breed = b == 7 ? std::nullopt : std::optional(QString::fromLatin1(breeds[b % 3])),
                    .poultryKind = b % 3 == 2 ? PoultryKind::duck : PoultryKind::chicken,
                    .acquiredDate = QDateTime::fromSecsSinceEpoch(1'600'000'000)});
            int n = 0;
            for (QDate d(2023, 6, 1); d <= QDate(2025, 11, 2); d = d.addDays(1)) {
                const bool recent = d >= QDate(2025, 9, 1);
                if (d.day() % 4 == 0 || recent)
                    test::addEggs(
                        db(),
                        {.id = QStringLiteral("l%1").arg(++n),
                         .flockId = QStringLiteral("f1"),
                         .day = d,
                         .count = 3 + d.dayOfYear() % 7,
                         .stash = d.day() == 15,
                         .kind = d.day() % 9 == 0 ? std::nullopt : std::optional(PoultryKind::chicken),
                         .size = d.day() % 5 == 0 ? std::optional(EggSize(d.month() % 6)) : std::nullopt});
                if (d.day() % 6 == 1)
                    test::addEggs(db(), {.id = QStringLiteral("l%1").arg(++n),
                                         .flockId = QStringLiteral("f2"),
                                         .day = d,
                                         .count = 2,
                                         .kind = PoultryKind::duck,
                                         .size = EggSize::jumbo});
                if (recent || d.day() % 10 == 3)
                    for (int b = d.day() % 3; b < 14; b += 3)
                        test::addEggs(db(),
                                      {.id = QStringLiteral("l%1").arg(++n),
                                       .flockId = b % 3 == 2 ? QStringLiteral("f2") : QStringLiteral("f1"),
                                       .day = d,
                                       .count = 1 + (b + d.day()) % 2,
                                       .stash = b == 4 && d.day() == 20,
                                       .birdId = QStringLiteral("b%1").arg(b, 2, 10, QChar(u'0')),
                                       .kind = b % 3 == 2 ? PoultryKind::duck : PoultryKind::chicken});
            }
            const BirdEventType events[] = {BirdEventType::broody, BirdEventType::molt,
                                            BirdEventType::illness, BirdEventType::weighed};
            for (int e = 0; e < 24; ++e)
                test::addBirdEventOn(db(), QStringLiteral("ev%1").arg(e),
                                     QStringLiteral("b%1").arg(e % 14, 2, 10, QChar(u'0')), events[e % 4],
                                     QDate(2025, 11, 2).addDays(-e * 13));
        });
    }

    // Every section's texts under every window and species, and of the second flock alone.
    QStringList figures(EggProductionReportScreen* screen) {
        QStringList out;
        out << QStringLiteral("flocks: ") + screen->flockChips().join(u'|');
        out << QStringLiteral("kinds: ") + screen->kindChips().join(u'|');
        const auto all = [&](const QString& head) {
            for (EggWindow window : {EggWindow::last7, EggWindow::last30, EggWindow::thisYear}) {
                choose(screen, window);
                const QString at = head + QStringLiteral(" %1").arg(int(window));
                out << at + QStringLiteral(" sections: ") + screen->sectionTitles().join(u'|');
                for (const QString& title : screen->sectionTitles())
                    out << at + u' ' + title + QStringLiteral(": ") + sectionTexts(screen, title).join(u'|');
                out << at + QStringLiteral(" days: ") + screen->dayLabels().join(u'|');
                out << at + QStringLiteral(" columns: ") + screen->timelineColumns().join(u'|');
            }
        };
        for (const auto& kind : {std::optional<PoultryKind>(), std::optional(PoultryKind::chicken),
                                 std::optional(PoultryKind::duck)}) {
            screen->chooseKind(kind);
            all(kind ? enumName(*kind) : QStringLiteral("every"));
        }
        screen->chooseKind(std::nullopt);
        screen->chooseFlock(QStringLiteral("f2"));
        EXPECT_TRUE(waitFor([&] { return screen->state() == QStringLiteral("content"); }));
        all(QStringLiteral("ducks"));
        return out;
    }
    // A section's texts; the hens' rows are painted, each its name, breed and eggs.
    static QStringList sectionTexts(EggProductionReportScreen* screen, const QString& title) {
        QStringList out = screen->texts(title);
        if (title == AppLocalizations::ofOrTemplate().eggReportByBird())
            out << screen->birdRowTexts();
        return out;
    }
};

TEST_F(EggReportFiguresTest, TheFiguresAreThoseTheReportShowedBefore) {
    // As read from every log whole, before its figures came from grouped reads and its hens from
    // windows.
    const QStringList before{
        QStringLiteral("flocks: All flocks|Layers · home|Ducks · home"),
        QStringLiteral("kinds: All species|Chickens|Ducks"),
        QStringLiteral("every 0 sections: Timeline|By bird|Egg size|Multi-year trend"),
        QStringLiteral("every 0 Timeline: Mon|Tue|Wed|Thu|Fri|Sat|Sun|Total|95|Avg/day|13.6|vs 7-day "
                       "avg|+3%|Click bar for event details"),
        QStringLiteral("every 0 By bird: Hen 4|Orpington|5|Hen 10|Orpington|5|Hen 1|Orpington|4|Hen 7|4|Hen "
                       "13|Orpington|4|Hen 0|Leghorn|3|Hen 2|Pekin|3|Hen 3|Leghorn|3|Pekin|3|Hen "
                       "6|Leghorn|3|Hen 8|Pekin|3|Hen 9|Leghorn|3|Hen 11|Pekin|3|Hen 12|Leghorn|3"),
        QStringLiteral("every 0 Egg size: PW|S|M|L|XL|J|34|43|23|60|68|344"),
        QStringLiteral("every 0 Multi-year trend: J|F|M|A|M|J|J|A|S|O|N|D|2025|2024|2023"),
        QStringLiteral("every 0 days: Mon|Tue|Wed|Thu|Fri|Sat|Sun"),
        QStringLiteral("every 0 columns: 17/-/0/0|11/-/0/0|10/-/0/0|12/-/0/0|15/-/0/0|16/-/0/0|14/-/1/0"),
        QStringLiteral("every 1 sections: Timeline|By bird|Egg size|Multi-year trend"),
        QStringLiteral("every 1 Timeline: 10/5|10/12|10/19|10/26|11/2|Total|404|Avg/day|13.5|vs 7-day "
                       "avg|+3%|Click bar for event details"),
        QStringLiteral("every 1 By bird: Hen 4|Orpington|17|Hen 10|Orpington|17|Hen 1|Orpington|16|Hen "
                       "7|16|Hen 13|Orpington|16|Hen 2|Pekin|15|Pekin|15|Hen 8|Pekin|15|Hen 11|Pekin|15|Hen "
                       "3|Leghorn|14|Hen 9|Leghorn|14|Hen 0|Leghorn|13|Hen 6|Leghorn|13|Hen 12|Leghorn|13"),
        QStringLiteral("every 1 Egg size: PW|S|M|L|XL|J|34|43|23|60|68|344"),
        QStringLiteral("every 1 Multi-year trend: J|F|M|A|M|J|J|A|S|O|N|D|2025|2024|2023"),
        QStringLiteral("every 1 days: |10/5|||||||10/12|||||||10/19|||||||10/26|||||||11/2"),
        QStringLiteral(
            "every 1 columns: "
            "15/-/0/0|14/-/0/0|16/-/0/0|12/-/1/0|10/-/0/0|13/-/0/0|14/-/0/0|13/-/0/0|15/-/0/0|18/-/0/0|9/-/0/"
            "0|12/-/0/1|13/-/0/0|12/-/0/0|14/-/0/0|17/-/0/0|15/-/1/0|11/-/0/0|12/-/0/0|11/-/0/0|13/-/0/0|16/"
            "-/0/0|14/-/0/0|17/-/0/0|11/-/0/0|10/-/0/0|12/-/0/0|15/-/0/0|16/-/0/0|14/-/1/0"),
        QStringLiteral("every 2 sections: Timeline|By bird|Egg size|Multi-year trend"),
        QStringLiteral("every 2 Timeline: "
                       "J|F|M|A|M|J|J|A|S|O|N|D|±0%|±0%|±0%|±0%|±0%|±0%|±0%|±0%|+448%|+449%|−59%|−100%|2025|"
                       "2024|Events (click bar)"),
        QStringLiteral(
            "every 2 By bird: Hen 4|Orpington|50|Hen 10|Orpington|50|Hen 2|Pekin|47|Hen 8|Pekin|47|Hen "
            "0|Leghorn|46|Hen 6|Leghorn|46|Hen 12|Leghorn|46|Hen 1|Orpington|40|Pekin|40|Hen 7|40|Hen "
            "11|Pekin|40|Hen 13|Orpington|40|Hen 3|Leghorn|38|Hen 9|Leghorn|38"),
        QStringLiteral("every 2 Egg size: PW|S|M|L|XL|J|34|43|23|60|68|344"),
        QStringLiteral("every 2 Multi-year trend: J|F|M|A|M|J|J|A|S|O|N|D|2025|2024|2023"),
        QStringLiteral("every 2 days: J|F|M|A|M|J|J|A|S|O|N|D"),
        QStringLiteral("every 2 columns: "
                       "75/75/1/0|73/73/1/0|75/75/1/0|73/73/1/0|75/75/1/0|73/73/1/0|75/75/1/0|75/75/1/0|400/"
                       "73/1/0|412/75/1/0|30/73/1/0|0/75/0/0"),
        QStringLiteral("chicken 0 sections: Timeline|By bird|Egg size|Multi-year trend"),
        QStringLiteral("chicken 0 Timeline: Mon|Tue|Wed|Thu|Fri|Sat|Sun|Total|70|Avg/day|10.0|vs 7-day "
                       "avg|−20%|Click bar for event details"),
        QStringLiteral("chicken 0 By bird: Hen 4|Orpington|5|Hen 10|Orpington|5|Hen 1|Orpington|4|Hen "
                       "7|4|Hen 13|Orpington|4|Hen 0|Leghorn|3|Hen 2|Pekin|3|Hen 3|Leghorn|3|Pekin|3|Hen "
                       "6|Leghorn|3|Hen 8|Pekin|3|Hen 9|Leghorn|3|Hen 11|Pekin|3|Hen 12|Leghorn|3"),
        QStringLiteral("chicken 0 Egg size: PW|S|M|L|XL|J|34|43|23|60|68|18"),
        QStringLiteral("chicken 0 Multi-year trend: J|F|M|A|M|J|J|A|S|O|N|D|2025|2024|2023"),
        QStringLiteral("chicken 0 days: Mon|Tue|Wed|Thu|Fri|Sat|Sun"),
        QStringLiteral("chicken 0 columns: 8/-/0/0|11/-/0/0|4/-/0/0|12/-/0/0|13/-/0/0|14/-/0/0|8/-/1/0"),
        QStringLiteral("chicken 1 sections: Timeline|By bird|Egg size|Multi-year trend"),
        QStringLiteral("chicken 1 Timeline: 10/5|10/12|10/19|10/26|11/2|Total|311|Avg/day|10.4|vs 7-day "
                       "avg|−20%|Click bar for event details"),
        QStringLiteral("chicken 1 By bird: Hen 4|Orpington|17|Hen 10|Orpington|17|Hen 1|Orpington|16|Hen "
                       "7|16|Hen 13|Orpington|16|Hen 2|Pekin|15|Pekin|15|Hen 8|Pekin|15|Hen 11|Pekin|15|Hen "
                       "3|Leghorn|14|Hen 9|Leghorn|14|Hen 0|Leghorn|13|Hen 6|Leghorn|13|Hen 12|Leghorn|13"),
        QStringLiteral("chicken 1 Egg size: PW|S|M|L|XL|J|34|43|23|60|68|18"),
        QStringLiteral("chicken 1 Multi-year trend: J|F|M|A|M|J|J|A|S|O|N|D|2025|2024|2023"),
        QStringLiteral("chicken 1 days: |10/5|||||||10/12|||||||10/19|||||||10/26|||||||11/2"),
        QStringLiteral(
            "chicken 1 columns: "
            "15/-/0/0|8/-/0/0|16/-/0/0|10/-/1/0|4/-/0/0|8/-/0/0|14/-/0/0|7/-/0/0|15/-/0/0|16/-/0/0|3/-/0/"
            "0|12/-/0/1|13/-/0/0|6/-/0/0|7/-/0/0|15/-/0/0|9/-/1/0|11/-/0/0|12/-/0/0|5/-/0/0|13/-/0/0|14/-/0/"
            "0|8/-/0/0|8/-/0/0|11/-/0/0|4/-/0/0|12/-/0/0|13/-/0/0|14/-/0/0|8/-/1/0"),
        QStringLiteral("chicken 2 sections: Timeline|By bird|Egg size|Multi-year trend"),
        QStringLiteral("chicken 2 Timeline: "
                       "J|F|M|A|M|J|J|A|S|O|N|D|±0%|±0%|±0%|±0%|±0%|±0%|±0%|±0%|+453%|+460%|−61%|−100%|2025|"
                       "2024|Events (click bar)"),
        QStringLiteral(
            "chicken 2 By bird: Hen 4|Orpington|50|Hen 10|Orpington|50|Hen 2|Pekin|47|Hen 8|Pekin|47|Hen "
            "0|Leghorn|46|Hen 6|Leghorn|46|Hen 12|Leghorn|46|Hen 1|Orpington|40|Pekin|40|Hen 7|40|Hen "
            "11|Pekin|40|Hen 13|Orpington|40|Hen 3|Leghorn|38|Hen 9|Leghorn|38"),
        QStringLiteral("chicken 2 Egg size: PW|S|M|L|XL|J|34|43|23|60|68|18"),
        QStringLiteral("chicken 2 Multi-year trend: J|F|M|A|M|J|J|A|S|O|N|D|2025|2024|2023"),
        QStringLiteral("chicken 2 days: J|F|M|A|M|J|J|A|S|O|N|D"),
        QStringLiteral("chicken 2 columns: "
                       "57/57/1/0|57/57/1/0|57/57/1/0|57/57/1/0|57/57/1/0|57/57/1/0|57/57/1/0|57/57/1/0|315/"
                       "57/1/0|319/57/1/0|22/57/1/0|0/57/0/0"),
        QStringLiteral("duck 0 sections: Timeline|By bird|Egg size|Multi-year trend"),
        QStringLiteral("duck 0 Timeline: Mon|Tue|Wed|Thu|Fri|Sat|Sun|Total|16|Avg/day|2.3|vs 7-day "
                       "avg|+163%|Click bar for event details"),
        QStringLiteral("duck 0 By bird: Hen 4|Orpington|5|Hen 10|Orpington|5|Hen 1|Orpington|4|Hen 7|4|Hen "
                       "13|Orpington|4|Hen 0|Leghorn|3|Hen 2|Pekin|3|Hen 3|Leghorn|3|Pekin|3|Hen "
                       "6|Leghorn|3|Hen 8|Pekin|3|Hen 9|Leghorn|3|Hen 11|Pekin|3|Hen 12|Leghorn|3"),
        QStringLiteral("duck 0 Egg size: PW|S|M|L|XL|J|326"),
        QStringLiteral("duck 0 Multi-year trend: J|F|M|A|M|J|J|A|S|O|N|D|2025|2024|2023"),
        QStringLiteral("duck 0 days: Mon|Tue|Wed|Thu|Fri|Sat|Sun"),
        QStringLiteral("duck 0 columns: 0/-/0/0|0/-/0/0|6/-/0/0|0/-/0/0|2/-/0/0|2/-/0/0|6/-/1/0"),
        QStringLiteral("duck 1 sections: Timeline|By bird|Egg size|Multi-year trend"),
        QStringLiteral("duck 1 Timeline: 10/5|10/12|10/19|10/26|11/2|Total|72|Avg/day|2.4|vs 7-day "
                       "avg|+163%|Click bar for event details"),
        QStringLiteral("duck 1 By bird: Hen 4|Orpington|17|Hen 10|Orpington|17|Hen 1|Orpington|16|Hen "
                       "7|16|Hen 13|Orpington|16|Hen 2|Pekin|15|Pekin|15|Hen 8|Pekin|15|Hen 11|Pekin|15|Hen "
                       "3|Leghorn|14|Hen 9|Leghorn|14|Hen 0|Leghorn|13|Hen 6|Leghorn|13|Hen 12|Leghorn|13"),
        QStringLiteral("duck 1 Egg size: PW|S|M|L|XL|J|326"),
        QStringLiteral("duck 1 Multi-year trend: J|F|M|A|M|J|J|A|S|O|N|D|2025|2024|2023"),
        QStringLiteral("duck 1 days: |10/5|||||||10/12|||||||10/19|||||||10/26|||||||11/2"),
        QStringLiteral("duck 1 columns: "
                       "0/-/0/0|6/-/0/0|0/-/0/0|2/-/1/0|6/-/0/0|0/-/0/0|0/-/0/0|6/-/0/0|0/-/0/0|2/-/0/0|6/-/"
                       "0/0|0/-/0/0|0/-/0/0|6/-/0/0|0/-/0/0|2/-/0/0|6/-/1/0|0/-/0/0|0/-/0/0|6/-/0/0|0/-/0/"
                       "0|2/-/0/0|6/-/0/0|0/-/0/0|0/-/0/0|6/-/0/0|0/-/0/0|2/-/0/0|2/-/0/0|6/-/1/0"),
        QStringLiteral("duck 2 sections: Timeline|By bird|Egg size|Multi-year trend"),
        QStringLiteral("duck 2 Timeline: "
                       "J|F|M|A|M|J|J|A|S|O|N|D|±0%|±0%|±0%|±0%|±0%|±0%|±0%|±0%|+338%|+300%|−50%|−100%|2025|"
                       "2024|Events (click bar)"),
        QStringLiteral(
            "duck 2 By bird: Hen 4|Orpington|50|Hen 10|Orpington|50|Hen 2|Pekin|47|Hen 8|Pekin|47|Hen "
            "0|Leghorn|46|Hen 6|Leghorn|46|Hen 12|Leghorn|46|Hen 1|Orpington|40|Pekin|40|Hen 7|40|Hen "
            "11|Pekin|40|Hen 13|Orpington|40|Hen 3|Leghorn|38|Hen 9|Leghorn|38"),
        QStringLiteral("duck 2 Egg size: PW|S|M|L|XL|J|326"),
        QStringLiteral("duck 2 Multi-year trend: J|F|M|A|M|J|J|A|S|O|N|D|2025|2024|2023"),
        QStringLiteral("duck 2 days: J|F|M|A|M|J|J|A|S|O|N|D"),
        QStringLiteral("duck 2 columns: "
                       "18/18/1/0|16/16/1/0|18/18/1/0|16/16/1/0|18/18/1/0|16/16/1/0|18/18/1/0|18/18/1/0|70/"
                       "16/1/0|72/18/1/0|8/16/1/0|0/18/0/0"),
        QStringLiteral("ducks 0 sections: Timeline|By bird|Egg size|Multi-year trend"),
        QStringLiteral(
            "ducks 0 Timeline: Mon|Tue|Wed|Thu|Fri|Sat|Sun|Total|16|Avg/day|2.3|vs 7-day avg|+163%"),
        QStringLiteral("ducks 0 By bird: Hen 2|Pekin|3|Pekin|3|Hen 8|Pekin|3|Hen 11|Pekin|3"),
        QStringLiteral("ducks 0 Egg size: PW|S|M|L|XL|J|326"),
        QStringLiteral("ducks 0 Multi-year trend: J|F|M|A|M|J|J|A|S|O|N|D|2025|2024|2023"),
        QStringLiteral("ducks 0 days: Mon|Tue|Wed|Thu|Fri|Sat|Sun"),
        QStringLiteral("ducks 0 columns: 0/-/0/0|0/-/0/0|6/-/0/0|0/-/0/0|2/-/0/0|2/-/0/0|6/-/0/0"),
        QStringLiteral("ducks 1 sections: Timeline|By bird|Egg size|Multi-year trend"),
        QStringLiteral("ducks 1 Timeline: 10/5|10/12|10/19|10/26|11/2|Total|72|Avg/day|2.4|vs 7-day "
                       "avg|+163%|Click bar for event details"),
        QStringLiteral("ducks 1 By bird: Hen 2|Pekin|15|Pekin|15|Hen 8|Pekin|15|Hen 11|Pekin|15"),
        QStringLiteral("ducks 1 Egg size: PW|S|M|L|XL|J|326"),
        QStringLiteral("ducks 1 Multi-year trend: J|F|M|A|M|J|J|A|S|O|N|D|2025|2024|2023"),
        QStringLiteral("ducks 1 days: |10/5|||||||10/12|||||||10/19|||||||10/26|||||||11/2"),
        QStringLiteral("ducks 1 columns: "
                       "0/-/0/0|6/-/0/0|0/-/0/0|2/-/1/0|6/-/0/0|0/-/0/0|0/-/0/0|6/-/0/0|0/-/0/0|2/-/0/0|6/-/"
                       "0/0|0/-/0/0|0/-/0/0|6/-/0/0|0/-/0/0|2/-/0/0|6/-/0/0|0/-/0/0|0/-/0/0|6/-/0/0|0/-/0/"
                       "0|2/-/0/0|6/-/0/0|0/-/0/0|0/-/0/0|6/-/0/0|0/-/0/0|2/-/0/0|2/-/0/0|6/-/0/0"),
        QStringLiteral("ducks 2 sections: Timeline|By bird|Egg size|Multi-year trend"),
        QStringLiteral("ducks 2 Timeline: "
                       "J|F|M|A|M|J|J|A|S|O|N|D|±0%|±0%|±0%|±0%|±0%|±0%|±0%|±0%|+338%|+300%|−50%|−100%|2025|"
                       "2024|Events (click bar)"),
        QStringLiteral("ducks 2 By bird: Hen 2|Pekin|47|Hen 8|Pekin|47|Pekin|40|Hen 11|Pekin|40"),
        QStringLiteral("ducks 2 Egg size: PW|S|M|L|XL|J|326"),
        QStringLiteral("ducks 2 Multi-year trend: J|F|M|A|M|J|J|A|S|O|N|D|2025|2024|2023"),
        QStringLiteral("ducks 2 days: J|F|M|A|M|J|J|A|S|O|N|D"),
        QStringLiteral("ducks 2 columns: "
                       "18/18/1/0|16/16/0/0|18/18/0/0|16/16/1/0|18/18/0/0|16/16/0/0|18/18/1/0|18/18/1/0|70/"
                       "16/0/0|72/18/1/0|8/16/0/0|0/18/0/0")};
    auto* screen = open();
    const QStringList got = figures(screen);
    ASSERT_EQ(got.size(), before.size()) << got.join(u'\n').toStdString();
    for (qsizetype i = 0; i < got.size(); ++i)
        EXPECT_EQ(got[i], before[i]);
}

// A window chosen while the last 7 and 30 days' hens are still being read shows the loading
// state until they come, then the page it shows when chosen after them; a read of them that
// fails says so in place of the page.
TEST_F(EggReportFiguresTest, AWindowChosenBeforeItsHensAreReadWaitsForThem) {
    const auto& t = AppLocalizations::ofOrTemplate();
    const auto page = [&](EggProductionReportScreen* screen) {
        QStringList out;
        for (const QString& title : screen->sectionTitles())
            out << title + QStringLiteral(": ") + sectionTexts(screen, title).join(u'|');
        out << screen->dayLabels().join(u'|') << screen->timelineColumns().join(u'|');
        return out;
    };
    const struct {
        EggWindow window;
        bool readFails;
    } cases[] = {{EggWindow::last7, false}, {EggWindow::last30, false}, {EggWindow::last7, true}};
    for (const auto& c : cases) {
        SCOPED_TRACE(QStringLiteral("%1 %2").arg(int(c.window)).arg(c.readFails).toStdString());
        // Read while the window is hidden: the year's first page is not painted, so nothing reads
        // the hens after it.
        m_window.hide();
        auto* screen = showRoot(new EggProductionReportScreen(m_container.get()));
        ASSERT_TRUE(waitFor([&] { return screen->state() == QStringLiteral("content"); }));
        {
            // The hens' read waits behind the gate on the data thread.
            struct Gate {
                QSemaphore open;
                ~Gate() { open.release(); }
            } gate;
            DataThread::run([&gate] { gate.open.acquire(); });
            if (c.readFails)
                DataThread::run([this] { db().execute(QStringLiteral("ALTER TABLE birds RENAME TO gone")); });
            screen->chooseWindow(c.window);
            EXPECT_EQ(screen->state(), QStringLiteral("loading"));
            QTest::qWait(20);
            EXPECT_EQ(screen->state(), QStringLiteral("loading"));
        }
        if (c.readFails) {
            ASSERT_TRUE(waitFor([&] { return screen->state() == QStringLiteral("error"); }));
            EXPECT_FALSE(screen->errorText().isEmpty());
            continue;
        }
        ASSERT_TRUE(waitFor([&] { return screen->state() == QStringLiteral("content"); }));
        const QStringList waited = page(screen);
        EXPECT_TRUE(waited.value(1).startsWith(t.eggReportByBird() + QStringLiteral(": Hen ")))
            << waited.join(u'\n').toStdString();
        // Chosen again, the hens in: the page at once, the same.
        choose(screen, EggWindow::thisYear);
        screen->chooseWindow(c.window);
        EXPECT_EQ(screen->state(), QStringLiteral("content"));
        EXPECT_EQ(page(screen), waited);
        m_window.show();
    }
}

// The sections below a page of hens come once the page is painted, in their order and above the
// page's end, and the page scrolls down to the last of them.
TEST_F(EggReportFiguresTest, TheSectionsBelowTheFirstPageComeOnceItIsPainted) {
    // Read while the window is hidden, so nothing is painted before the first look.
    m_window.hide();
    auto* screen = showRoot(new EggProductionReportScreen(m_container.get()));
    ASSERT_TRUE(waitFor([&] { return screen->state() == QStringLiteral("content"); }));
    const auto& t = AppLocalizations::ofOrTemplate();
    // The cards there are, top to bottom, without asking the screen (which builds the rest).
    const auto built = [&] {
        const auto found = screen->findChildren<ReportSectionCard*>();
        QWidget* body = nullptr;
        for (auto* card : found)
            if (card->title() == t.eggReportTimeline())
                body = card->parentWidget();
        std::vector<ReportSectionCard*> cards;
        for (auto* card : found)
            if (card->parentWidget() == body)
                cards.push_back(card);
        std::sort(cards.begin(), cards.end(), [](auto* a, auto* b) { return a->y() < b->y(); });
        return cards;
    };
    const auto titles = [&] {
        QStringList out;
        for (auto* card : built())
            out << card->title();
        return out;
    };
    QTest::qWait(50);
    EXPECT_EQ(titles(), (QStringList{t.eggReportTimeline(), t.eggReportByBird()}));
    m_window.show();
    m_window.grab();
    const QStringList all{t.eggReportTimeline(), t.eggReportByBird(), t.eggReportEggSize(),
                          t.eggReportMultiYear()};
    ASSERT_TRUE(waitFor([&] {
        screen->layout()->activate();
        return titles() == all;
    }));
    EXPECT_EQ(screen->sectionTitles(), all);
    ReportSectionCard* last = built().back();
    QWidget* body = last->parentWidget();
    ASSERT_TRUE(waitFor([&] { return body->height() - last->geometry().bottom() > spacing::xl; }));
    QScrollArea* scroll = nullptr;
    for (auto* area : screen->findChildren<QScrollArea*>())
        if (area->widget() && area->widget()->isAncestorOf(last))
            scroll = area;
    ASSERT_TRUE(scroll);
    EXPECT_TRUE(waitFor([&] {
        scroll->verticalScrollBar()->setValue(scroll->verticalScrollBar()->maximum());
        const QRect place(last->mapTo(scroll->viewport(), QPoint(0, 0)), last->size());
        return scroll->viewport()->rect().contains(place);
    }));
}

TEST_F(EggReportScreenTest, Screenshots) {
    const QString folder = test::screenshotFolder();
    if (folder.isEmpty())
        GTEST_SKIP() << "VD_SCREENSHOTS is not set";
    test::addFlock(db(), QStringLiteral("f2"), QStringLiteral("Ducks"), QStringLiteral("home"));
    for (int d = 0; d < 400; ++d)
        test::addEggs(db(), {.id = QStringLiteral("e%1").arg(d),
                             .flockId = d % 3 ? QStringLiteral("f1") : QStringLiteral("f2"),
                             .day = QDate(2024, 10, 1).addDays(d),
                             .count = 2 + d % 5,
                             .kind = d % 3 ? PoultryKind::chicken : PoultryKind::duck,
                             .size = d % 4 ? std::optional(EggSize::large) : std::optional(EggSize::medium)});
    // Hens logging their own eggs, of three breeds, one of them nameless.
    const char* const breeds[] = {"Leghorn", "Orpington", "Australorp"};
    for (int b = 0; b < 20; ++b) {
        const QString id = QStringLiteral("hen%1").arg(b);
        db().birds().insert(BirdsCompanion{
            .id = id,
            .flockId = QStringLiteral("f1"),
            .name = b == 3 ? std::nullopt : std::optional(QStringLiteral("Henrietta %1").arg(b)),
            .breed = QString::fromLatin1(breeds[b % 3]),
            .acquiredDate = QDateTime::fromSecsSinceEpoch(1'600'000'000)});
        for (int d = 0; d < 10; ++d)
            test::addEggs(db(), {.id = QStringLiteral("h%1-%2").arg(b).arg(d),
                                 .flockId = QStringLiteral("f1"),
                                 .day = QDate(2025, 10, 1).addDays(d * 3),
                                 .count = 1 + (b * 7 + d) % 3,
                                 .birdId = id,
                                 .kind = PoultryKind::chicken});
    }
    for (const char* language : {"en", "ar"}) {
        LocalizationScope::install(QString::fromLatin1(language));
        QLocale::setDefault(QLocale(QString::fromLatin1(language)));
        m_window.setLayoutDirection(QLatin1String(language) == QLatin1String("ar") ? Qt::RightToLeft
                                                                                   : Qt::LeftToRight);
        test::ScreenshotLooks looks{folder, &m_window, m_navigator, [] { QCoreApplication::processEvents(); },
                                    QString::fromLatin1(language)};
        auto* screen = open();
        looks.shoot(&m_window, QStringLiteral("egg-report"));
        choose(screen, EggWindow::last30);
        looks.shoot(&m_window, QStringLiteral("egg-report-30"));
        // The hens of the month, scrolled to.
        if (ReportSectionCard* byBird = screen->section(AppLocalizations::ofOrTemplate().eggReportByBird()))
            for (QWidget* w = byBird; w; w = w->parentWidget())
                if (auto* scroll = qobject_cast<QScrollArea*>(w)) {
                    scroll->ensureWidgetVisible(byBird, 0, 0);
                    break;
                }
        looks.shoot(&m_window, QStringLiteral("egg-report-birds"));
    }
    LocalizationScope::install(QStringLiteral("en"));
    QLocale::setDefault(QLocale(QLocale::English, QLocale::UnitedStates));
    m_window.setLayoutDirection(Qt::LeftToRight);
}

} // namespace
} // namespace vd
