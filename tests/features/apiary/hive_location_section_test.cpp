/*
 * Drives the location part of a hive's detail page through its move dialogs and checks both the
 * database and the text on the page. Each test opens the page; those that move the hive queue
 * their dialog steps in a ModalSequence before clicking the move button, and read the results once
 * the click returns. An away move adds a row to the location periods, while a home move changes
 * the hive's own yard or property. Page text is mostly polled, since it can follow the write with
 * a delay.
 */
#include "data/tables/apiaries_table.h"
#include "data/tables/hive_location_periods_table.h"
#include "data/tables/hives_table.h"
#include "features/apiary/hive_detail_screen.h"
#include "features/apiary/hive_location_section.h"
#include "shared/choice_drop_down.h"
#include "support/garden_rows.h"
#include "support/modal_sequence.h"
#include "support/screen_window_test.h"

#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QToolButton>

namespace vd {
namespace {

using namespace vd::test;

// Every test starts with one property, the yards North and South on it, and the hive in North.
class HiveLocationSectionTest : public ScreenWindowTest {
protected:
    void SetUp() override {
        ScreenWindowTest::SetUp();
        addGardenProfile(db());
        addProperty(db(), QStringLiteral("home"), 10, 40.0, -75.0);
        db().apiaries().insert(ApiariesCompanion{.id = QStringLiteral("north"),
                                                 .name = QStringLiteral("North"),
                                                 .propertyId = QStringLiteral("home"),
                                                 .latitude = 40.1,
                                                 .longitude = -75.1});
        db().apiaries().insert(ApiariesCompanion{.id = QStringLiteral("south"),
                                                 .name = QStringLiteral("South"),
                                                 .propertyId = QStringLiteral("home"),
                                                 .latitude = 39.9,
                                                 .longitude = -75.0});
        addHive(db(), QStringLiteral("h"), QStringLiteral("Alpha"), QStringLiteral("home"));
        // addHive is given only the property, so the yard is set by SQL. This is where the
        // starting text "At North" comes from.
        db().customStatement(QStringLiteral("UPDATE hives SET apiary_id = 'north' WHERE id = 'h'"));
        showRoot(new Page(QStringLiteral("Home")));
    }
    HiveDetailScreen* openPage() {
        auto* page = new HiveDetailScreen(QStringLiteral("h"), m_container.get());
        m_navigator->push(page);
        return page;
    }
    // Gives an empty string while the label does not exist, so it can be polled while the page is
    // still loading.
    QString locationLine(QWidget* page) {
        auto* line = page->findChild<QLabel*>(QStringLiteral("hiveLocationLine"));
        return line ? line->text() : QString();
    }
    // Polls until the button is there and not hidden within the page, and gives null if none was
    // found. The pointer is good only until the section is built again, so fetch it anew after a
    // change.
    QPushButton* moveButton(QWidget* page) {
        QPushButton* b = nullptr;
        waitFor([&] {
            b = page->findChild<QPushButton*>(QStringLiteral("hiveMoveButton"));
            return b && b->isVisibleTo(page);
        });
        return b;
    }
    // A step that acts on the move sheet.
    static ModalSequence::Step fillMoveSheet(std::function<void(QWidget*)> fill) {
        // The step keeps its own copy of fill, but variables that fill captures by reference must
        // outlive the sequence. The tests declare them before it.
        return [fill](QWidget* modal) { fill(modal); };
    }
    // Sets the index first and then emits chosen itself, so a listener that reads the current data
    // already sees the new entry.
    static void choose(QWidget* sheet, const char* name, const QVariant& data) {
        auto* choice = sheet->findChild<ChoiceDropDown*>(QString::fromLatin1(name));
        const int i = choice->findData(data);
        choice->setCurrentIndex(i);
        Q_EMIT choice->chosen(i);
    }
    // Makes each insert into the table fail with a fixed message while reads go on working. Both
    // %1 places take the table name, so hive_location_periods gets the trigger
    // refuse_hive_location_periods.
    void refuseInserts(const char* table) {
        db().execute(QStringLiteral("CREATE TRIGGER refuse_%1 BEFORE INSERT ON %1 BEGIN "
                                    "SELECT RAISE(ABORT, 'attempt to write a readonly database'); END")
                         .arg(QLatin1String(table)));
    }
};

TEST_F(HiveLocationSectionTest, AnAwayMoveToANewPlaceUsesTheYardOfThatNameAndShowsTheStay) {
    auto* page = openPage();
    auto* move = moveButton(page);
    ASSERT_NE(move, nullptr);
    EXPECT_EQ(locationLine(page), QStringLiteral("At North"));
    // Both flags start at the opposite of the expected value, so a step that never runs fails the
    // test.
    bool offeredProperty = true;
    bool submitBeforeChoice = true;
    QString placeError;
    {
        // The steps must be queued before the click, because the dialogs open and close within it.
        ModalSequence steps({[&](QWidget* intent) {
                                 // One active place: no permanent move.
                                 offeredProperty =
                                     intent->findChild<QWidget*>(QStringLiteral("moveToProperty"));
                                 ModalSequence::click("moveToYard")(intent);
                             },
                             fillMoveSheet([&](QWidget* sheet) {
                                 auto* submit = sheet->findChild<QPushButton*>(QStringLiteral("moveSubmit"));
                                 submitBeforeChoice = submit->isEnabled();
                                 sheet->findChild<QToolButton*>(QStringLiteral("moveModeAway"))->click();
                                 choose(sheet, "moveWhereTo", QStringLiteral("__elsewhere__"));
                                 // Submitted with no name on purpose: the sheet must stay open
                                 // with a message, so that the second submit can still go through.
                                 submit->click();
                                 placeError =
                                     sheet->findChild<QLabel*>(QStringLiteral("movePlaceError"))->text();
                                 sheet->findChild<QLineEdit*>(QStringLiteral("movePlaceName"))
                                     ->setText(QStringLiteral("  south "));
                                 submit->click();
                             })});
        move->click();
        EXPECT_TRUE(steps.finished());
    }
    EXPECT_FALSE(offeredProperty);
    EXPECT_FALSE(submitBeforeChoice);
    EXPECT_EQ(placeError, QStringLiteral("Give this place a name first"));
    // The yard of that name, whatever its case; no new yard.
    EXPECT_EQ(db().apiaries().all().size(), 2u);
    const auto stays = db().hiveLocationPeriods().all();
    ASSERT_EQ(stays.size(), 1u);
    // The typed "  south " was trimmed and matched without regard to case, so the stay points to
    // the existing yard and carries its spelling, "South".
    EXPECT_EQ(stays.front().destinationApiaryId, QStringLiteral("south"));
    EXPECT_EQ(stays.front().label, QStringLiteral("South"));
    // No end date means the hive is still away. Its own yard stays North, which is the place it
    // returns to.
    EXPECT_FALSE(stays.front().endedAt.has_value());
    EXPECT_EQ(db().hives().findById(QStringLiteral("h"))->apiaryId, QStringLiteral("north"));
    ASSERT_TRUE(waitFor([&] { return locationLine(page) == QStringLiteral("Away at South"); }))
        << locationLine(page).toStdString();
    // While the hive is away, the button to bring it home takes the place of the move button.
    EXPECT_TRUE(page->findChild<QPushButton*>(QStringLiteral("hiveBackHomeButton")));
    EXPECT_FALSE(page->findChild<QPushButton*>(QStringLiteral("hiveMoveButton")));
}

TEST_F(HiveLocationSectionTest, ARefusedMoveKeepsTheSheetAndADismissedOneWritesNothing) {
    auto* page = openPage();
    auto* move = moveButton(page);
    ASSERT_NE(move, nullptr);
    // Dismissed at the first question: nothing.
    {
        ModalSequence steps({ModalSequence::reject()});
        move->click();
    }
    // Set up only after the dismissed round. That round could have written a row, so the empty
    // table at the end speaks for it as well.
    refuseInserts("hive_location_periods");
    QString error;
    QString keptName;
    {
        ModalSequence steps(
            {ModalSequence::click("moveToYard"), fillMoveSheet([&](QWidget* sheet) {
                 sheet->findChild<QToolButton*>(QStringLiteral("moveModeAway"))->click();
                 choose(sheet, "moveWhereTo", QStringLiteral("south"));
                 sheet->findChild<QPushButton*>(QStringLiteral("moveSubmit"))->click();
                 auto* line = sheet->findChild<QLabel*>(QStringLiteral("moveError"));
                 // The wait keeps events running inside the open sheet, so the failed write can be
                 // reported there.
                 EXPECT_TRUE(QTest::qWaitFor([&] { return line->isVisibleTo(sheet); }, 5000));
                 error = line->text();
                 keptName = sheet->findChild<ChoiceDropDown*>(QStringLiteral("moveWhereTo"))
                                ->currentData()
                                .toString();
                 // After a failure the choice is kept and submit stays enabled, so the user can
                 // try again without filling in the sheet anew.
                 EXPECT_TRUE(sheet->findChild<QPushButton*>(QStringLiteral("moveSubmit"))->isEnabled());
                 // The refused move leaves the sheet open, so the step has to close it for the
                 // click below to return.
                 qobject_cast<QDialog*>(sheet)->reject();
             })});
        // The section may have been built again while the first question was open.
        move = moveButton(page);
        ASSERT_NE(move, nullptr);
        move->click();
        EXPECT_TRUE(steps.finished());
    }
    EXPECT_TRUE(error.contains(QStringLiteral("readonly"))) << error.toStdString();
    EXPECT_EQ(keptName, QStringLiteral("south"));
    EXPECT_TRUE(db().hiveLocationPeriods().all().empty());
    EXPECT_EQ(locationLine(page), QStringLiteral("At North"));
}

TEST_F(HiveLocationSectionTest, ANewHomeYardWritesNoStayAndASecondPlaceTakesTheHiveForGood) {
    auto* page = openPage();
    auto* move = moveButton(page);
    ASSERT_NE(move, nullptr);
    {
        // Away mode is not picked here, so the sheet makes South the new home yard and no stay is
        // recorded.
        ModalSequence steps({ModalSequence::click("moveToYard"), fillMoveSheet([&](QWidget* sheet) {
                                 choose(sheet, "moveWhereTo", QStringLiteral("south"));
                                 sheet->findChild<QPushButton*>(QStringLiteral("moveSubmit"))->click();
                             })});
        move->click();
    }
    EXPECT_EQ(db().hives().findById(QStringLiteral("h"))->apiaryId, QStringLiteral("south"));
    EXPECT_TRUE(db().hiveLocationPeriods().all().empty());
    ASSERT_TRUE(waitFor([&] { return locationLine(page) == QStringLiteral("At South"); }));

    // With a second property the first question also offers a permanent move, which the away test
    // shows is missing when there is only one.
    addProperty(db(), QStringLiteral("farm"), 0, 41.0, -76.0);
    drainData(8);
    // Starts false because this time the offer is expected.
    bool offeredProperty = false;
    {
        ModalSequence steps({[&](QWidget* intent) {
                                 offeredProperty =
                                     intent->findChild<QWidget*>(QStringLiteral("moveToProperty"));
                                 ModalSequence::click("moveToProperty")(intent);
                             },
                             ModalSequence::click("propertyChoice")});
        // The button is fetched again, since the yard change may have rebuilt the section.
        moveButton(page)->click();
        EXPECT_TRUE(steps.finished());
    }
    EXPECT_TRUE(offeredProperty);
    ASSERT_TRUE(waitFor(
        [&] { return db().hives().findById(QStringLiteral("h"))->propertyId == QStringLiteral("farm"); }));
    ASSERT_TRUE(waitFor([&] { return snackText().startsWith(QStringLiteral("Moved to")); }))
        << snackText().toStdString();
}

TEST_F(HiveLocationSectionTest, AnArchivedHiveShowsWhereItWasWithoutMoves) {
    // Archived before the page opens, so the section is built from that state from the start.
    db().customStatement(QStringLiteral("UPDATE hives SET status = 'archived' WHERE id = 'h'"));
    auto* page = openPage();
    // Waiting for the text shows the section has loaded; otherwise the missing button below could
    // just mean an unfinished page.
    ASSERT_TRUE(waitFor([&] { return locationLine(page) == QStringLiteral("At North"); }));
    EXPECT_FALSE(page->findChild<QPushButton*>(QStringLiteral("hiveMoveButton")));
}

} // namespace
} // namespace vd
