#include "features/animals/feeding_card.h"
#include "features/animals/manage_diet_screen.h"

#include "data/helpers/property_time_zone.h"
#include "data/repositories/active_property_repository.h"
#include "data/services/animals/animal_feed_service.h"
#include "data/tables/bird_events_table.h"
#include "data/tables/birds_table.h"
#include "data/tables/livestock_events_table.h"
#include "platform/clock.h"
#include "shared/navigator.h"
#include "support/drop_down_pick.h"
#include "support/garden_rows.h"
#include "support/livestock_rows.h"
#include "support/local_zone.h"
#include "support/modal_driver.h"
#include "support/screen_window_test.h"

#include <QCheckBox>
#include <QComboBox>
#include <QLabel>
#include <QPushButton>

namespace vd {
namespace {

using namespace vd::test;

const QDateTime kFeedScreensNow(QDate(2026, 5, 20), QTime(10, 0));

class FeedingScreens : public ScreenWindowTest {
protected:
    void SetUp() override {
        ScreenWindowTest::SetUp();
        addGardenProfile(db());
        addProperty(db(), QStringLiteral("home"));
        addProperty(db(), QStringLiteral("farm"), 10);
        ActivePropertyRepository(db()).store(QStringLiteral("home"));
        addFlock(db(), QStringLiteral("f"), QStringLiteral("Layers"), QStringLiteral("home"));
    }
    QStringList texts(QWidget* page, const QString& name) {
        QStringList out;
        for (auto* label : page->findChildren<QLabel*>(name))
            if (label->isVisibleTo(page))
                out << label->text();
        return out;
    }
    void settle() {
        for (int i = 0; i < 4; ++i) {
            drainData();
            QCoreApplication::processEvents();
        }
    }
    FeedingCard* card(FeedingCardOptions options) {
        auto* page = new Page(QString());
        auto* made = new FeedingCard(std::move(options), m_container.get(), page);
        page->setBody(made);
        showRoot(page);
        settle();
        return made;
    }
    void bird(const char* id, std::optional<QString> name = std::nullopt,
              std::optional<std::int64_t> group = {}) {
        db().birds().insert(BirdsCompanion{.id = QString::fromLatin1(id),
                                           .flockId = QStringLiteral("f"),
                                           .name = name,
                                           .groupSize = group,
                                           .acquiredDate = kFeedScreensNow.addDays(-100)});
    }
    // Picks the feed and presses Save on the feed log sheet that opens next.
    ModalDriver pickInSheet(const QString& feed, bool thenCancel = false) {
        return ModalDriver([feed, thenCancel, this](QWidget* modal) {
            auto* types = modal->findChild<QComboBox*>(QStringLiteral("feedLogType"));
            ASSERT_TRUE(types);
            ASSERT_TRUE(clickEntry(types, types->findData(feed)));
            modal->findChild<QPushButton*>(QStringLiteral("feedLogSave"))->click();
            if (thenCancel) {
                ASSERT_TRUE(waitFor([&] {
                    auto* error = modal->findChild<QLabel*>(QStringLiteral("feedLogError"));
                    return error && error->isVisible();
                }));
                m_sheetError = modal->findChild<QLabel*>(QStringLiteral("feedLogError"))->text();
                m_sheetChoice = types->currentData().toString();
                modal->findChild<QPushButton*>(QStringLiteral("feedLogCancel"))->click();
            }
        });
    }
    ScopedClock clock{kFeedScreensNow};
    QString m_sheetError;
    QString m_sheetChoice;
};

TEST_F(FeedingScreens, TheCardShowsTheFeedThePlanAndItsSources) {
    bird("b");
    auto* c = card({.domain = FeedDomain::bird,
                    .targetId = QStringLiteral("b"),
                    .program = AnimalFeedingProgram::chickenLayer3Stage,
                    .planIsExplicit = false,
                    .planOptions = poultryPrograms(PoultryKind::chicken),
                    .hasBirthDate = false});
    EXPECT_EQ(texts(c, QStringLiteral("feedingCurrentFeed")), QStringList{"Not logged yet"});
    EXPECT_EQ(texts(c, QStringLiteral("feedingPlan")), QStringList{"Layer — 3-stage (default)"});
    EXPECT_TRUE(c->findChild<QPushButton*>(QStringLiteral("feedingChangePlan")));
    EXPECT_EQ(texts(c, QStringLiteral("feedingBirthDateHint")).size(), 1);
    EXPECT_TRUE(c->findChild<QWidget*>(QStringLiteral("feedingSources")));
    AnimalFeedService(db()).logFeedChange(FeedDomain::bird, {QStringLiteral("b")}, QStringLiteral("grower"),
                                          kFeedScreensNow, std::nullopt);
    ASSERT_TRUE(
        waitFor([&] { return texts(c, QStringLiteral("feedingCurrentFeed")) == QStringList{"Grower"}; }));
    // One option: no Change; no programme: no plan row and no sources.
    c->setOptions({.domain = FeedDomain::bird,
                   .targetId = QStringLiteral("b"),
                   .program = AnimalFeedingProgram::duckLayer,
                   .planIsExplicit = true,
                   .planOptions = {AnimalFeedingProgram::duckLayer},
                   .hasBirthDate = true});
    settle();
    EXPECT_EQ(texts(c, QStringLiteral("feedingPlan")), QStringList{"Duck — layer"});
    EXPECT_FALSE(c->findChild<QPushButton*>(QStringLiteral("feedingChangePlan")));
    EXPECT_TRUE(texts(c, QStringLiteral("feedingBirthDateHint")).isEmpty());
    c->setOptions({.domain = FeedDomain::bird, .targetId = QStringLiteral("b"), .hasBirthDate = true});
    settle();
    EXPECT_TRUE(texts(c, QStringLiteral("feedingPlan")).isEmpty());
    EXPECT_FALSE(c->findChild<QWidget*>(QStringLiteral("feedingSources")));
    EXPECT_EQ(texts(c, QStringLiteral("feedingCurrentFeed")), QStringList{"Grower"});
}

TEST_F(FeedingScreens, ThePlanSheetReportsAChoiceOrTheDefault) {
    bird("b");
    auto* c = card({.domain = FeedDomain::bird,
                    .targetId = QStringLiteral("b"),
                    .program = AnimalFeedingProgram::chickenMeat,
                    .planIsExplicit = true,
                    .planOptions = poultryPrograms(PoultryKind::chicken)});
    std::vector<std::optional<AnimalFeedingProgram>> chosen;
    QObject::connect(c, &FeedingCard::planChosen,
                     [&](std::optional<AnimalFeedingProgram> p) { chosen.push_back(p); });
    {
        ModalDriver pick([](QWidget* modal) {
            EXPECT_TRUE(modal->findChild<QPushButton*>(QStringLiteral("feedPlanOption3")));
            EXPECT_FALSE(modal->findChild<QPushButton*>(QStringLiteral("feedPlanOption4")));
            modal->findChild<QPushButton*>(QStringLiteral("feedPlanDefault"))->click();
        });
        c->findChild<QPushButton*>(QStringLiteral("feedingChangePlan"))->click();
        ASSERT_TRUE(pick.fired());
    }
    ASSERT_EQ(chosen.size(), 1u);
    EXPECT_FALSE(chosen[0]) << "the default is no programme";
}

TEST_F(FeedingScreens, TheFeedSheetLogsOrKeepsItsChoiceAndSaysWhy) {
    bird("b");
    auto* c = card({.domain = FeedDomain::bird,
                    .targetId = QStringLiteral("b"),
                    .program = AnimalFeedingProgram::chickenLayer3Stage,
                    .planIsExplicit = true});
    db().execute(
        QStringLiteral("CREATE TRIGGER refuse_feed BEFORE INSERT ON bird_events WHEN NEW.subject = 'layer' "
                       "BEGIN SELECT RAISE(ABORT, 'refused'); END"));
    {
        auto driver = pickInSheet(QStringLiteral("layer"), true);
        c->findChild<QPushButton*>(QStringLiteral("feedingLogChange"))->click();
        ASSERT_TRUE(driver.fired());
    }
    EXPECT_TRUE(m_sheetError.startsWith(QStringLiteral("Couldn't save the feed change")))
        << m_sheetError.toStdString();
    EXPECT_EQ(m_sheetChoice, QStringLiteral("layer")) << "the choice is kept";
    EXPECT_EQ(db().birdEvents().count(), 0);
    {
        auto driver = pickInSheet(QStringLiteral("grower"));
        c->findChild<QPushButton*>(QStringLiteral("feedingLogChange"))->click();
        ASSERT_TRUE(driver.fired());
    }
    ASSERT_TRUE(
        waitFor([&] { return texts(c, QStringLiteral("feedingCurrentFeed")) == QStringList{"Grower"}; }));
    const auto rows = db().birdEvents().all();
    ASSERT_EQ(rows.size(), 1u);
    EXPECT_EQ(rows[0].occurredAt, kFeedScreensNow) << "the day at the time of day now";
}

TEST_F(FeedingScreens, TheSheetOpensOnTheGardensTodayAndALaterChangeThatDayWins) {
    LocalZone tokyo("Asia/Tokyo");
    PropertyTimeZone::set(QStringLiteral("America/New_York"));
    const QTimeZone garden("America/New_York");
    // 15:00 in the garden is already the next day in Tokyo.
    ScopedClock diet(QDateTime(QDate(2026, 5, 20), QTime(15, 0), garden));
    bird("b");
    AnimalFeedService(db()).applyDiet(FeedDomain::bird, {{QStringLiteral("b"), QStringLiteral("layer")}},
                                      Clock::now());
    ScopedClock evening(QDateTime(QDate(2026, 5, 20), QTime(18, 0), garden));
    auto* c = card({.domain = FeedDomain::bird, .targetId = QStringLiteral("b"), .hasBirthDate = true});
    QString when;
    {
        ModalDriver driver([&](QWidget* modal) {
            when = modal->findChild<QPushButton*>(QStringLiteral("feedLogWhen"))->text();
            auto* types = modal->findChild<QComboBox*>(QStringLiteral("feedLogType"));
            ASSERT_TRUE(clickEntry(types, types->findData(QStringLiteral("grower"))));
            modal->findChild<QPushButton*>(QStringLiteral("feedLogSave"))->click();
        });
        c->findChild<QPushButton*>(QStringLiteral("feedingLogChange"))->click();
        ASSERT_TRUE(driver.fired());
    }
    EXPECT_EQ(when, QStringLiteral("When: May 20, 2026"));
    ASSERT_TRUE(
        waitFor([&] { return texts(c, QStringLiteral("feedingCurrentFeed")) == QStringList{"Grower"}; }));
    PropertyTimeZone::clear();
}

TEST_F(FeedingScreens, TheDietScreenAppliesFeedsAndSavesTheChangedRows) {
    bird("b1", QStringLiteral("Henrietta"));
    bird("b2", std::nullopt, 5);
    bird("b3");
    db().birds().update(BirdsCompanion{.groupLabel = QStringLiteral("Pullets")},
                        QStringLiteral("\"id\" = 'b2'"));
    AnimalFeedService(db()).logFeedChange(FeedDomain::bird, {QStringLiteral("b1")}, QStringLiteral("layer"),
                                          kFeedScreensNow.addDays(-3), std::nullopt);
    showRoot(new Page(QString()));
    auto* screen =
        new ManageDietScreen(FeedDomain::bird, QStringLiteral("f"), LivestockKind::other, m_container.get());
    m_navigator->push(screen);
    ASSERT_TRUE(waitFor([&] { return !screen->animals().empty(); }));
    settle();
    EXPECT_EQ(texts(screen, QStringLiteral("dietSummary")), QStringList{"Layer ×1  ·  not set ×6"});
    const auto ticks = screen->findChildren<QCheckBox*>(QStringLiteral("dietTick"));
    ASSERT_EQ(ticks.size(), 3);
    auto* feed = screen->findChild<QComboBox*>(QStringLiteral("dietFeed"));
    auto* apply = screen->findChild<QPushButton*>(QStringLiteral("dietApply"));
    EXPECT_FALSE(apply->isEnabled());
    // The loaded feed again is no change.
    for (QCheckBox* tick : ticks)
        if (tick->accessibleName() == QStringLiteral("Henrietta"))
            tick->setChecked(true);
    ASSERT_TRUE(clickEntry(feed, feed->findData(QStringLiteral("layer"))));
    EXPECT_EQ(apply->text(), QStringLiteral("Apply (1)"));
    apply->click();
    for (QCheckBox* tick : screen->findChildren<QCheckBox*>(QStringLiteral("dietTick")))
        if (tick->accessibleName() != QStringLiteral("Henrietta"))
            tick->setChecked(true);
    ASSERT_TRUE(clickEntry(feed, feed->findData(QStringLiteral("grower"))));
    screen->findChild<QPushButton*>(QStringLiteral("dietApply"))->click();
    settle();
    EXPECT_EQ(texts(screen, QStringLiteral("dietSummary")), QStringList{"Grower ×6  ·  Layer ×1"});
    screen->findChild<QPushButton*>(QStringLiteral("dietSave"))->click();
    ASSERT_TRUE(waitFor([&] { return snackText() == QStringLiteral("Updated feed for 2 groups."); }));
    EXPECT_EQ(db().birdEvents().count(), 3);
    EXPECT_EQ(db().birds().findById(QStringLiteral("b3"))->breedingTraitsJson,
              QStringLiteral(R"({"feedingPlan":"chickenLayer3Stage"})"));
}

TEST_F(FeedingScreens, ADietScreenWithoutAnimalsOrWithAFailedSaveSaysSo) {
    addAnimal(db(), {.id = "away", .propertyId = QStringLiteral("farm")});
    auto* empty = showRoot(
        new ManageDietScreen(FeedDomain::livestock, QString(), LivestockKind::goat, m_container.get()));
    ASSERT_TRUE(waitFor(
        [&] { return texts(empty, QStringLiteral("dietMessage")) == QStringList{"No animals to manage."}; }));
    EXPECT_EQ(empty->title(), QStringLiteral("Manage herd diet"));

    addAnimal(db(), {.id = "g", .propertyId = QStringLiteral("home"), .name = QStringLiteral("Clover")});
    db().execute(QStringLiteral("CREATE TRIGGER refuse_diet BEFORE INSERT ON livestock_events "
                                "BEGIN SELECT RAISE(ABORT, 'refused'); END"));
    showRoot(new Page(QString()));
    auto* screen =
        new ManageDietScreen(FeedDomain::livestock, QString(), LivestockKind::goat, m_container.get());
    m_navigator->push(screen);
    ASSERT_TRUE(waitFor([&] { return screen->animals().size() == 1; }));
    settle();
    screen->findChild<QCheckBox*>(QStringLiteral("dietTick"))->setChecked(true);
    auto* feed = screen->findChild<QComboBox*>(QStringLiteral("dietFeed"));
    ASSERT_TRUE(clickEntry(feed, feed->findData(QStringLiteral("creep"))));
    screen->findChild<QPushButton*>(QStringLiteral("dietApply"))->click();
    screen->findChild<QPushButton*>(QStringLiteral("dietSave"))->click();
    ASSERT_TRUE(waitFor([&] { return !texts(screen, QStringLiteral("dietError")).isEmpty(); }));
    EXPECT_EQ(m_navigator->top(), screen) << "the screen stays open";
    EXPECT_EQ(texts(screen, QStringLiteral("dietRowFeed")), QStringList{"→ Creep"}) << "the choice is kept";
    EXPECT_TRUE(screen->findChild<QPushButton*>(QStringLiteral("dietSave"))->isEnabled());
}

TEST_F(FeedingScreens, AFailedLoadSaysSo) {
    bird("b");
    db().execute(QStringLiteral("ALTER TABLE bird_events RENAME TO bird_events_gone"));
    auto* c = card({.domain = FeedDomain::bird, .targetId = QStringLiteral("b"), .hasBirthDate = true});
    ASSERT_TRUE(waitFor([&] {
        const QStringList shown = texts(c, QStringLiteral("feedingCurrentFeed"));
        return !shown.isEmpty() && shown.front().startsWith(QStringLiteral("Couldn't load the feed"));
    }));
    auto* diet = showRoot(
        new ManageDietScreen(FeedDomain::bird, QStringLiteral("f"), LivestockKind::other, m_container.get()));
    ASSERT_TRUE(waitFor([&] {
        const QStringList shown = texts(diet, QStringLiteral("dietMessage"));
        return !shown.isEmpty() && shown.front().startsWith(QStringLiteral("Couldn't load the animals"));
    }));
    EXPECT_FALSE(diet->findChild<QPushButton*>(QStringLiteral("dietSave"))->isEnabled());
}

} // namespace
} // namespace vd
