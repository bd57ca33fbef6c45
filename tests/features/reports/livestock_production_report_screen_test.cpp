/*
 * Checks the livestock production report from its plain helpers up to the painted screen. The
 * tests without a fixture feed hand-made data to the chart geometry, the section helpers and the
 * line chart widget. The screen tests share a fixture that fixes the clock in 2025 and fills a
 * database; they open the screen, wait for its state to settle, then read back chips, section
 * titles and texts. The screen puts long content together in two steps, a first page and the rest
 * after a paint, so tests of long lists grab the window first and then wait for the whole.
 */
#include "features/reports/livestock_production_report_screen.h"
#include "features/reports/painted_text_block.h"

#include "data/helpers/property_time_zone.h"
#include "data/services/reports/livestock_production_service.h"
#include "features/reports/livestock_report_sections.h"
#include "l10n/app_localizations.h"
#include "l10n/localization_scope.h"
#include "platform/clock.h"
#include "shared/charts/multi_line_chart.h"
#include "shared/report_frame.h"
#include "shared/segmented_button.h"
#include "shared/theme.h"

#include "support/garden_rows.h"
#include "support/livestock_rows.h"
#include "support/screen_window_test.h"
#include "support/screenshot_looks.h"

#include <QDir>
#include <QElapsedTimer>
#include <QHelpEvent>
#include <QLabel>
#include <QPointer>
#include <QPromise>
#include <QScrollArea>
#include <QScrollBar>
#include <QToolButton>
#include <QToolTip>
#include <cmath>
#include <memory>
#include <thread>

namespace vd {
namespace {

// Noon in the property's time zone keeps a record well away from midnight, so a shift of an hour
// or two cannot move it to a neighbouring day.
QDateTime herdNoon(int y, int m, int d) {
    return propertyDateTime(QDate(y, m, d), QTime(12, 0));
}

LivestockData herdAnimal(const char* id, LivestockKind kind, std::optional<QString> name = std::nullopt) {
    LivestockData a{};
    a.id = QString::fromLatin1(id);
    a.kind = kind;
    a.name = name;
    return a;
}

TEST(MultiLineChartGeometry, PlacesStayInsideAndFinite) {
    // The value span is zero here (7 to 7), so a plain share of the span would be 0 / 0. The
    // expected point is at y = 100 because Qt's y axis grows downwards, which makes the full
    // height the bottom.
    const MultiLineScale oneDay{QDate(2025, 5, 1), QDate(2025, 5, 1), 7, 7};
    // All one value and one date: the left edge, the bottom.
    EXPECT_EQ(multiLinePlace({QDate(2025, 5, 1), 7}, oneDay, 200, 100), QPointF(0, 100));
    const MultiLineScale year{QDate(2025, 1, 1), QDate(2025, 12, 31), 1, 5};
    const QPointF mid = multiLinePlace({QDate(2025, 1, 1), 3}, year, 200, 80);
    // The value 3 is halfway between 1 and 5, so it sits at half of the height of 80.
    EXPECT_DOUBLE_EQ(mid.y(), 40);
    // Calendar days over the October clock change: 1 day after the 25th is 1/7 of the way.
    const MultiLineScale week{QDate(2025, 10, 25), QDate(2025, 10, 31), 0, 1};
    // The width is shared among the seven days from the 25th to the 31st counted with both ends,
    // not the six steps between them: 70 × 1/7 = 10.
    EXPECT_DOUBLE_EQ(multiLinePlace({QDate(2025, 10, 26), 0}, week, 70, 10).x(), 10);
    // A NaN as the largest value spreads through ordinary arithmetic, so the placing has to catch
    // it; a non-finite point must not reach the painter.
    const MultiLineScale broken{QDate(2025, 1, 1), QDate(2025, 1, 2), 0, std::nan("")};
    const QPointF odd = multiLinePlace({QDate(2025, 1, 2), 1}, broken, 10, 10);
    EXPECT_TRUE(std::isfinite(odd.x()) && std::isfinite(odd.y()));
    // Neither an empty list nor a series without points has a range, so there is no scale to
    // return.
    EXPECT_FALSE(multiLineScaleOf({}));
    EXPECT_FALSE(multiLineScaleOf({{QStringLiteral("a"), Qt::black, {}}}));
}

TEST(LivestockReportSections, MetricWeightsMilkDaysAndTiles) {
    LivestockProductionData d;
    d.year = 2025;
    const auto& s = activeColorScheme();
    // Weights are held in pounds and converted for display: 220.462 lb is 100 kg, and 4.40924 lb
    // is 2 kg.
    d.weightsByAnimal = {{QStringLiteral("g1"), {{herdNoon(2025, 3, 1), 220.462}}}};
    const auto weights = livestockWeightSeries(d.weightsByAnimal, Units::metric, s);
    ASSERT_EQ(weights.size(), 1u);
    EXPECT_NEAR(weights[0].points[0].second, 100, 1e-9);
    EXPECT_EQ(livestockWeightText(4.40924, Units::metric), QStringLiteral("2.0 kg"));
    EXPECT_EQ(livestockWeightText(4.40924, Units::imperial), QStringLiteral("4.4 lb"));

    // Both goats were milked on May 1, so the four records make three days, in date order. That
    // day's 1 + 1 gallons are added before conversion: 2 × 3.785 = 7.57, shown as 7.6 litres.
    d.milkByAnimal = {{QStringLiteral("g1"), {{herdNoon(2025, 5, 1), 1}, {herdNoon(2025, 9, 9), 2}}},
                      {QStringLiteral("g2"), {{herdNoon(2025, 5, 1), 1}, {herdNoon(2025, 6, 1), 1}}}};
    const auto days = livestockMilkDays(d.milkByAnimal, Units::metric);
    ASSERT_EQ(days.size(), 3u);
    EXPECT_EQ(days[0].first, QDate(2025, 5, 1));
    EXPECT_EQ(QString::number(days[0].second, 'f', 1), QStringLiteral("7.6"));

    // A sixth animal takes the first colour again.
    EXPECT_EQ(livestockWeightColor(5, s), s.primary);
    EXPECT_EQ(livestockWeightColor(3, s).name(), QStringLiteral("#e67e22"));
    // Body condition has its own run of colours: index 3 is the primary colour here, while the
    // weight colours give #e67e22 at the same index.
    EXPECT_EQ(livestockBcsColor(3, s), s.primary);

    // A count of zero gets no tile, so dewormings are missing from the labels and the others keep
    // their order.
    const auto tiles =
        livestockHealthTiles({.vaccinations = 2, .dewormings = 0, .hoofTrims = 1, .illnesses = 1}, s);
    QStringList labels;
    for (const auto& tile : tiles)
        labels << tile.label;
    EXPECT_EQ(labels, (QStringList{QStringLiteral("Vaccinations"), QStringLiteral("Hoof trims"),
                                   QStringLiteral("Illnesses")}));
}

TEST(LivestockReportSections, FiltersNarrowSeriesButNotHealth) {
    LivestockProductionData d;
    d.animals = {herdAnimal("g1", LivestockKind::goat), herdAnimal("g2", LivestockKind::goat),
                 herdAnimal("c1", LivestockKind::cow)};
    d.weightsByAnimal = {{QStringLiteral("g1"), {{herdNoon(2025, 3, 1), 80}}},
                         {QStringLiteral("c1"), {{herdNoon(2025, 3, 1), 900}}}};
    d.milkByAnimal = {{QStringLiteral("c1"), {{herdNoon(2025, 3, 1), 4}}}};
    d.health.dewormings = 3;
    const auto goats = livestockReportView(d, LivestockKind::goat, std::nullopt);
    // The kinds come from the unfiltered herd, so the chip row can still offer cattle while goats
    // are chosen. The series are narrowed: the cow's weight and milk are gone.
    EXPECT_EQ(goats.kinds, (std::vector{LivestockKind::goat, LivestockKind::cow}));
    EXPECT_EQ(goats.animalsOfKind.size(), 2u);
    EXPECT_EQ(goats.data.weightsByAnimal.size(), 1u);
    EXPECT_TRUE(goats.data.milkByAnimal.empty());
    EXPECT_EQ(goats.data.health.dewormings, 3);
    // g2 has no weighing of its own, so it is shown as an animal but leaves no weight series, not
    // even an empty one.
    const auto one = livestockReportView(d, LivestockKind::goat, QStringLiteral("g2"));
    EXPECT_EQ(one.shownAnimals.size(), 1u);
    EXPECT_TRUE(one.data.weightsByAnimal.empty());
}

TEST(LivestockReportSections, ChipFilteringOfTwoThousandAnimalsKeepsTheKind) {
    LivestockProductionData d;
    // Odd indices are goats and even ones sheep, so the filter must keep exactly 1000 of the 2000
    // series. The expression 1 + i % 12 keeps the month between 1 and 12.
    for (int i = 0; i < 2000; ++i) {
        const QByteArray id = QByteArray("a") + QByteArray::number(i);
        d.animals.push_back(herdAnimal(id.constData(), i % 2 ? LivestockKind::goat : LivestockKind::sheep));
        d.weightsByAnimal.push_back(
            {QString::fromLatin1(id), {{herdNoon(2025, 1 + i % 12, 1), 50.0 + i % 30}}});
    }
    const auto view = livestockReportView(d, LivestockKind::goat, std::nullopt);
    const auto series = livestockWeightSeries(view.data.weightsByAnimal, Units::metric, activeColorScheme());
    EXPECT_EQ(series.size(), 1000u);
}

// Fixture for tests that need the real screen over a database. It uses metric units, so the pounds
// and gallons that the tests store come back as kilograms and litres in the expected texts.
class LivestockReportScreenTest : public test::ScreenWindowTest {
protected:
    // The clock is fixed before the base class sets up, so that nothing made there can take the
    // real date. The screen opens on the clock's year, which is why records dated 2025 appear
    // without a call to setShownYear.
    void SetUp() override {
        Clock::setFixed(QDateTime(QDate(2025, 11, 2), QTime(10, 0), QTimeZone("Europe/Berlin")));
        ScreenWindowTest::SetUp();
        test::addGardenProfile(db(), {.units = Units::metric});
        test::addProperty(db(), QStringLiteral("home"));
    }
    // The reverse order of SetUp: what the base class takes down still sees the fixed clock, and
    // the real one returns last so that later tests are not left in 2025.
    void TearDown() override {
        ScreenWindowTest::TearDown();
        Clock::reset();
    }
    // Shows a new screen and waits for its content. The check is an EXPECT because ASSERT macros
    // cannot be used in a function that returns a value, so a timeout is reported but the screen
    // is still handed back. Tests that must stop at that point show the screen themselves and use
    // ASSERT_TRUE.
    LivestockProductionReportScreen* open() {
        auto* screen = showRoot(new LivestockProductionReportScreen(m_container.get()));
        EXPECT_TRUE(waitFor([&] { return screen->state() == QStringLiteral("content"); }));
        return screen;
    }
    // Records one event. The meaning of value depends on the type: pounds for weighings and
    // shearings, gallons for milk, a score for body condition and the number of offspring for
    // births. Dewormings are recorded without one.
    void event(const char* id, const char* animal, LivestockEventType type, const QDateTime& at,
               std::optional<double> value = std::nullopt, std::optional<QString> unit = std::nullopt) {
        test::addAnimalEvent(
            db(), {.id = id, .animal = animal, .type = type, .at = at, .value = value, .unit = unit});
    }
};

TEST_F(LivestockReportScreenTest, NoAnimalsAndNoRecordsSayWhatIsMissing) {
    auto* screen = open();
    EXPECT_EQ(screen->emptyText(), QStringLiteral("No livestock recorded"));
    EXPECT_TRUE(screen->sectionTitles().isEmpty());

    // With an animal on record but no events, the message changes from missing livestock to
    // missing data and names the year. There are no kind chips either, since there is nothing to
    // filter.
    test::addAnimal(db(), {.id = "g1", .kind = LivestockKind::goat, .propertyId = QStringLiteral("home")});
    screen->setShownYear(2024);
    ASSERT_TRUE(waitFor([&] { return screen->state() == QStringLiteral("content"); }));
    EXPECT_EQ(screen->emptyText(), QStringLiteral("No production data recorded for 2024."));
    EXPECT_TRUE(screen->kindChips().isEmpty());
}

// The year's answer already held (another open report keeps it) is given as the screen is being
// put together, before its page exists: it is shown once the page is.
TEST_F(LivestockReportScreenTest, AnAnswerGivenBeforeThePageIsBuiltIsShown) {
    test::addAnimal(db(), {.id = "g1", .kind = LivestockKind::goat, .name = QStringLiteral("Daisy")});
    event("w1", "g1", LivestockEventType::weighed, herdNoon(2025, 3, 1), 220.462);
    open();
    // The first screen stays open and so keeps the year's answer held. This one must have its
    // content as soon as its constructor returns, so the check uses no waitFor; a wait would hide
    // an answer that was dropped and read again. The window is its parent and owns it.
    auto* again = new LivestockProductionReportScreen(m_container.get(), &m_window);
    EXPECT_EQ(again->state(), QStringLiteral("content"));
    EXPECT_TRUE(again->texts(AppLocalizations::ofOrTemplate().livestockReportWeightTrend())
                    .contains(QStringLiteral("Daisy")));
}

// The year's herd is answered before the rest of its read: the chip rows are made of it meanwhile
// and stay once the whole names the same animals. A whole that names others makes them anew, and
// one that fails says so in place of the page.
TEST_F(LivestockReportScreenTest, TheChipRowsAreMadeOfTheHerdWhileTheYearIsRead) {
    using Herd = std::shared_ptr<const std::vector<LivestockData>>;
    using Whole = std::shared_ptr<const LivestockProductionData>;
    test::addAnimal(db(), {.id = "g1", .kind = LivestockKind::goat, .name = QStringLiteral("Daisy")});
    test::addAnimal(db(), {.id = "g2", .kind = LivestockKind::goat});
    test::addAnimal(db(), {.id = "c1", .kind = LivestockKind::cow, .name = QStringLiteral("Bess")});
    event("w1", "g1", LivestockEventType::weighed, herdNoon(2025, 3, 1), 220.462);
    event("m1", "c1", LivestockEventType::milkLogged, herdNoon(2025, 6, 1), 1.0);
    event("d1", "c1", LivestockEventType::dewormed, herdNoon(2025, 2, 1));
    // Built straight from the same database, this is the answer that the futures below will give,
    // so a screen fed by hand can be compared with one that read for itself.
    const auto whole = std::make_shared<const LivestockProductionData>(
        LivestockProductionService(db()).build(2025, std::nullopt));
    const auto& t = AppLocalizations::ofOrTemplate();
    // Flattens the chips, the section titles and the texts under each title into one list, so a
    // single comparison covers the whole page.
    const auto shown = [&](LivestockProductionReportScreen* screen) {
        QStringList out = screen->kindChips() + screen->animalChips();
        for (const QString& title : screen->sectionTitles())
            out << title << screen->texts(title);
        return out;
    };
    auto* once = open();
    const QStringList answeredOnce = shown(once);
    // These two checks guard the reference itself: if the first screen had shown nothing, a later
    // screen that is just as blank would match it.
    ASSERT_TRUE(answeredOnce.contains(QStringLiteral("Bess")));
    ASSERT_TRUE(answeredOnce.contains(t.livestockReportMilk()));

    const QString path = m_db.path();
    // Makes a container whose 2025 answers are the two given futures, so the test decides when the
    // herd and the rest arrive. It opens its own database object on the same file and treats the
    // boot tasks as done.
    const auto answering = [&](QFuture<Result<Herd>> herd, QFuture<Result<Whole>> rest) {
        return std::make_unique<ProviderContainer>(std::vector<ProviderOverride>{
            databaseProvider.overrideWith([path](Ref&) { return std::make_shared<GardenDatabase>(path); }),
            bootTasksProvider.overrideWithValue(Unit{}),
            livestockReportAnswersProvider(2025).overrideWithValue({std::move(herd), std::move(rest)})});
    };
    const auto rows = [](LivestockProductionReportScreen* screen, const char* name) {
        return screen->findChildren<SegmentedButton*>(QLatin1String(name));
    };
    struct Case {
        const char* name;
        Herd herd;
        std::optional<Failure> failure;
    };
    // A copy of the herd in which one name differs from the whole answer. It is kept in a variable
    // because the last check of the loop recognises this case by comparing pointers.
    auto renamed = std::make_shared<std::vector<LivestockData>>(whole->animals);
    (*renamed)[0].name = QStringLiteral("Old name");
    const Case cases[] = {
        {"the same herd", std::make_shared<const std::vector<LivestockData>>(whole->animals), std::nullopt},
        {"another herd", renamed, std::nullopt},
        {"a failed whole", std::make_shared<const std::vector<LivestockData>>(whole->animals),
         Failure{FailureKind::locked, QStringLiteral("busy")}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // Both promises are started but unanswered when the screen is shown. Finishing the herd
        // first and the rest later holds the screen in the middle state that the test is about.
        QPromise<Result<Herd>> herd;
        QPromise<Result<Whole>> rest;
        herd.start();
        rest.start();
        const auto container = answering(herd.future(), rest.future());
        auto* screen = showRoot(new LivestockProductionReportScreen(container.get()));
        herd.addResult(Result<Herd>(c.herd));
        herd.finish();
        // The chip row appears while the state is still "loading", which shows that it was made
        // from the herd alone.
        ASSERT_TRUE(waitFor([&] { return rows(screen, "livestockAnimalChips").size() == 1; }));
        EXPECT_EQ(screen->state(), QStringLiteral("loading"));
        // A QPointer turns null when its widget is deleted. The comparison at the end can
        // therefore tell a kept row from a new one, even if the new row were given the old one's
        // address.
        const QPointer<SegmentedButton> kinds = rows(screen, "livestockKindChips").value(0);
        ASSERT_TRUE(kinds);
        if (c.failure)
            rest.addResult(Result<Whole>(*c.failure));
        else
            rest.addResult(Result<Whole>(whole));
        rest.finish();
        ASSERT_TRUE(waitFor([&] { return screen->state() != QStringLiteral("loading"); }));
        // After a failure the page gives way to the error, so there are no chips or sections left
        // to compare.
        if (c.failure) {
            EXPECT_EQ(screen->state(), QStringLiteral("error"));
            continue;
        }
        EXPECT_EQ(screen->state(), QStringLiteral("content"));
        // The outcome is the same for both herds: the name "Old name" from the early answer must
        // not survive. One row of each sort means that new rows replace the early ones instead of
        // joining them.
        EXPECT_EQ(shown(screen), answeredOnce);
        EXPECT_EQ(rows(screen, "livestockKindChips").size(), 1);
        EXPECT_EQ(rows(screen, "livestockAnimalChips").size(), 1);
        // The herd's rows stay only when they name what the whole does.
        EXPECT_EQ(kinds.data() == rows(screen, "livestockKindChips").value(0), c.herd != renamed);
    }
}

// A year that cannot be read says so, whether its events fail the read after the herd was told or
// the herd itself cannot be read; the screen never waits on.
TEST_F(LivestockReportScreenTest, AYearThatCannotBeReadSaysSo) {
    const std::pair<const char*, const char*> cases[] = {
        {"an unknown kind of event", "UPDATE livestock_events SET event_type = 'moulted'"},
        {"an unknown kind of animal", "UPDATE livestock SET kind = 'unicorn'"},
    };
    for (const auto& [name, sql] : cases) {
        SCOPED_TRACE(name);
        // The cases share one database, so both tables are emptied first and the same ids can be
        // inserted again.
        db().execute(QStringLiteral("DELETE FROM livestock_events"));
        db().execute(QStringLiteral("DELETE FROM livestock"));
        test::addAnimal(db(), {.id = "g1", .kind = LivestockKind::goat, .name = QStringLiteral("Daisy")});
        test::addAnimal(db(), {.id = "g2", .kind = LivestockKind::goat});
        event("w1", "g1", LivestockEventType::weighed, herdNoon(2025, 3, 1), 220.462);
        // Run after the inserts and without a WHERE clause, so each stored row gets a value that
        // no known kind matches. The first statement leaves the herd readable and spoils the
        // events; the second spoils the herd itself.
        db().execute(QString::fromLatin1(sql));
        auto* screen = showRoot(new LivestockProductionReportScreen(m_container.get()));
        ASSERT_TRUE(waitFor([&] { return screen->state() == QStringLiteral("error"); }));
    }
}

TEST_F(LivestockReportScreenTest, SectionsFollowTheChips) {
    test::addAnimal(db(), {.id = "g1", .kind = LivestockKind::goat, .name = QStringLiteral("Daisy")});
    test::addAnimal(db(), {.id = "g2", .kind = LivestockKind::goat});
    test::addAnimal(db(), {.id = "c1", .kind = LivestockKind::cow, .name = QStringLiteral("Bess")});
    event("w1", "g1", LivestockEventType::weighed, herdNoon(2025, 3, 1), 220.462);
    event("w2", "g2", LivestockEventType::weighed, herdNoon(2025, 4, 1), 110.0);
    event("s1", "g1", LivestockEventType::sheared, herdNoon(2025, 5, 1), 4.40924);
    event("m1", "c1", LivestockEventType::milkLogged, herdNoon(2025, 6, 1), 1.0);
    event("m2", "g1", LivestockEventType::milkLogged, herdNoon(2025, 6, 1), 1.0);
    event("b1", "g1", LivestockEventType::bodyCondition, herdNoon(2025, 6, 2), 3.0);
    event("b2", "g2", LivestockEventType::bodyCondition, herdNoon(2025, 6, 2), 4.0);
    event("k1", "g1", LivestockEventType::gaveBirth, herdNoon(2025, 3, 9), 3.0);
    event("d1", "c1", LivestockEventType::dewormed, herdNoon(2025, 2, 1));
    auto* screen = open();
    const auto& t = AppLocalizations::ofOrTemplate();
    // The goat without a name is shown as "Animal", and the animal chips span both kinds until a
    // kind is chosen.
    EXPECT_EQ(screen->kindChips(),
              (QStringList{QStringLiteral("All"), QStringLiteral("Goats"), QStringLiteral("Cattle")}));
    EXPECT_EQ(screen->animalChips(), (QStringList{QStringLiteral("All"), QStringLiteral("Daisy"),
                                                  QStringLiteral("Animal"), QStringLiteral("Bess")}));
    EXPECT_EQ(screen->section(t.livestockReportWeightTrend())->caption(), QStringLiteral("kg"));
    // The cow and the goat gave 1 gallon each on the same day: 2 × 3.785 = 7.57, shown as 7.6 L.
    EXPECT_TRUE(screen->texts(t.livestockReportMilk()).contains(QStringLiteral("Annual total: 7.6 L")));
    EXPECT_EQ(screen->section(t.livestockReportMilk())
                  ->findChildren<QWidget*>(QStringLiteral("livestockMilkBars"))
                  .size(),
              1);
    EXPECT_TRUE(screen->texts(t.livestockReportFiber()).contains(QStringLiteral("2.0 kg")));
    EXPECT_TRUE(
        screen->texts(t.livestockReportTimeline()).join(u'|').contains(QStringLiteral("· 3 offspring")));
    EXPECT_TRUE(screen->texts(t.livestockReportWeightTrend()).contains(QStringLiteral("Animal")));

    // Bess has milk and a deworming but no weight, fiber, score or birth, so two sections remain.
    // She is the one animal of her kind, so there is no animal row to choose from.
    screen->chooseKind(LivestockKind::cow);
    EXPECT_EQ(screen->sectionTitles(), (QStringList{t.livestockReportMilk(), t.livestockReportHealth()}));
    EXPECT_TRUE(screen->animalChips().isEmpty());
    screen->chooseKind(LivestockKind::goat);
    EXPECT_FALSE(screen->chosenAnimal());
    auto* bcs = screen->findChild<MultiLineChart*>(QStringLiteral("livestockBcsChart"));
    ASSERT_TRUE(bcs);
    // A copy, because choosing an animal may replace the chart that these series came from. It
    // holds two series, one for each goat, against the single one expected afterwards.
    const auto before = bcs->series();
    screen->chooseAnimal(QStringLiteral("g2"));
    // Another goat redraws the body-condition chart with its own score.
    auto* after = screen->findChild<MultiLineChart*>(QStringLiteral("livestockBcsChart"));
    ASSERT_TRUE(after);
    ASSERT_EQ(after->series().size(), 1u);
    EXPECT_EQ(after->series()[0].points[0].second, 4.0);
    EXPECT_NE(before.size(), after->series().size());
    EXPECT_TRUE(screen->sectionTitles().contains(t.livestockReportHealth()));
    // The goats' milk was Daisy's, so the milk section goes while g2 is chosen and returns with
    // "All". Health stays because it is not narrowed by animal.
    EXPECT_FALSE(screen->sectionTitles().contains(t.livestockReportMilk()));
    // The row stays, so "All" brings every goat back.
    EXPECT_EQ(screen->animalChips().size(), 3);
    screen->chooseAnimal(std::nullopt);
    EXPECT_TRUE(screen->sectionTitles().contains(t.livestockReportMilk()));
}

// One day of milk is one bar named once, not a block across the card between "Jun 1" and "Jun 1".
TEST_F(LivestockReportScreenTest, OneDayOfMilkIsOneBarNamedOnce) {
    test::addAnimal(db(), {.id = "c1", .kind = LivestockKind::cow, .name = QStringLiteral("Bess")});
    event("m1", "c1", LivestockEventType::milkLogged, herdNoon(2025, 6, 1), 4.0);
    auto* screen = open();
    const auto& t = AppLocalizations::ofOrTemplate();
    EXPECT_EQ(screen->texts(t.livestockReportMilk()).count(QStringLiteral("Jun 1")), 1)
        << screen->texts(t.livestockReportMilk()).join(u'|').toStdString();
    auto* bars =
        screen->section(t.livestockReportMilk())->findChild<QWidget*>(QStringLiteral("livestockMilkBars"));
    ASSERT_TRUE(bars);
    // Lets pending layout finish, so the bars are grabbed at their final width.
    QCoreApplication::processEvents();
    const QImage image = bars->grab().toImage();
    int painted = 0;
    // Scans one line of pixels just above the bottom edge, where a bar stands. A pixel counts as
    // painted if it is not transparent and differs from the top right corner, which serves as the
    // background. A bar stretched over the whole card would exceed the limit of 30.
    for (int x = 0; x < image.width(); ++x)
        painted += image.pixelColor(x, image.height() - 2).alpha() > 0 &&
                           image.pixelColor(x, image.height() - 2) != image.pixelColor(image.width() - 1, 0)
                       ? 1
                       : 0;
    EXPECT_LE(painted, 30) << "one bar of a " << image.width() << " px card";
    EXPECT_GT(painted, 0);
    // The bar's tooltip is its day's total.
    QHelpEvent help(QEvent::ToolTip, QPoint(2, 30), bars->mapToGlobal(QPoint(2, 30)));
    // Sending the event directly avoids the hover delay. 4 gallons are 15.14 litres, so the
    // tooltip says 15.1 L.
    QCoreApplication::sendEvent(bars, &help);
    EXPECT_EQ(QToolTip::text(), QStringLiteral("Jun 1: 15.1 L"));
    // The tooltip is shared by the whole application, so it is taken away before another test can
    // read it.
    QToolTip::hideText();
}

// A year of many shearings and births: the rows past the first page come once it is painted, each
// list whole and in its order, scrolled to its end.
TEST_F(LivestockReportScreenTest, LongListsAreWholeOnceThePageIsPainted) {
    test::addAnimal(db(), {.id = "s1", .kind = LivestockKind::sheep, .name = QStringLiteral("Wooly")});
    // Steps of five days put the last pair 59 × 5 = 295 days after January 1, in October, still
    // within the year and before the fixed clock. Each birth is an hour after the shearing on the
    // same day, and the shearings weigh 1 to 60 pounds.
    for (int i = 0; i < 60; ++i) {
        const QByteArray sheared = "s" + QByteArray::number(i), born = "k" + QByteArray::number(i);
        const QDateTime day = herdNoon(2025, 1, 1).addDays(i * 5);
        event(sheared.constData(), "s1", LivestockEventType::sheared, day, 1.0 + i);
        event(born.constData(), "s1", LivestockEventType::gaveBirth, day.addSecs(3600), 1.0 + i % 4);
    }
    auto* screen = showRoot(new LivestockProductionReportScreen(m_container.get()));
    ASSERT_TRUE(waitFor([&] { return screen->state() == QStringLiteral("content"); }));
    // Grabbing paints the window, and the rows past the first page follow that paint.
    m_window.grab();
    const auto& t = AppLocalizations::ofOrTemplate();
    // Each row is painted as one block of its texts.
    const auto rows = [&](const QString& title) {
        QList<PaintedTextBlock*> out;
        for (auto* card : screen->findChildren<ReportSectionCard*>())
            if (card->title() == title)
                out << card->findChildren<PaintedTextBlock*>();
        return out;
    };
    // The painted texts may contain U+2066 and U+2069, invisible marks that isolate text
    // direction. They are removed so that the texts compare equal to plain literals; the loop
    // takes each text by value because remove changes it in place.
    const auto shown = [&](const QString& title) {
        QStringList out;
        for (PaintedTextBlock* row : rows(title))
            for (QString text : row->texts())
                out << text.remove(QChar(0x2066)).remove(QChar(0x2069));
        return out;
    };
    // 60 rows with two texts each make 120.
    ASSERT_TRUE(waitFor([&] { return shown(t.livestockReportTimeline()).size() == 120; }));
    const QStringList fiber = shown(t.livestockReportFiber());
    ASSERT_EQ(fiber.size(), 120);
    EXPECT_EQ(fiber.first(), QStringLiteral("Wooly · Jan 1"));
    // The last shearing weighs 60 lb, which is 27.2 kg, so the fiber list runs from the oldest to
    // the newest, unlike the timeline.
    EXPECT_EQ(fiber.last(), QStringLiteral("27.2 kg"));
    const QStringList timeline = shown(t.livestockReportTimeline());
    // Newest first.
    EXPECT_TRUE(timeline.last().startsWith(QStringLiteral("Jan 1, 2025"))) << timeline.last().toStdString();
    EXPECT_EQ(screen->texts(t.livestockReportTimeline()), timeline);
    // A screen reader hears each row: its first text names it, the rest describe it.
    const QList<PaintedTextBlock*> fiberRows = rows(t.livestockReportFiber());
    ASSERT_EQ(fiberRows.size(), 60);
    EXPECT_EQ(fiberRows.first()->accessibleName(), QStringLiteral("Wooly · Jan 1"));
    EXPECT_EQ(fiberRows.first()->accessibleDescription(), fiber.at(1));
    // The page's own scroll, not a chip row's.
    auto* card = screen->section(t.livestockReportTimeline());
    QScrollArea* scroll = nullptr;
    // The chip rows have scroll areas too, so the page's own is recognised by having the card
    // somewhere inside its content.
    for (auto* area : screen->findChildren<QScrollArea*>())
        if (area->widget() && area->widget()->isAncestorOf(card))
            scroll = area;
    ASSERT_TRUE(scroll);
    // The oldest birth, the list's last row, is in view at the end.
    PaintedTextBlock* oldest = nullptr;
    // A timeline row has its date in the second text. Using value(1) gives an empty string for a
    // row that has no second text, where at(1) would fail.
    for (auto* row : card->findChildren<PaintedTextBlock*>())
        if (row->texts().value(1).startsWith(QStringLiteral("Jan 1, 2025")))
            oldest = row;
    ASSERT_TRUE(oldest);
    // The scroll bar is set to its maximum on each try, since the maximum can still grow while
    // late rows are being laid out.
    EXPECT_TRUE(waitFor([&] {
        scroll->verticalScrollBar()->setValue(scroll->verticalScrollBar()->maximum());
        const QRect place(oldest->mapTo(scroll->viewport(), QPoint(0, 0)), oldest->size());
        return scroll->viewport()->rect().contains(place);
    }));
}

// Sixty shearings fill the first page: the cards after them come once it is painted, whole and in
// their order.
TEST_F(LivestockReportScreenTest, CardsBelowTheFirstPageFollowItsPaintInOrder) {
    test::addAnimal(db(), {.id = "s1", .kind = LivestockKind::sheep, .name = QStringLiteral("Wooly")});
    // The temporary byte arrays live until the end of the whole call, so the pointers from
    // constData stay valid while event uses them.
    for (int i = 0; i < 60; ++i)
        event(("s" + QByteArray::number(i)).constData(), "s1", LivestockEventType::sheared,
              herdNoon(2025, 1, 1).addDays(i * 5), 1.0 + i);
    event("b1", "s1", LivestockEventType::bodyCondition, herdNoon(2025, 6, 2), 3.0);
    event("k1", "s1", LivestockEventType::gaveBirth, herdNoon(2025, 3, 9), 2.0);
    event("d1", "s1", LivestockEventType::dewormed, herdNoon(2025, 2, 1));
    auto* screen = showRoot(new LivestockProductionReportScreen(m_container.get()));
    ASSERT_TRUE(waitFor([&] { return screen->state() == QStringLiteral("content"); }));
    const auto& t = AppLocalizations::ofOrTemplate();
    // Reads the titles from the card widgets in tree order, so it shows which cards exist at this
    // moment and in which order they were added.
    const auto built = [&] {
        QStringList out;
        for (auto* card : screen->findChildren<ReportSectionCard*>())
            out << card->title();
        return out;
    };
    m_window.grab();
    const QStringList all{t.livestockReportFiber(), t.livestockReportBcs(), t.livestockReportTimeline(),
                          t.livestockReportHealth()};
    ASSERT_TRUE(waitFor([&] { return built() == all; }));
    EXPECT_EQ(screen->sectionTitles(), all);
    EXPECT_EQ(screen->texts(t.livestockReportFiber()).size(), 120);
    EXPECT_TRUE(screen->section(t.livestockReportBcs())
                    ->findChild<MultiLineChart*>(QStringLiteral("livestockBcsChart")));
    EXPECT_TRUE(
        screen->texts(t.livestockReportTimeline()).join(u'|').contains(QStringLiteral("· 2 offspring")));
    EXPECT_TRUE(screen->texts(t.livestockReportHealth()).contains(QStringLiteral("1")));
    // Laid out in that order.
    QCoreApplication::processEvents();
    // Starting at -1 lets the first card begin at 0. Afterwards above holds the last pixel row of
    // the previous card, so the next one must start strictly below it and two cards cannot
    // overlap.
    int above = -1;
    for (const QString& title : all) {
        auto* card = screen->section(title);
        EXPECT_GT(card->y(), above) << title.toStdString();
        above = card->y() + card->height() - 1;
    }
}

// The weight chart's key names each weighed animal in the order of first weighing (an animal
// without a name as "Animal"), and wraps onto more rows as the card narrows, in either direction.
TEST_F(LivestockReportScreenTest, WeightKeyNamesEveryWeighedAnimalInOrder) {
    QStringList names;
    // Goat g0 is named "Goat 39" and g39 "Goat 0", and the ids that leave 3 when divided by 7 have
    // no name. Ids, names and weighing order therefore cannot be confused with one another.
    for (int i = 0; i < 40; ++i) {
        const QByteArray id = "g" + QByteArray::number(i);
        const std::optional<QString> name =
            i % 7 == 3 ? std::nullopt : std::optional(QStringLiteral("Goat %1").arg(39 - i));
        test::addAnimal(db(), {.id = id.constData(), .kind = LivestockKind::goat, .name = name});
    }
    // Weighed from the last to the first, so the key's order is not the herd's.
    for (int i = 0; i < 40; ++i)
        event(("w" + QByteArray::number(i)).constData(), ("g" + QByteArray::number(39 - i)).constData(),
              LivestockEventType::weighed, herdNoon(2025, 3, 1).addSecs(60 * i), 100.0 + i);
    // Weighing i belongs to g(39 - i), whose name is "Goat i". For i = 0 that is g39, "Goat 0";
    // for i = 1 it is g38, and since 38 % 7 = 3 the key says "Animal".
    for (int i = 0; i < 40; ++i)
        names << ((39 - i) % 7 == 3 ? QStringLiteral("Animal") : QStringLiteral("Goat %1").arg(i));
    auto* screen = open();
    const auto& t = AppLocalizations::ofOrTemplate();
    EXPECT_EQ(screen->texts(t.livestockReportWeightTrend()), names);
    auto* key = screen->findChild<QWidget*>(QStringLiteral("livestockWeightLegend"));
    ASSERT_TRUE(key);
    // At 2000 pixels the key needs few rows; at a tenth of that width it must need more than twice
    // the height.
    const int wide = key->heightForWidth(2000);
    EXPECT_GT(wide, 0);
    EXPECT_GT(key->heightForWidth(200), 2 * wide);
    // The key must really be given the height that its wrapping asks for, or its last rows would
    // be cut off.
    EXPECT_GE(key->height(), key->heightForWidth(key->width()));
    for (const Qt::LayoutDirection direction : {Qt::LeftToRight, Qt::RightToLeft}) {
        key->setLayoutDirection(direction);
        const QImage image = key->grab().toImage();
        EXPECT_FALSE(image.isNull());
    }
}

// A herd of many: the animal chips past the first page's row join once it is painted, each in its
// order, the last one chosen once the row is scrolled to its end.
TEST_F(LivestockReportScreenTest, EveryAnimalChipOfALargeHerdIsThere) {
    QStringList names{QStringLiteral("All")};
    for (int i = 0; i < 150; ++i) {
        const QByteArray id = "g" + QByteArray::number(i);
        names << QStringLiteral("Goat %1").arg(i);
        test::addAnimal(db(), {.id = id.constData(), .kind = LivestockKind::goat, .name = names.last()});
        // One weighing, for the last goat, is enough to give the year content. It also gives that
        // goat a weight section to show once its chip is chosen.
        if (i == 149)
            event("w1", id.constData(), LivestockEventType::weighed, herdNoon(2025, 3, 1), 100.0);
    }
    auto* screen = showRoot(new LivestockProductionReportScreen(m_container.get()));
    ASSERT_TRUE(waitFor([&] { return screen->state() == QStringLiteral("content"); }));
    m_window.grab();
    QScrollArea* chips = nullptr;
    // The row is looked up anew on each try, because the one from the first page may be replaced
    // when the rest join. A scroll area's widget is a child of its viewport, so the area itself is
    // two parents up.
    ASSERT_TRUE(waitFor([&] {
        auto* row = screen->findChild<QWidget*>(QStringLiteral("livestockAnimalChips"));
        chips = row ? qobject_cast<QScrollArea*>(row->parentWidget()->parentWidget()) : nullptr;
        return chips && segmentTexts(static_cast<SegmentedButton*>(chips->widget())) == names;
    }));
    EXPECT_EQ(screen->animalChips(), names);
    auto* row = static_cast<SegmentedButton*>(chips->widget());
    QToolButton* last = row->segment(row->count() - 1);
    // The last chip must lie wholly inside the viewport, checked at both edges, before it is
    // clicked.
    EXPECT_TRUE(waitFor([&] {
        chips->horizontalScrollBar()->setValue(chips->horizontalScrollBar()->maximum());
        const int left = last->mapTo(chips->viewport(), QPoint(0, 0)).x();
        return left >= 0 && left + last->width() <= chips->viewport()->width();
    }));
    last->click();
    ASSERT_TRUE(waitFor([&] { return screen->chosenAnimal() == QStringLiteral("g149"); }));
    const auto& t = AppLocalizations::ofOrTemplate();
    EXPECT_TRUE(screen->texts(t.livestockReportWeightTrend()).contains(QStringLiteral("Goat 149")));
    // Choosing one animal narrows the sections but not the row: "All" and the 150 names stay.
    EXPECT_EQ(screen->animalChips(), names);
}

// The first page makes only the animal chips its row shows, each as wide as the theme lays it out:
// the row reaches past the width it is shown at, with no gap at its end until the rest join.
TEST_F(LivestockReportScreenTest, TheFirstPageRowOfAnimalChipsFillsItsWidth) {
    for (int i = 0; i < 150; ++i) {
        const QByteArray id = "g" + QByteArray::number(i);
        test::addAnimal(
            db(),
            {.id = id.constData(), .kind = LivestockKind::goat, .name = QStringLiteral("Goat %1").arg(i)});
    }
    // Without a record the year would show its empty message and no chips at all.
    event("w1", "g3", LivestockEventType::weighed, herdNoon(2025, 3, 1), 100.0);
    auto* screen = new LivestockProductionReportScreen(m_container.get());
    // Measures the chip row at the first paint that has content. Waiting for the state and
    // measuring afterwards would be too late, because the remaining chips may have joined by then.
    struct FirstFrame : QObject {
        LivestockProductionReportScreen* screen = nullptr;
        int chips = 0, rowWidth = 0, shownWidth = 0;
        // Installed on the application, the filter sees an event before the widget that it is
        // meant for. Once chips is above zero, later paints are ignored. It returns false
        // throughout, so the painting itself goes on undisturbed.
        bool eventFilter(QObject*, QEvent* e) override {
            if (e->type() != QEvent::Paint || chips > 0 || screen->state() != QStringLiteral("content"))
                return false;
            auto* row = screen->findChild<SegmentedButton*>(QStringLiteral("livestockAnimalChips"));
            auto* area = row ? qobject_cast<QScrollArea*>(row->parentWidget()->parentWidget()) : nullptr;
            if (!area)
                return false;
            chips = row->count();
            rowWidth = row->sizeHint().width();
            shownWidth = area->viewport()->width();
            return false;
        }
    } first;
    first.screen = screen;
    // The filter has to be in place before the screen is shown, or the first paint would go by
    // unseen.
    qApp->installEventFilter(&first);
    showRoot(screen);
    EXPECT_TRUE(waitFor([&] { return first.chips > 0; }));
    qApp->removeEventFilter(&first);
    // The full row has 151 chips, the 150 goats and "All", so fewer means that the first page held
    // some back. The row must nevertheless be at least as wide as the area that shows it.
    EXPECT_LT(first.chips, 151);
    EXPECT_GT(first.shownWidth, 0);
    EXPECT_GE(first.rowWidth, first.shownWidth);
}

TEST_F(LivestockReportScreenTest, Screenshots) {
    const QString folder = test::screenshotFolder();
    if (folder.isEmpty())
        GTEST_SKIP() << "VD_SCREENSHOTS is not set";
    test::addAnimal(db(), {.id = "g1", .kind = LivestockKind::goat, .name = QStringLiteral("Daisy")});
    // A name in Arabic script puts right-to-left text into the English pictures and leaves Latin
    // names in the Arabic ones.
    test::addAnimal(db(), {.id = "g2", .kind = LivestockKind::goat, .name = QStringLiteral("ماعز")});
    test::addAnimal(db(), {.id = "c1", .kind = LivestockKind::cow, .name = QStringLiteral("Bess")});
    // Months 1 to 10 lie before the fixed clock in November. The remainders by 3 make milk and
    // scores rise and fall, so that the charts have a shape.
    for (int m = 1; m <= 10; ++m) {
        const QByteArray a = "w" + QByteArray::number(m), b = "v" + QByteArray::number(m),
                         c = "m" + QByteArray::number(m), d = "n" + QByteArray::number(m);
        event(a.constData(), "g1", LivestockEventType::weighed, herdNoon(2025, m, 3), 90.0 + m * 2);
        event(b.constData(), "g2", LivestockEventType::weighed, herdNoon(2025, m, 9), 70.0 + m * 3);
        event(c.constData(), "c1", LivestockEventType::milkLogged, herdNoon(2025, m, 5), 3.0 + m % 3);
        event(d.constData(), "g1", LivestockEventType::bodyCondition, herdNoon(2025, m, 6),
              2.5 + (m % 3) * 0.5);
    }
    event("s1", "g1", LivestockEventType::sheared, herdNoon(2025, 5, 1), 4.40924);
    event("k1", "g1", LivestockEventType::gaveBirth, herdNoon(2025, 3, 9), 2.0);
    event("d1", "c1", LivestockEventType::dewormed, herdNoon(2025, 2, 1));
    for (const char* language : {"en", "ar"}) {
        // Texts, number and date formats, and layout direction are three separate settings. They
        // are changed together and before the screen is opened, so that it is built in that
        // language from the start.
        LocalizationScope::install(QString::fromLatin1(language));
        QLocale::setDefault(QLocale(QString::fromLatin1(language)));
        m_window.setLayoutDirection(QLatin1String(language) == QLatin1String("ar") ? Qt::RightToLeft
                                                                                   : Qt::LeftToRight);
        test::ScreenshotLooks looks{folder, &m_window, m_navigator, [] { QCoreApplication::processEvents(); },
                                    QString::fromLatin1(language)};
        auto* screen = open();
        looks.shoot(&m_window, QStringLiteral("livestock-report"));
        // Grabs the widget inside the scroll area instead of the viewport, so the picture includes
        // what is scrolled out of sight.
        if (auto* scroll = screen->findChild<QScrollArea*>())
            scroll->widget()->grab().save(
                QDir(folder).filePath(QStringLiteral("livestock-report-column-%1.png").arg(language)));
    }
    // The default locale belongs to the whole process, so the English settings are put back for
    // the tests that run after this one.
    LocalizationScope::install(QStringLiteral("en"));
    QLocale::setDefault(QLocale(QLocale::English, QLocale::UnitedStates));
    m_window.setLayoutDirection(Qt::LeftToRight);
}

TEST(MultiLineChartPaint, NewDataRepaints) {
    MultiLineChart chart(80);
    chart.resize(200, 80);
    chart.show();
    QCoreApplication::processEvents();
    const QImage empty = chart.grab().toImage();
    // Both data sets have the same colour and scale and differ in their points, one line rising
    // and one falling. A chart that kept its old picture after setData would fail the last check.
    chart.setData({{QStringLiteral("a"), Qt::darkGreen, {{QDate(2025, 1, 1), 1}, {QDate(2025, 2, 1), 5}}}},
                  {QDate(2025, 1, 1), QDate(2025, 2, 1), 1, 5});
    const QImage first = chart.grab().toImage();
    chart.setData({{QStringLiteral("b"), Qt::darkGreen, {{QDate(2025, 1, 1), 5}, {QDate(2025, 2, 1), 1}}}},
                  {QDate(2025, 1, 1), QDate(2025, 2, 1), 1, 5});
    const QImage second = chart.grab().toImage();
    EXPECT_NE(empty, first);
    EXPECT_NE(first, second);
}

// The lines painted once are shown again as they were, until the direction or the size changes:
// then they are drawn as a chart made afresh draws them.
TEST(MultiLineChartPaint, DirectionAndSizeDrawAnew) {
    const std::vector<MultiLineSeries> series{
        {QStringLiteral("a"), Qt::darkGreen, {{QDate(2025, 1, 1), 1}, {QDate(2025, 2, 1), 5}}},
        {QStringLiteral("b"), Qt::darkRed, {{QDate(2025, 1, 20), 3}}}};
    const MultiLineScale scale{QDate(2025, 1, 1), QDate(2025, 2, 1), 1, 5};
    // Draws the reference: a new chart given its direction and size before its data, so nothing
    // painted earlier can find its way into the picture.
    const auto painted = [&](QSize size, Qt::LayoutDirection direction) {
        MultiLineChart fresh(80);
        fresh.setLayoutDirection(direction);
        fresh.resize(size);
        fresh.setData(series, scale);
        return fresh.grab().toImage();
    };
    MultiLineChart chart(80);
    chart.resize(200, 80);
    chart.setData(series, scale);
    const QImage leftToRight = chart.grab().toImage();
    // A second grab with nothing changed must give the same picture, pixel for pixel.
    EXPECT_EQ(chart.grab().toImage(), leftToRight);
    chart.setLayoutDirection(Qt::RightToLeft);
    EXPECT_NE(chart.grab().toImage(), leftToRight);
    EXPECT_EQ(chart.grab().toImage(), painted({200, 80}, Qt::RightToLeft));
    chart.resize(300, 80);
    EXPECT_EQ(chart.grab().toImage(), painted({300, 80}, Qt::RightToLeft));
    // Going back to the first direction and size must also bring back the first picture, not the
    // one painted last.
    chart.setLayoutDirection(Qt::LeftToRight);
    chart.resize(200, 80);
    EXPECT_EQ(chart.grab().toImage(), leftToRight);
}

// Lines drawn elsewhere (here on threads of the test's) once the shown chart takes a size look as
// the lines it draws as it paints, in either direction; a new size is drawn again.
TEST(MultiLineChartPaint, LinesDrawnElsewhereLookTheSame) {
    const std::vector<MultiLineSeries> series{
        {QStringLiteral("a"), Qt::darkGreen, {{QDate(2025, 1, 1), 1}, {QDate(2025, 2, 1), 5}}},
        {QStringLiteral("b"), Qt::darkRed, {{QDate(2025, 1, 20), 3}, {QDate(2025, 1, 25), 2}}}};
    const MultiLineScale scale{QDate(2025, 1, 1), QDate(2025, 2, 1), 1, 5};
    for (const Qt::LayoutDirection direction : {Qt::LeftToRight, Qt::RightToLeft}) {
        SCOPED_TRACE(direction == Qt::RightToLeft ? "right to left" : "left to right");
        int handed = 0;
        std::vector<std::thread> drawing;
        MultiLineChart here(80);
        MultiLineChart elsewhere(80);
        // The callback gets a function that draws the lines and must return a future for the
        // image. The promise is shared because the thread fulfils it while this function still
        // needs it to hand out the future.
        elsewhere.drawElsewhere([&](std::function<QImage()> draw) {
            ++handed;
            auto promise = std::make_shared<QPromise<QImage>>();
            promise->start();
            drawing.emplace_back([promise, draw = std::move(draw)] {
                promise->addResult(draw());
                promise->finish();
            });
            return promise->future();
        });
        // Both charts go through the same steps in the same order, so the place where the lines
        // are drawn is the one difference between them.
        for (MultiLineChart* chart : {&here, &elsewhere}) {
            chart->setLayoutDirection(direction);
            chart->setData(series, scale);
            chart->show();
            chart->resize(240, 80);
        }
        // Direction, data, showing and resizing together hand over a single drawing, and the next
        // resize adds one. These checks are EXPECT because an early return from ASSERT would leave
        // threads unjoined.
        EXPECT_EQ(handed, 1);
        EXPECT_EQ(elsewhere.grab().toImage(), here.grab().toImage());
        here.resize(320, 80);
        elsewhere.resize(320, 80);
        EXPECT_EQ(handed, 2);
        EXPECT_EQ(elsewhere.grab().toImage(), here.grab().toImage());
        // A std::thread that is destroyed while still joinable ends the process, so each one is
        // joined before the vector goes out of scope.
        for (std::thread& t : drawing)
            t.join();
    }
}

// A drawing handed over that has not begun when the chart paints (the workers busy with something
// long) is not waited for: the chart draws its lines itself, and the drawing draws nothing when
// its turn comes.
TEST(MultiLineChartPaint, ADrawingNotBegunIsNotWaitedFor) {
    const std::vector<MultiLineSeries> series{
        {QStringLiteral("a"), Qt::darkGreen, {{QDate(2025, 1, 1), 1}, {QDate(2025, 2, 1), 5}}}};
    const MultiLineScale scale{QDate(2025, 1, 1), QDate(2025, 2, 1), 1, 5};
    MultiLineChart here(80);
    MultiLineChart elsewhere(80);
    std::function<QImage()> queued;
    QPromise<QImage> never;
    // Keeps the drawing without running it and returns a future that is started but not finished,
    // as a busy worker pool would. A chart that waited for it would hang the test at the grab
    // below.
    elsewhere.drawElsewhere([&](std::function<QImage()> draw) {
        queued = std::move(draw);
        never.start();
        return never.future();
    });
    for (MultiLineChart* chart : {&here, &elsewhere}) {
        chart->setData(series, scale);
        chart->show();
        chart->resize(240, 80);
    }
    ASSERT_TRUE(queued);
    EXPECT_EQ(elsewhere.grab().toImage(), here.grab().toImage());
    // Called late, after the chart has painted for itself, the drawing returns a null image
    // instead of doing the work again.
    EXPECT_TRUE(queued().isNull());
    never.finish();
}

// Chip rows that fit the page are painted without a sideways scroll bar from their first frame:
// the bar of a row built before the page was laid out used to be painted empty under it, and the
// page laid out and painted again once it went.
TEST_F(LivestockReportScreenTest, ChipRowsThatFitShowNoScrollBarInTheFirstFrame) {
    // Two kinds and two animals are enough to give both chip rows while keeping them narrow enough
    // to fit the page.
    test::addAnimal(db(), {.id = "g1", .kind = LivestockKind::goat, .name = QStringLiteral("Daisy")});
    test::addAnimal(db(), {.id = "c1", .kind = LivestockKind::cow, .name = QStringLiteral("Bess")});
    event("w1", "g1", LivestockEventType::weighed, herdNoon(2025, 3, 1), 220.462);
    auto* screen = new LivestockProductionReportScreen(m_container.get());
    // What each chip row's bar showed at the first paint of the page with its content.
    struct FirstFrame : QObject {
        LivestockProductionReportScreen* screen = nullptr;
        QStringList bars;
        // Records once, at the first paint with content, and returns false so that painting
        // continues. Scroll areas are picked by a content name ending in "Chips", which leaves out
        // the page's own.
        bool eventFilter(QObject*, QEvent* e) override {
            if (e->type() != QEvent::Paint || !bars.isEmpty() || screen->state() != QStringLiteral("content"))
                return false;
            for (auto* area : screen->findChildren<QScrollArea*>())
                if (area->widget() && area->widget()->objectName().endsWith(QStringLiteral("Chips")))
                    bars << area->widget()->objectName() + (area->horizontalScrollBar()->isVisible()
                                                                ? QStringLiteral(" bar")
                                                                : QStringLiteral(" none"));
            return false;
        }
    } first;
    first.screen = screen;
    // As the first frame is what counts, the filter is installed before the screen is shown.
    qApp->installEventFilter(&first);
    showRoot(screen);
    EXPECT_TRUE(waitFor([&] { return !first.bars.isEmpty(); }));
    qApp->removeEventFilter(&first);
    // Both rows must be present, kinds before animals, so a chip row missing from the first frame
    // fails the test just as a visible bar does.
    EXPECT_EQ(first.bars, (QStringList{QStringLiteral("livestockKindChips none"),
                                       QStringLiteral("livestockAnimalChips none")}));
}

} // namespace
} // namespace vd
