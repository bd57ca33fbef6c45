#include "data/tables/hive_events_table.h"
#include "data/tables/queens_table.h"
#include "features/apiary/catch_swarm_screen.h"
#include "features/apiary/edit_queen_screen.h"
#include "features/apiary/hive_detail_screen.h"
#include "features/apiary/inspection_form_screen.h"
#include "features/apiary/replace_queen_screen.h"
#include "l10n/localization_scope.h"
#include "platform/clock.h"
#include "shared/choice_drop_down.h"
#include "shared/segmented_button.h"
#include "shared/toggle_switch.h"
#include "support/garden_rows.h"
#include "support/screen_window_test.h"
#include "support/screenshot_looks.h"

#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QToolButton>

namespace vd {
namespace {

using namespace vd::test;

const QDateTime kQueenScreenNow(QDate(2026, 6, 10), QTime(13, 0));

class QueenScreensTest : public ScreenWindowTest {
protected:
    void SetUp() override {
        ScreenWindowTest::SetUp();
        addGardenProfile(db());
        addProperty(db(), QStringLiteral("home"));
        addHive(db(), QStringLiteral("h1"), QStringLiteral("Blue"), QStringLiteral("home"));
        addHive(db(), QStringLiteral("spare"), QStringLiteral("Spare"), QStringLiteral("home"));
        addHive(db(), QStringLiteral("red"), QStringLiteral("Red"), QStringLiteral("home"));
        addHive(db(), QStringLiteral("old"), QStringLiteral("Old"), QStringLiteral("home"),
                HiveStatus::archived);
        addQueen(QStringLiteral("p"), QStringLiteral("h1"), kQueenScreenNow.addDays(-300));
        addQueen(QStringLiteral("r"), QStringLiteral("red"), kQueenScreenNow.addDays(-200));
        showRoot(new Page(QStringLiteral("Home")));
    }
    void addQueen(const QString& id, const QString& hive, const QDateTime& introduced) {
        db().queens().insert(QueensCompanion{.id = id, .hiveId = hive, .introductionDate = introduced});
    }
    Queen queen(const char* id) { return *db().queens().findById(QString::fromLatin1(id)); }
    template <class W = QWidget> static W* child(QWidget* in, const char* name) {
        return in->findChild<W*>(QString::fromLatin1(name));
    }
    void refuse(const char* when) {
        db().execute(QStringLiteral("CREATE TRIGGER refuse ") + QLatin1String(when) +
                     QStringLiteral(" BEGIN SELECT RAISE(ABORT, 'disk full'); END"));
    }
    QString swarm() {
        db().execute(QStringLiteral("UPDATE queens SET end_date = ?, end_reason = 'swarmed' WHERE id = 'p'"),
                     {kQueenScreenNow.addDays(-2).toSecsSinceEpoch()});
        db().hiveEvents().insert(HiveEventsCompanion{.id = QStringLiteral("sw"),
                                                     .hiveId = QStringLiteral("h1"),
                                                     .eventType = HiveEventType::swarmed,
                                                     .occurredAt = kQueenScreenNow.addDays(-2),
                                                     .affectedQueenId = QStringLiteral("p")});
        return QStringLiteral("sw");
    }
    CatchSwarmScreen* openCatch() {
        auto* page =
            new CatchSwarmScreen(swarm(), QStringLiteral("h1"), QStringLiteral("Blue"),
                                 QStringLiteral("The queen"), kQueenScreenNow.addDays(-2), m_container.get());
        m_navigator->push(page);
        return page;
    }

    ScopedClock clock{kQueenScreenNow};
};

TEST_F(QueenScreensTest, CatchingStartsFromTheHivesNameAndListsOnlyEmptyActiveHives) {
    auto* page = openCatch();
    auto* name = child<QLineEdit>(page, "swarmHiveName");
    EXPECT_EQ(name->text(), QStringLiteral("Blue swarm"));
    EXPECT_TRUE(page->saveButton()->isEnabled());
    name->clear();
    EXPECT_FALSE(page->saveButton()->isEnabled());
    child<SegmentedButton>(page, "segmentedButton")->segment(1)->click();
    auto* target = child<ChoiceDropDown>(page, "swarmTargetChoice");
    ASSERT_TRUE(waitFor([&] { return target->count() > 0; }));
    QStringList names;
    for (int i = 0; i < target->count(); ++i)
        names << target->itemText(i);
    EXPECT_EQ(names, QStringList{QStringLiteral("Spare")});
    target->setCurrentIndex(0);
    Q_EMIT target->chosen(0);
    ASSERT_TRUE(page->saveButton()->isEnabled());
    page->saveButton()->click();
    page->saveButton()->click();
    ASSERT_TRUE(waitFor([&] { return queen("p").hiveId == QStringLiteral("spare"); }));
    EXPECT_EQ(queen("p").endDate, std::nullopt);
}

TEST_F(QueenScreensTest, AFailedCatchSaysWhyKeepsTheEntriesAndLeavesNoNewHive) {
    auto* page = openCatch();
    child<QLineEdit>(page, "swarmYard")->setText(QStringLiteral("  "));
    refuse("BEFORE UPDATE ON queens");
    page->saveButton()->click();
    ASSERT_TRUE(waitFor([&] { return page->errorLabel()->isVisibleTo(page); }));
    EXPECT_EQ(db().hives().all().size(), 4u);
    EXPECT_EQ(child<QLineEdit>(page, "swarmHiveName")->text(), QStringLiteral("Blue swarm"));
    db().execute(QStringLiteral("DROP TRIGGER refuse"));
    page->saveButton()->click();
    ASSERT_TRUE(waitFor([&] { return db().hives().all().size() == 5u; }));
    const Hive made = db().hives().select(QStringLiteral("\"name\" = 'Blue swarm'")).front();
    EXPECT_EQ(made.propertyId, QStringLiteral("home"));
    EXPECT_EQ(made.yard, std::nullopt);
    EXPECT_EQ(made.establishedDate.toLocalTime().date(), kQueenScreenNow.addDays(-2).date());
    EXPECT_EQ(queen("p").hiveId, made.id);
}

TEST_F(QueenScreensTest, ReplacingEndsTheQueenOnceAndAFailureKeepsThePage) {
    auto* page = new ReplaceQueenScreen(QStringLiteral("h1"), queen("p"), m_container.get());
    m_navigator->push(page);
    child<QLineEdit>(page, "queenNewNameField")->setText(QStringLiteral(" Q2 "));
    refuse("BEFORE INSERT ON queens");
    page->saveButton()->click();
    ASSERT_TRUE(waitFor([&] { return page->errorLabel()->isVisibleTo(page); }));
    EXPECT_EQ(queen("p").endDate, std::nullopt) << "both writes or neither";
    EXPECT_EQ(child<QLineEdit>(page, "queenNewNameField")->text(), QStringLiteral(" Q2 "));
    db().execute(QStringLiteral("DROP TRIGGER refuse"));
    page->saveButton()->click();
    page->saveButton()->click();
    ASSERT_TRUE(waitFor([&] { return m_navigator->top() != page; }));
    EXPECT_EQ(queen("p").endReason, QueenEndReason::replacedByKeeper);
    const auto queens = db().queens().select(QStringLiteral("\"hive_id\" = 'h1' AND \"end_date\" IS NULL"));
    ASSERT_EQ(queens.size(), 1u);
    EXPECT_EQ(queens[0].name, QStringLiteral("Q2"));
    EXPECT_EQ(queens[0].origin, QueenOrigin::purchased);
}

TEST_F(QueenScreensTest, ReplaceWithoutAQueenAndWithTheSwitchOffWritesNothing) {
    auto* page = new ReplaceQueenScreen(QStringLiteral("spare"), std::nullopt, m_container.get());
    m_navigator->push(page);
    child<ToggleSwitch>(page, "queenAddNewSwitch")->click();
    page->saveButton()->click();
    ASSERT_TRUE(waitFor([&] { return m_navigator->top() != page; }));
    EXPECT_EQ(db().queens().all().size(), 2u);
}

TEST_F(QueenScreensTest, EditingRefusesAnEndBeforeTheIntroductionAndABlankBreedName) {
    db().execute(QStringLiteral("UPDATE queens SET end_date = ?, end_reason = 'died' WHERE id = 'p'"),
                 {kQueenScreenNow.addDays(-400).toSecsSinceEpoch()});
    auto* page = new EditQueenScreen(queen("p"), m_container.get());
    m_navigator->push(page);
    page->saveButton()->click();
    ASSERT_TRUE(waitFor([&] { return page->errorLabel()->isVisibleTo(page); }));
    EXPECT_EQ(queen("p").endReason, QueenEndReason::died);
    child<QPushButton>(page, "queenClearEnd")->click();
    auto* breed = child<ChoiceDropDown>(page, "queenBreedChoice");
    breed->setCurrentIndex(breed->count() - 1);
    Q_EMIT breed->chosen(breed->count() - 1);
    child<QLineEdit>(page, "queenBreedOtherField")->setText(QStringLiteral("   "));
    page->saveButton()->click();
    EXPECT_TRUE(child<QLabel>(page, "queenBreedError")->isVisibleTo(page));
    breed->setCurrentIndex(0);
    Q_EMIT breed->chosen(0);
    page->saveButton()->click();
    ASSERT_TRUE(waitFor([&] { return m_navigator->top() != page; }));
    EXPECT_EQ(queen("p").endDate, std::nullopt);
    EXPECT_EQ(queen("p").endReason, std::nullopt);
}

TEST_F(QueenScreensTest, TheHivePageOpensTheInspectionAndOffersAPendingSwarm) {
    auto* page = new HiveDetailScreen(QStringLiteral("h1"), m_container.get());
    m_navigator->push(page);
    auto* inspect = child<QToolButton>(page, "hiveInspectAction");
    ASSERT_TRUE(waitFor([&] { return inspect->isVisibleTo(page); }));
    inspect->click();
    ASSERT_TRUE(waitFor([&] { return qobject_cast<InspectionFormScreen*>(m_navigator->top()) != nullptr; }));
    m_navigator->pop();
    swarm();
    db().notifyUpdates({TableUpdate{QStringLiteral("queens"), UpdateKind::update}});
    QWidget* banner = nullptr;
    ASSERT_TRUE(waitFor([&] {
        banner = child(page, "hiveSwarmBanner");
        return banner && banner->isVisibleTo(page);
    }));
    child<QPushButton>(banner, "hiveSwarmCaught")->click();
    ASSERT_TRUE(waitFor([&] { return qobject_cast<CatchSwarmScreen*>(m_navigator->top()) != nullptr; }));
}

// An ended queen is opened from her history row; the current one offers to record her name and
// her mother for the lineage; a hive with no queen on record says just that, not "queenless".
TEST_F(QueenScreensTest, TheQueenSectionOpensEveryQueenAndAsksForTheLineage) {
    db().execute(QStringLiteral("UPDATE queens SET end_date = ?, end_reason = 'superseded' WHERE id = 'p'"),
                 {kQueenScreenNow.addDays(-30).toSecsSinceEpoch()});
    db().queens().insert(QueensCompanion{.id = QStringLiteral("n"),
                                         .hiveId = QStringLiteral("h1"),
                                         .name = QStringLiteral("  "),
                                         .origin = QueenOrigin::supersedure,
                                         .introductionDate = kQueenScreenNow.addDays(-30)});
    auto* page = new HiveDetailScreen(QStringLiteral("h1"), m_container.get());
    m_navigator->push(page);
    QPushButton* toggle = nullptr;
    ASSERT_TRUE(waitFor([&] { return (toggle = child<QPushButton>(page, "hiveQueenHistoryToggle")); }));
    EXPECT_EQ(toggle->text(), QStringLiteral("Queen history (1)"));
    toggle->click();
    auto* row = child<QPushButton>(page, "hiveQueenHistoryRow");
    ASSERT_NE(row, nullptr);
    row->click();
    ASSERT_TRUE(waitFor([&] { return qobject_cast<EditQueenScreen*>(m_navigator->top()) != nullptr; }));
    EXPECT_EQ(qobject_cast<EditQueenScreen*>(m_navigator->top())->queen().id, QStringLiteral("p"));
    m_navigator->pop();

    QPushButton* lineage = nullptr;
    ASSERT_TRUE(waitFor([&] { return (lineage = child<QPushButton>(page, "hiveQueenLineage")); }));
    // A button doubles an ampersand so that it is not read as a shortcut.
    EXPECT_EQ(lineage->text(), QStringLiteral("Click to name her && set her mother (lineage)"));
    db().execute(QStringLiteral("UPDATE queens SET name = 'Maud' WHERE id = 'n'"));
    db().notifyUpdates({TableUpdate{QStringLiteral("queens"), UpdateKind::update}});
    ASSERT_TRUE(waitFor([&] {
        lineage = child<QPushButton>(page, "hiveQueenLineage");
        return lineage && lineage->text() == QStringLiteral("Click to set her mother (extends the lineage)");
    }));
    lineage->click();
    ASSERT_TRUE(waitFor([&] { return qobject_cast<EditQueenScreen*>(m_navigator->top()) != nullptr; }));
    EXPECT_EQ(qobject_cast<EditQueenScreen*>(m_navigator->top())->queen().id, QStringLiteral("n"));
    m_navigator->pop();
    // Her mother on record: no prompt.
    db().execute(QStringLiteral("UPDATE queens SET source_queen_id = 'p' WHERE id = 'n'"));
    db().notifyUpdates({TableUpdate{QStringLiteral("queens"), UpdateKind::update}});
    ASSERT_TRUE(waitFor([&] { return child<QPushButton>(page, "hiveQueenLineage") == nullptr; }));

    // The feeding card stands under its own title, before the health section.
    auto* feeding = child<QLabel>(page, "hiveSectionFeeding");
    ASSERT_NE(feeding, nullptr);
    EXPECT_EQ(feeding->text(), QStringLiteral("FEEDING"));

    auto* spare = new HiveDetailScreen(QStringLiteral("spare"), m_container.get());
    m_navigator->push(spare);
    ASSERT_TRUE(waitFor([&] {
        auto* block = child(spare, "hiveQueenBlock");
        auto* note = block ? child<QLabel>(block, "noteText") : nullptr;
        return note && note->text() == QStringLiteral("No queen recorded");
    }));
}

// Pictures to look at (VD_SCREENSHOTS): each screen at 1280 and 700 wide, in English and Arabic.
TEST_F(QueenScreensTest, Screenshots) {
    ScreenshotLooks looks{.folder = screenshotFolder(), .window = &m_window, .navigator = m_navigator};
    if (looks.folder.isEmpty())
        GTEST_SKIP() << "set VD_SCREENSHOTS to a folder to take the pictures";
    looks.settle = [this] { waitFor([] { return false; }, 150); };
    HiveEquipment e;
    e.boxes = {{FrameSize::deep, 10, HiveBoxRole::brood}, {FrameSize::medium, 10, HiveBoxRole::super_}};
    db().execute(QStringLiteral("UPDATE hives SET equipment_json = ? WHERE id = 'h1'"), {e.toJsonString()});
    for (int pass = 0; pass < 2; ++pass) {
        const auto take = [&](Page* page, const char* name) {
            m_navigator->push(page);
            looks.shoot(&m_window, QString::fromLatin1(name));
            m_navigator->pop();
        };
        take(new InspectionFormScreen(QStringLiteral("h1"), std::nullopt, m_container.get()),
             "inspection-form");
        take(new ReplaceQueenScreen(QStringLiteral("h1"), queen("p"), m_container.get()), "replace-queen");
        take(new EditQueenScreen(queen("p"), m_container.get()), "edit-queen");
        if (pass == 0)
            swarm();
        take(new CatchSwarmScreen(QStringLiteral("sw"), QStringLiteral("h1"), QStringLiteral("Blue"),
                                  QStringLiteral("The queen"), kQueenScreenNow.addDays(-2),
                                  m_container.get()),
             "catch-swarm");
        take(new InspectionFormScreen(QStringLiteral("h1"), std::nullopt, m_container.get()),
             "inspection-after-swarm");
        if (pass == 0)
            looks.inArabic();
    }
    LocalizationScope::install(QStringLiteral("en"));
    m_window.setLayoutDirection(Qt::LeftToRight);
}

} // namespace
} // namespace vd
