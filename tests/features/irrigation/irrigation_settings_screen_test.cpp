/*
 * Runs the irrigation settings page against the fixture's database and checks what it shows for
 * each state of the data: two mode cards with no zone, an embedded editor with one, a list of
 * tiles with two, a message without a place and a retry button after a failed read. Tests prepare
 * the rows through db() first, then build the page and click widgets found by object name. A click
 * may start work that ends later, so drainData() or a wait stands between it and the check of rows
 * or pages. Object names and the English texts are therefore part of what is tested.
 */
#include "data/repositories/user_profile_repository.h"
#include "data/tables/deleted_rows_table.h"
#include "features/home/home_screen.h"
#include "features/home/home_tab_pages.h"
#include "features/irrigation/irrigation_screen_fixture.h"
#include "features/irrigation/zone_member_picker.h"
#include "l10n/app_localizations.h"
#include "support/modal_driver.h"

#include <QComboBox>
#include <QLabel>
#include <QPushButton>
#include <QStackedWidget>

namespace vd {
namespace {

using namespace vd::test;

class IrrigationSettingsScreenTest : public IrrigationScreenTest {
protected:
    IrrigationSettingsScreen* open() { return showRoot(new IrrigationSettingsScreen(m_container.get())); }
    // False means either that no descendant has this name or that it is hidden, so an expected
    // false does not prove the widget exists. isVisible() also needs every ancestor to be shown,
    // so the screen must already be in a visible window.
    static bool shows(QWidget* screen, const QString& name) {
        auto* w = screen->findChild<QWidget*>(name);
        return w && w->isVisible();
    }
};

TEST_F(IrrigationSettingsScreenTest, NoZoneOffersTheTwoModesAndSingleZoneMakesOneLine) {
    auto* screen = open();
    EXPECT_TRUE(shows(screen, QStringLiteral("singleZoneCard")));
    EXPECT_TRUE(shows(screen, QStringLiteral("multipleZonesCard")));
    // The card writes the zone without asking for a name, hence the fixed "Whole property" below.
    // The drain lets that write and the reload of the page finish before the rows are counted.
    find(screen, QStringLiteral("singleZoneCard"))->click();
    drainData();
    EXPECT_EQ(zoneCount(), 1);
    const IrrigationZone zone = db().irrigationZones().all().at(0);
    EXPECT_EQ(zone.name, QStringLiteral("Whole property"));
    EXPECT_EQ(zone.propertyId, QStringLiteral("home")) << "the active place, not the first of the household";
    EXPECT_FALSE(zone.irrigationType);
    auto* editor = screen->findChild<ZoneIrrigationScreen*>(QStringLiteral("embeddedZoneEditor"));
    ASSERT_TRUE(editor);
    EXPECT_TRUE(editor->isVisible());
    EXPECT_EQ(find<QComboBox>(editor, QStringLiteral("zoneSystemCombo"))->currentIndex(), 0);
    EXPECT_FALSE(shows(editor, QStringLiteral("zoneScheduleBlock"))) << "no system yet";
    // Embedded in the settings page the editor hides its delete button; opened as a page of its
    // own from the list it shows one, which the next test clicks.
    EXPECT_FALSE(shows(editor, QStringLiteral("deleteZoneButton")));
    EXPECT_TRUE(shows(screen, QStringLiteral("switchToMultipleTile")));
}

// The later zone is inserted first and its name sorts before "Front", so neither insertion order
// nor order by name would put the tiles as expected; the smaller time, 1'700'000'000, has to come
// on top.
TEST_F(IrrigationSettingsScreenTest, TwoZonesAreListedOldestFirstWithTheirSummaries) {
    addZone(QStringLiteral("b"), QStringLiteral("Back"), 1'700'000'100, IrrigationType::sprinkler, false);
    addZone(QStringLiteral("a"), QStringLiteral("Front"), 1'700'000'000, std::nullopt);
    auto* screen = open();
    auto* front = find<QPushButton>(screen, QStringLiteral("zoneTile_a"));
    auto* back = find<QPushButton>(screen, QStringLiteral("zoneTile_b"));
    ASSERT_TRUE(front && back);
    // Both corners are mapped to the same ancestor, because y() alone is relative to each tile's
    // own parent and could not be compared.
    EXPECT_LT(front->mapTo(screen, QPoint()).y(), back->mapTo(screen, QPoint()).y());
    EXPECT_EQ(front->findChild<QLabel*>(QStringLiteral("tileSubtitle"))->text(),
              QStringLiteral("No schedule yet — click to configure"));
    EXPECT_EQ(back->findChild<QLabel*>(QStringLiteral("tileSubtitle"))->text(),
              QStringLiteral("Sprinkler · 20 min · 3×/wk"));
    EXPECT_TRUE(back->findChild<QLabel*>(QStringLiteral("zoneDisabledIcon")));
    EXPECT_TRUE(front->findChild<QLabel*>(QStringLiteral("zoneEnabledIcon")));

    // A tap opens the zone's editor; deleting one there turns the list into the single-zone page.
    back->click();
    drainData();
    auto* editor = qobject_cast<ZoneIrrigationScreen*>(topPage());
    ASSERT_TRUE(editor);
    EXPECT_EQ(editor->title(), QStringLiteral("Back"));
    // The driver is created before the click that opens the confirmation, so that it is ready to
    // accept the dialog when it appears.
    ModalDriver confirm([](QWidget* dialog) {
        if (auto* b = dialog->findChild<QPushButton*>(QStringLiteral("confirmAccept")))
            b->click();
    });
    find(editor, QStringLiteral("deleteZoneButton"))->click();
    waitUntil([&] { return zoneCount() == 1; });
    EXPECT_TRUE(confirm.fired());
    // The row goes first, then the editor leaves the stack, then the list rebuilds as the
    // single-zone page. Each step is waited for by itself, so a timeout shows which one did not
    // come.
    waitUntil([&] { return topPage() == screen; });
    waitUntil([&] {
        return screen->findChild<ZoneIrrigationScreen*>(QStringLiteral("embeddedZoneEditor")) != nullptr;
    });
    EXPECT_TRUE(db().deletedRows().count() > 0) << "the delete reaches a paired device";
}

// Choosing several zones only opens an editor; nothing is stored until Save. Popping it must leave
// zero zones and bring back both modes, not a page stuck in the mode that was clicked.
TEST_F(IrrigationSettingsScreenTest, LeavingTheMultipleZonesEditorUnsavedShowsThePickerAgain) {
    auto* screen = open();
    find(screen, QStringLiteral("multipleZonesCard"))->click();
    drainData();
    auto* editor = qobject_cast<ZoneIrrigationScreen*>(topPage());
    ASSERT_TRUE(editor);
    EXPECT_EQ(editor->title(), QStringLiteral("Add zone"));
    m_navigator->pop();
    waitUntil([&] { return topPage() == screen; });
    // The return to the page may queue a reload, so events run first to start it and the drain
    // then lets its data work finish.
    QCoreApplication::processEvents();
    drainData();
    EXPECT_TRUE(shows(screen, QStringLiteral("singleZoneCard")));
    EXPECT_EQ(zoneCount(), 0);
}

TEST_F(IrrigationSettingsScreenTest, TheSettingsHubsIrrigationRowOpensThePage) {
    const auto& entries = HomeTabPages::settingsEntries();
    const auto entry = std::find_if(entries.begin(), entries.end(), [](const HomeTabPages::SettingsEntry& e) {
        return e.objectName == QLatin1String("irrigationRow");
    });
    // Must stop the test here: the lines below dereference the iterator, which is not allowed at
    // end().
    ASSERT_NE(entry, entries.end());
    EXPECT_EQ(entry->title(), QStringLiteral("Irrigation & fertigation"));
    EXPECT_EQ(entry->subtitle(),
              lookupAppLocalizations(QStringLiteral("en")).irrigationSettingsRowSubtitle());
    // The page is only built and never handed to a navigator, so the test owns it and the
    // unique_ptr deletes it.
    std::unique_ptr<Page> page(entry->open());
    EXPECT_NE(qobject_cast<IrrigationSettingsScreen*>(page.get()), nullptr);
}

// Renaming the table makes each query on irrigation_zones fail while the rest of the database
// keeps working, which is how a read error is produced without touching the screens.
TEST_F(IrrigationSettingsScreenTest, AFailedReadShowsRetryAndTheEditorToo) {
    db().execute(QStringLiteral("ALTER TABLE irrigation_zones RENAME TO irrigation_zones_away"));
    auto* screen = open();
    EXPECT_TRUE(shows(screen, QStringLiteral("irrigationRetryButton")));
    // Replaces the settings page while the table is still away, so the editor's own first load
    // fails too. The id "z" has no row in any case, which matters only once the retry succeeds.
    auto* editor = showRoot(new ZoneIrrigationScreen(
        {.propertyId = QStringLiteral("home"), .zoneId = QStringLiteral("z")}, m_container.get()));
    EXPECT_TRUE(shows(editor, QStringLiteral("zoneRetryButton")));
    // The table has to be back before the click, or the retry would fail like the first load.
    db().execute(QStringLiteral("ALTER TABLE irrigation_zones_away RENAME TO irrigation_zones"));
    find(editor, QStringLiteral("zoneRetryButton"))->click();
    drainData();
    EXPECT_TRUE(shows(editor, QStringLiteral("zoneNameField")));
    EXPECT_EQ(editor->title(), QStringLiteral("Add zone")) << "an id without a row opens as a new zone";
}

TEST_F(IrrigationSettingsScreenTest, WithoutAPlaceItSaysSo) {
    // Removed before the page is built, so its first load already finds no place.
    db().execute(QStringLiteral("DELETE FROM properties"));
    auto* screen = open();
    EXPECT_EQ(find<QLabel>(screen, QStringLiteral("irrigationMessage"))->text(),
              QStringLiteral("No property — finish onboarding first."));
}

// Settings open inside the tab that shows (Plants here). "Add zone" names the shell's bar from its
// first frame, while its editor still loads, not the tab it stands on; once loaded, the title
// shows once and the editor's own bar keeps only its Save.
TEST_F(IrrigationSettingsScreenTest, AddZoneOpenedFromSettingsInTheShellIsTitledAddZone) {
    // Two zones are needed to get the list with its "Add zone" button; with one zone the page
    // would embed the editor instead.
    addZone(QStringLiteral("a"), QStringLiteral("Front"), 1'700'000'000);
    addZone(QStringLiteral("b"), QStringLiteral("Back"), 1'700'000'100);
    const auto profile = UserProfileRepository(db()).loadActiveLocationProfile();
    ASSERT_TRUE(profile);
    auto* host = new Page;
    auto* home = new HomeScreen(*profile, host, m_container.get());
    host->setBody(home);
    showRoot(host);
    home->selectTab(1);
    drainData();
    auto* shellTitle = home->findChild<QLabel*>(QStringLiteral("homeTitle"));
    ASSERT_TRUE(shellTitle);
    // Pins the starting title. Without it the later check could not tell that the title changed
    // from the tab's name to "Add zone".
    ASSERT_EQ(shellTitle->text(), QStringLiteral("Plants"));
    auto* settings = new IrrigationSettingsScreen(m_container.get());
    home->pushPage(settings);
    drainData();
    ASSERT_TRUE(waitFor([&] { return shows(settings, QStringLiteral("addZoneButton")); }));
    find(settings, QStringLiteral("addZoneButton"))->click();
    // Runs the event loop but does not drain, so the editor is already on the nested stack while
    // its load may still be open. Draining here would lose the moment the first title check is
    // about.
    QCoreApplication::processEvents();
    auto* editor = qobject_cast<ZoneIrrigationScreen*>(home->nestedNavigator()->top());
    ASSERT_TRUE(editor);
    EXPECT_EQ(shellTitle->text(), QStringLiteral("Add zone")) << "while the editor loads";
    drainData();
    // The Save action shows once the form has loaded, so the title is checked a second time in the
    // loaded state.
    ASSERT_TRUE(waitFor([&] { return shows(editor, QStringLiteral("saveZoneAction")); }));
    EXPECT_EQ(shellTitle->text(), QStringLiteral("Add zone"));
    EXPECT_FALSE(editor->findChild<QLabel*>(QStringLiteral("AppBarTitle"))->isVisible())
        << "the title shows in the shell's bar alone";
    // Swaps the shell for an empty page and drains while the fixture still stands, since the shell
    // and its pages were built on m_container.
    m_navigator->setRootPage(new Page);
    drainData();
}

} // namespace
} // namespace vd
