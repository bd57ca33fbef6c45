/*
 * Walks the add-location wizard as a user would, from address to details, irrigation and outline,
 * and then checks the database, the stored active place and the snack bar. Geocoder, postal code
 * and climate answers come from the fixture's service doubles, which a test fills before it looks
 * anything up. The helpers share m_screen, so open() has to come before lookUp() and create().
 * Wizard state lives in the container and outlasts a single screen, which is why one test opens
 * the screen twice.
 */
#include "features/locations/add_location_screen.h"

#include "data/repositories/active_property_repository.h"
#include "shared/address_lookup_form.h"
#include "shared/place_card.h"
#include "shared/segmented_button.h"
#include "shared/setup/irrigation_step.h"
#include "shared/setup/polygon_step.h"
#include "shared/setup/wizard_controller.h"
#include "support/place_screen_fixture.h"

#include <QComboBox>
#include <QSignalSpy>
#include <QToolButton>

namespace vd {
namespace {

class AddLocationScreenTest : public test::PlaceScreenTest {
protected:
    // The base class goes first, since the database and services used below belong to it. One
    // place, 'home', exists and is active, so every test here adds a second one.
    void SetUp() override {
        PlaceScreenTest::SetUp();
        db().execute(QStringLiteral("INSERT INTO user_profile (id, display_name) VALUES ('u1', 'Ana')"));
        // The first place still carries its default name.
        db().execute(
            QStringLiteral("INSERT INTO properties (id, user_profile_id, name, kind, address_text, latitude, "
                           "longitude) VALUES ('home', 'u1', 'My Garden', 'garden', "
                           "'12 Elm St, Springfield, IL', 39.80, -89.65)"));
        ActivePropertyRepository(db()).store(QStringLiteral("home"));
        // The answer for the first place's own coordinates. Its town, Springfield, is the name
        // that replaces the default 'My Garden' once a second place is added.
        m_services.reverse({39.80, -89.65, QStringLiteral("Springfield, IL"), std::nullopt,
                            QStringLiteral("us"), QStringLiteral("Springfield")});
        showRoot(new Page(QStringLiteral("Home")));
    }
    // The map is handed to keepTilesLocal() before events are processed, so that happens before
    // the pushed screen gets its first turn of the event loop. A further call replaces m_screen,
    // and the helpers then act on the new screen.
    AddLocationScreen* open() {
        m_screen = new AddLocationScreen(m_container.get());
        m_navigator->push(m_screen);
        keepTilesLocal(m_screen->findChild<PolygonStep*>()->map());
        QCoreApplication::processEvents();
        return m_screen;
    }
    // Ends when the form is no longer busy, whether the look-up succeeded or failed, so the caller
    // checks the outcome. A failed ASSERT_TRUE leaves this helper but not the test that called it.
    void lookUp(const QString& text) {
        type(m_screen, "addressField", text);
        click(m_screen, "lookUpButton");
        ASSERT_TRUE(waitFor([&] { return !m_screen->findChild<AddressLookupForm*>()->isBusy(); }));
    }
    // Expects the wizard to stand on the outline step, whose skip button starts the creation. The
    // spy is attached before the click, and wait() needs a signal that comes after click() has
    // returned. The signal's first argument tells success from failure and is kept in m_created.
    void create() {
        QSignalSpy ended(m_screen, &AddLocationScreen::createEnded);
        click(m_screen->findChild<PolygonStep*>(), "skipButton");
        ASSERT_TRUE(ended.wait(60000));
        m_created = ended.first().first().toBool();
    }
    // Gives the first match or nothing; names are not checked for duplicates.
    std::optional<Property> placeNamed(const QString& name) {
        const auto rows = db().properties().select(QStringLiteral("\"name\" = ?"), {name});
        return rows.empty() ? std::nullopt : std::optional<Property>(rows.front());
    }

    AddLocationScreen* m_screen = nullptr;
    bool m_created = false;
};

TEST_F(AddLocationScreenTest, ASecondPlaceBecomesActiveWithItsWindowAndTheFirstGetsItsTownsName) {
    // The three answers are linked: the search result's postal code, 97201, is the key of the zone
    // answer, and its coordinates are those of the climate data. Change one and the others no
    // longer apply.
    m_services.search({45.52, -122.68, QStringLiteral("Portland, OR, USA"), QStringLiteral("97201"),
                       QStringLiteral("us"), QStringLiteral("Portland")});
    m_services.zip(QStringLiteral("97201"), QStringLiteral("8b"));
    m_services.climate.add(45.52, -122.68, synthetic::kNorthernFrost);
    open();
    // Next stays hidden until a place has been found.
    EXPECT_TRUE(find(m_screen, "addressNextButton")->isHidden());
    lookUp(QStringLiteral("Portland"));
    EXPECT_EQ(m_screen->findChild<PlaceCard*>()->zoneText(), QStringLiteral("Hardiness zone: 8b"));
    // The suggested name is the result's town, not the longer "Portland, OR, USA".
    EXPECT_EQ(find<QLineEdit>(m_screen, "placeNameField")->text(), QStringLiteral("Portland"));
    click(m_screen, "addressNextButton");
    EXPECT_EQ(m_screen->step(), AddLocationScreen::details);
    // Segments count from zero; the third one is stored as a farm, as checked below.
    find<SegmentedButton>(m_screen, "kindSegments")->segment(2)->click();
    click(m_screen, "detailsNextButton");
    EXPECT_EQ(m_screen->step(), AddLocationScreen::irrigation);
    // activated is the combo box's signal for a choice made by the user; setting the index from
    // code doesn't emit it, so the test emits it itself. Index 1 ends up as drip.
    Q_EMIT m_screen->findChild<IrrigationStep*>()
        ->findChild<QComboBox*>(QStringLiteral("irrigationTypeList"))
        ->activated(1);
    click(m_screen->findChild<IrrigationStep*>(), "nextButton");
    EXPECT_EQ(m_screen->step(), AddLocationScreen::outline);
    create();

    EXPECT_TRUE(m_created);
    EXPECT_EQ(snackText(), QStringLiteral("Portland added — you're managing it now"));
    // The wizard has closed itself and only the root page is left.
    EXPECT_EQ(m_navigator->depth(), 1);
    const auto added = placeNamed(QStringLiteral("Portland"));
    ASSERT_TRUE(added);
    EXPECT_EQ(added->kind, PropertyKind::farm);
    EXPECT_EQ(added->hardinessZone, QStringLiteral("8b"));
    EXPECT_EQ(added->irrigationType, IrrigationType::drip);
    // The outline was skipped, so no polygon may be stored.
    EXPECT_EQ(added->polygonJson, std::nullopt);
    EXPECT_EQ(ActivePropertyRepository(db()).storedId(), added->id);
    // The season window shares its id with the place it belongs to.
    EXPECT_TRUE(db().selectFirst(QStringLiteral("SELECT id FROM season_windows WHERE id = ?"), {added->id}));
    EXPECT_TRUE(placeNamed(QStringLiteral("Springfield")));
}

TEST_F(AddLocationScreenTest, TypedCoordinatesAddAPlaceOfflineUnderTheKindsDefaultName) {
    m_services.geocoderOffline();
    open();
    // Coordinates are read from the text itself, so the look-up succeeds although the geocoder is
    // offline. The card shows them with five decimals: 44.05 becomes 44.05000.
    lookUp(QStringLiteral("44.05, -123.09"));
    EXPECT_TRUE(m_screen->findChild<AddressLookupForm*>()->errorText().isEmpty());
    EXPECT_EQ(m_screen->findChild<PlaceCard*>()->coordinatesText(),
              QStringLiteral("Coordinates: 44.05000, -123.09000"));
    // Without a geocoder there is no town to suggest. The name stays empty, and the chosen kind
    // supplies "My Homestead" when the place is created.
    EXPECT_TRUE(find<QLineEdit>(m_screen, "placeNameField")->text().isEmpty());
    click(m_screen, "addressNextButton");
    find<SegmentedButton>(m_screen, "kindSegments")->segment(1)->click();
    click(m_screen, "detailsNextButton");
    click(m_screen->findChild<IrrigationStep*>(), "skipButton");
    create();
    EXPECT_TRUE(m_created);
    EXPECT_EQ(snackText(), QStringLiteral("My Homestead added — you're managing it now"));
    EXPECT_TRUE(placeNamed(QStringLiteral("My Homestead")));
}

// A failed or refused look-up drops the place found before, so Next cannot go on with it; typed
// coordinates out of range say so instead of asking the (unreachable) geocoder.
TEST_F(AddLocationScreenTest, AFailedLookUpDropsTheEarlierPlace) {
    m_services.geocoderOffline();
    open();
    lookUp(QStringLiteral("44.05, -123.09"));
    auto* card = m_screen->findChild<PlaceCard*>();
    // These must hold first; otherwise the later checks for a hidden card would pass without
    // anything having been dropped.
    ASSERT_FALSE(card->isHidden());
    ASSERT_FALSE(find(m_screen, "addressNextButton")->isHidden());

    // A place name, unlike coordinates, needs the geocoder and therefore fails here.
    lookUp(QStringLiteral("Eugene, OR"));
    EXPECT_FALSE(m_screen->findChild<AddressLookupForm*>()->errorText().isEmpty());
    EXPECT_TRUE(card->isHidden());
    EXPECT_TRUE(find(m_screen, "addressNextButton")->isHidden());
    EXPECT_FALSE(m_screen->resolved());

    // Puts a found place back, so that the refused coordinates below have something to drop.
    lookUp(QStringLiteral("44.05, -123.09"));
    ASSERT_FALSE(card->isHidden());
    // Both numbers are out of range, 95 above 90 and 500 above 180; the latitude is the one
    // reported.
    lookUp(QStringLiteral("95, 500"));
    EXPECT_EQ(m_screen->findChild<AddressLookupForm*>()->errorText(),
              QStringLiteral("The latitude must lie between −90 and 90."));
    EXPECT_TRUE(card->isHidden());
    EXPECT_FALSE(m_screen->resolved());
}

TEST_F(AddLocationScreenTest, LeavingWritesNothingAndTheNextVisitStartsAfresh) {
    m_services.search(
        {45.52, -122.68, QStringLiteral("Portland, OR, USA"), std::nullopt, QStringLiteral("us")});
    open();
    lookUp(QStringLiteral("Portland"));
    // Set directly on the shared controller, which stays in the container after the screen is
    // popped. Without a reset, the second visit would begin with drip and Portland's coordinates.
    m_container->notifier(wizardControllerProvider).setIrrigationType(IrrigationType::drip);
    m_navigator->pop();
    QCoreApplication::processEvents();
    // One row means 'home' alone: a look-up by itself writes no place.
    EXPECT_EQ(count("properties"), 1);
    EXPECT_EQ(ActivePropertyRepository(db()).storedId(), QStringLiteral("home"));
    open();
    EXPECT_EQ(m_container->read(wizardControllerProvider).irrigationType, std::nullopt);
    EXPECT_FALSE(m_container->read(wizardControllerProvider).hasCoordinates());
}

TEST_F(AddLocationScreenTest, AFailedCreationSaysSoAndStaysOnTheOutline) {
    m_services.search(
        {45.52, -122.68, QStringLiteral("Portland, OR, USA"), std::nullopt, QStringLiteral("us")});
    // Makes SQLite refuse each new row in properties from here on. The first place went in during
    // SetUp() and stays readable.
    db().execute(QStringLiteral("CREATE TRIGGER refuse_place BEFORE INSERT ON properties BEGIN "
                                "SELECT RAISE(ABORT, 'disk full'); END"));
    open();
    lookUp(QStringLiteral("Portland"));
    click(m_screen, "addressNextButton");
    click(m_screen, "detailsNextButton");
    click(m_screen->findChild<IrrigationStep*>(), "nextButton");
    create();
    EXPECT_FALSE(m_created);
    // The screen has to be usable again after the failure, so that the user can retry from the
    // outline without repeating the earlier steps.
    EXPECT_FALSE(m_screen->isBusy());
    EXPECT_EQ(m_screen->step(), AddLocationScreen::outline);
    EXPECT_EQ(snackText(), QStringLiteral("Couldn't load the new location. Please try again."));
    EXPECT_EQ(count("properties"), 1);
}

} // namespace
} // namespace vd
