/*
 * Drives the location band, the switcher sheet and the move sheet against a temporary database
 * file. The fixture supplies a profile, a shown window and a snack bar messenger; a test adds
 * places, then builds a provider container that opens its own database object on the same file. A
 * modal driver is set up before a sheet is asked for, acts on the dialog, and the test waits on
 * the returned future. Results are read back from the stored choice, the static time zone, the
 * band's label and the snack bar. The messenger root and the time zone are static, so they are
 * cleared after each test.
 */
#include "shared/properties/move_to_location_sheet.h"
#include "shared/properties/property_choice_sheet.h"
#include "shared/properties/property_location_band.h"
#include "shared/properties/property_switcher.h"

#include "data/db/garden_database.h"
#include "data/helpers/property_time_zone.h"
#include "data/repositories/active_property_repository.h"
#include "shared/providers/app_providers.h"
#include "shared/providers/database_provider.h"
#include "shared/snack_bar.h"
#include "support/modal_driver.h"
#include "support/temp_database.h"

#include <QDialog>
#include <QLabel>
#include <QPushButton>
#include <QTest>
#include <gtest/gtest.h>

namespace vd {
namespace {

// The future is already finished when it is handed over, so a move action built on this answers
// with no wait and the tests see only what the sheet makes of the outcome.
QFuture<Result<PropertyMoveOutcome>> readyMoveOutcome(PropertyMoveOutcome outcome) {
    return QtFuture::makeReadyFuture(Result<PropertyMoveOutcome>(outcome));
}

class PropertySheetsTest : public ::testing::Test {
protected:
    void SetUp() override {
        // addPlace writes 'u1' as the owner of its rows, so this profile goes in before any place.
        m_db.db().execute(QStringLiteral("INSERT INTO user_profile (id, display_name) VALUES ('u1', 'Ana')"));
        m_window.resize(900, 700);
        m_messenger = new SnackBarMessenger(&m_window);
        SnackBarMessenger::setRoot(m_messenger);
        m_window.show();
    }
    void TearDown() override {
        // Both settings outlive the fixture: left as they are, the next test would start with this
        // one's messenger and the zone of the last switch.
        SnackBarMessenger::setRoot(nullptr);
        PropertyTimeZone::clear();
    }
    // Coordinates are the same for all places, so tests tell them apart by id, name, address and
    // zone. The insert names no changed table to listeners, so add places before the container
    // that should see them.
    void addPlace(const QString& id, const QString& name, const QString& address, const QString& zone,
                  const QString& status = QStringLiteral("active")) {
        m_db.db().execute(
            QStringLiteral("INSERT INTO properties (id, user_profile_id, name, address_text, time_zone_name, "
                           "status, latitude, longitude) VALUES (?, 'u1', ?, ?, ?, ?, 40, -89)"),
            {id, name, address, zone, status});
    }
    std::unique_ptr<ProviderContainer> container() {
        // Copied into the lambda because the provider may build its database after this function
        // has returned.
        const QString path = m_db.path();
        return std::make_unique<ProviderContainer>(std::vector<ProviderOverride>{
            databaseProvider.overrideWith([path](Ref&) { return std::make_shared<GardenDatabase>(path); })});
    }
    // Empty text stands for no snack bar at all, which lets a test check that nothing was said.
    QString snackText() const { return m_messenger->current() ? m_messenger->current()->text() : QString(); }
    // Returns void because ASSERT needs it. A missing sheet therefore ends only this helper, and
    // the test goes on to its own checks.
    static void chooseRow(QWidget* modal, int index, QStringList* names = nullptr) {
        auto* sheet = modal->findChild<PropertyChoiceSheet*>();
        ASSERT_NE(sheet, nullptr);
        // Names are gathered before the click, while the rows are sure to exist.
        if (names)
            for (auto* row : sheet->rows())
                *names << row->accessibleName();
        // at() checks the range, so a sheet with too few rows throws instead of clicking through a
        // bad pointer.
        sheet->rows().at(static_cast<std::size_t>(index))->click();
    }
    template <class T> static bool finished(QFuture<T> f) {
        // qWaitFor keeps processing events, which the dialog and the driver need to get anywhere;
        // blocking on the future would stall them. False means 3 seconds passed without a result.
        return QTest::qWaitFor([&] { return f.isFinished(); }, 3000);
    }

    test::TempDatabase m_db;
    QWidget m_window;
    SnackBarMessenger* m_messenger = nullptr;
};

TEST_F(PropertySheetsTest, TheBandNamesTheActivePlaceAndSwitchingMovesItAtOnce) {
    // Both places are called "Home", so the labels need more than the name: this one is expected
    // as "Home (1)", the one at "Springfield, IL" as "Home · Springfield".
    addPlace(QStringLiteral("a"), QStringLiteral("Home"), QStringLiteral("12 Oak St, Springfield"),
             QStringLiteral("America/Chicago"));
    addPlace(QStringLiteral("b"), QStringLiteral("Home"), QStringLiteral("Springfield, IL"),
             QStringLiteral("Asia/Tokyo"));
    ActivePropertyRepository(m_db.db()).store(QStringLiteral("a"));
    auto scope = container();
    auto* band = new PropertyLocationBand(&m_window, scope.get());
    ASSERT_TRUE(QTest::qWaitFor([&] { return band->shownName() == QStringLiteral("Home (1)"); }, 3000))
        << band->shownName().toStdString();
    EXPECT_EQ(band->height(), 40);

    QStringList names;
    // The driver must exist before the sheet opens and stay in scope until the future finishes.
    // Row 1 is place "b".
    test::ModalDriver driver1([&](QWidget* modal) { chooseRow(modal, 1, &names); });
    const auto done = showPropertySwitcherSheet(band, *scope);
    ASSERT_TRUE(finished(done));
    EXPECT_EQ(names, (QStringList{QStringLiteral("Home (1)"), QStringLiteral("Home · Springfield")}));
    // Read through the test's own database object, so this shows the choice reached the file and
    // not just the container's state.
    EXPECT_EQ(ActivePropertyRepository(m_db.db()).storedId(), QStringLiteral("b"));
    ASSERT_TRUE(PropertyTimeZone::zone().has_value());
    EXPECT_EQ(PropertyTimeZone::zone()->id(), QByteArray("Asia/Tokyo"));
    EXPECT_EQ(snackText(), QStringLiteral("Switched to Home · Springfield"));
    // The band's label may follow later than the sheet's future, so it is polled.
    EXPECT_TRUE(
        QTest::qWaitFor([&] { return band->shownName() == QStringLiteral("Home · Springfield"); }, 3000));
}

// A place renamed elsewhere reaches the band that shows it; a band that went hears nothing more.
TEST_F(PropertySheetsTest, TheBandFollowsARenameInPlaceAndStopsListeningWhenItGoes) {
    addPlace(QStringLiteral("a"), QStringLiteral("Home"), QString(), QStringLiteral("America/Chicago"));
    addPlace(QStringLiteral("b"), QStringLiteral("Farm"), QString(), QStringLiteral("America/Chicago"));
    ActivePropertyRepository(m_db.db()).store(QStringLiteral("a"));
    auto scope = container();
    auto* band = new PropertyLocationBand(&m_window, scope.get());
    ASSERT_TRUE(QTest::qWaitFor([&] { return band->shownName() == QStringLiteral("Home"); }, 3000));
    // The table update tells listeners what changed. The band reads through the container's
    // database object while this write goes through the test's, so the news has to pass from one
    // to the other.
    m_db.db().execute(QStringLiteral("UPDATE properties SET name = 'Orchard' WHERE id = 'a'"), {},
                      {TableUpdate{QStringLiteral("properties"), UpdateKind::update}});
    EXPECT_TRUE(QTest::qWaitFor([&] { return band->shownName() == QStringLiteral("Orchard"); }, 3000))
        << band->shownName().toStdString();
    EXPECT_EQ(band->accessibleName(), QStringLiteral("Orchard"));
    delete band;
    m_db.db().execute(QStringLiteral("UPDATE properties SET name = 'Barn' WHERE id = 'a'"), {},
                      {TableUpdate{QStringLiteral("properties"), UpdateKind::update}});
    // No check follows: the wait and the flush give a late notification the chance to run while
    // the band is already deleted and the container still lives.
    QTest::qWait(20);
    scope->flush();
}

TEST_F(PropertySheetsTest, TheSwitcherDoesNothingWithOnePlaceOrTheSameChoice) {
    addPlace(QStringLiteral("a"), QStringLiteral("Farm"), QString(), QStringLiteral("Europe/Paris"));
    auto scope = container();
    {
        // Rejects a sheet that opens against expectation, so the test fails on fired() and not on
        // a timeout.
        test::ModalDriver driver([](QWidget* modal) { qobject_cast<QDialog*>(modal)->reject(); });
        ASSERT_TRUE(finished(showPropertySwitcherSheet(&m_window, *scope)));
        EXPECT_FALSE(driver.fired());
    }

    addPlace(QStringLiteral("b"), QStringLiteral("Orchard"), QString(), QStringLiteral("Asia/Tokyo"));
    ActivePropertyRepository(m_db.db()).store(QStringLiteral("a"));
    // A new container reads the places afresh and so finds both.
    scope = container();
    test::ModalDriver driver3([&](QWidget* modal) { chooseRow(modal, 0); }); // "Farm", the active one
    ASSERT_TRUE(finished(showPropertySwitcherSheet(&m_window, *scope)));
    EXPECT_EQ(ActivePropertyRepository(m_db.db()).storedId(), QStringLiteral("a"));
    EXPECT_TRUE(snackText().isEmpty());
}

// A refused write and a place archived since the list was read each leave the choice as it was
// and say so on the page.
TEST_F(PropertySheetsTest, TheSwitcherSaysWhenTheSwitchFails) {
    addPlace(QStringLiteral("a"), QStringLiteral("Farm"), QString(), QStringLiteral("Europe/Paris"));
    addPlace(QStringLiteral("b"), QStringLiteral("Orchard"), QString(), QStringLiteral("Asia/Tokyo"));
    ActivePropertyRepository(m_db.db()).store(QStringLiteral("a"));
    // The trigger watches updates only, so "a" is stored first to make sure the row exists. ABORT
    // undoes the statement, and its text should turn up in the snack bar.
    m_db.db().execute(QStringLiteral("CREATE TRIGGER refuse_choice BEFORE UPDATE ON kv_cache "
                                     "WHEN NEW.\"key\" = 'location.activeProperty' "
                                     "BEGIN SELECT RAISE(ABORT, 'disk full'); END"));
    auto scope = container();
    {
        test::ModalDriver driver([&](QWidget* modal) { chooseRow(modal, 1); }); // "Orchard"
        ASSERT_TRUE(finished(showPropertySwitcherSheet(&m_window, *scope)));
    }
    EXPECT_EQ(ActivePropertyRepository(m_db.db()).storedId(), QStringLiteral("a"));
    EXPECT_TRUE(snackText().startsWith(QLatin1String("Couldn't switch location: ")))
        << snackText().toStdString();
    EXPECT_TRUE(snackText().contains(QLatin1String("disk full"))) << snackText().toStdString();
    // The zone may be unset here; what matters is that it did not move to Tokyo ahead of the
    // refused write.
    EXPECT_FALSE(PropertyTimeZone::zone() && PropertyTimeZone::zone()->id() == QByteArray("Asia/Tokyo"));

    m_db.db().execute(QStringLiteral("DROP TRIGGER refuse_choice"));
    // Archiving inside the driver falls between the listing and the click: the sheet still shows
    // "Orchard", and the switch has to notice the change itself. The trigger is gone by now, so
    // the refusal cannot come from the write.
    test::ModalDriver driver([&](QWidget* modal) {
        m_db.db().execute(QStringLiteral("UPDATE properties SET status = 'archived' WHERE id = 'b'"));
        chooseRow(modal, 1);
    });
    ASSERT_TRUE(finished(showPropertySwitcherSheet(&m_window, *scope)));
    EXPECT_EQ(ActivePropertyRepository(m_db.db()).storedId(), QStringLiteral("a"));
    EXPECT_EQ(snackText(), QStringLiteral("Couldn't switch location: that place has been archived"));
}

TEST_F(PropertySheetsTest, TheMoveSheetOffersTheOtherActivePlacesAndReportsTheMove) {
    addPlace(QStringLiteral("a"), QStringLiteral("Allotment"), QString(), QStringLiteral("Europe/London"));
    addPlace(QStringLiteral("b"), QStringLiteral("Backyard"), QStringLiteral("Leeds"),
             QStringLiteral("Europe/London"));
    // "c" is archived and "a" is the place being moved from, which leaves "Backyard" as the single
    // row.
    addPlace(QStringLiteral("c"), QStringLiteral("Cabin"), QString(), QStringLiteral("Europe/London"),
             QStringLiteral("archived"));
    auto scope = container();
    QStringList names;
    QString title;
    test::ModalDriver driver4([&](QWidget* modal) {
        title = modal->findChild<QLabel*>(QStringLiteral("propertySheetTitle"))->text();
        chooseRow(modal, 0, &names);
    });
    // A list and not a flag, so a second call of the move action would fail the comparison with
    // {"b"}.
    std::vector<QString> asked;
    const auto done = showMoveToLocationSheet(&m_window, *scope, QStringLiteral("a"),
                                              QStringLiteral("this plant"), [&](const QString& target) {
                                                  asked.push_back(target);
                                                  return readyMoveOutcome(PropertyMoveOutcome::moved);
                                              });
    ASSERT_TRUE(finished(done));
    EXPECT_EQ(title, QStringLiteral("Move this plant to"));
    EXPECT_EQ(names, QStringList{QStringLiteral("Backyard")});
    EXPECT_EQ(asked, std::vector<QString>{QStringLiteral("b")});
    EXPECT_EQ(snackText(), QStringLiteral("Moved to Backyard"));
}

TEST_F(PropertySheetsTest, TheMoveSheetReportsFailuresAndRefusals) {
    addPlace(QStringLiteral("a"), QStringLiteral("Allotment"), QString(), QStringLiteral("Europe/London"));
    addPlace(QStringLiteral("b"), QStringLiteral("Backyard"), QString(), QStringLiteral("Europe/London"));
    struct Case {
        MoveAction move;
        const char* expected;
    };
    const std::vector<Case> cases{
        {[](const QString&) {
             // The failure travels as a value inside a finished future; the future itself holds no
             // exception.
             return QtFuture::makeReadyFuture(Result<PropertyMoveOutcome>(
                 failureOf(std::make_exception_ptr(std::runtime_error("database is locked")))));
         },
         "Could not move: database is locked"},
        {[](const QString&) { return readyMoveOutcome(PropertyMoveOutcome::destinationArchived); },
         "Could not move: that location is no longer active."},
        {[](const QString&) { return readyMoveOutcome(PropertyMoveOutcome::recordMissing); },
         "Could not move: it no longer exists."},
    };
    for (const auto& c : cases) {
        auto scope = container();
        test::ModalDriver driver5([&](QWidget* modal) { chooseRow(modal, 0); });
        // No current place is given, and the actions ignore their target, so it does not matter
        // which place row 0 is. The expected texts differ, so a message left from the previous
        // case cannot pass for this one.
        ASSERT_TRUE(finished(
            showMoveToLocationSheet(&m_window, *scope, std::nullopt, QStringLiteral("this hive"), c.move)));
        EXPECT_EQ(snackText(), QString::fromUtf8(c.expected));
    }
}

TEST_F(PropertySheetsTest, NoSheetWithoutAnotherActivePlace) {
    addPlace(QStringLiteral("a"), QStringLiteral("Allotment"), QString(), QStringLiteral("Europe/London"));
    auto scope = container();
    test::ModalDriver driver([](QWidget* modal) { qobject_cast<QDialog*>(modal)->reject(); });
    bool moved = false;
    // The only place is the one being moved from, so there is nothing to offer. The future must
    // still finish, or a caller would wait for good, and the move action must not run.
    ASSERT_TRUE(finished(showMoveToLocationSheet(&m_window, *scope, QStringLiteral("a"),
                                                 QStringLiteral("this animal"), [&](const QString&) {
                                                     moved = true;
                                                     return readyMoveOutcome(PropertyMoveOutcome::moved);
                                                 })));
    EXPECT_FALSE(driver.fired());
    EXPECT_FALSE(moved);
}

} // namespace
} // namespace vd
