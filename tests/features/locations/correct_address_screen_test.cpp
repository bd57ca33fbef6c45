/*
 * Checks that correcting an address rewrites the active place in row 'home' and creates no new
 * one. A test sets the service answers, opens the screen, looks the address up and saves, then
 * reads the row back from the database. Look-up and save finish asynchronously or at once, and the
 * helpers wait for either. A save is possible only after a look-up has found a place, and leaving
 * without saving must change nothing.
 */
#include "features/locations/correct_address_screen.h"

#include "data/repositories/active_property_repository.h"
#include "data/tables/plantings_table.h"
#include "shared/address_lookup_form.h"
#include "shared/place_card.h"
#include "support/place_screen_fixture.h"

#include <QSignalSpy>

namespace vd {
namespace {

class CorrectAddressScreenTest : public test::PlaceScreenTest {
protected:
    void SetUp() override {
        PlaceScreenTest::SetUp();
        db().execute(QStringLiteral("INSERT INTO user_profile (id) VALUES ('u1')"));
        // The row starts with values that belong to the wrong address: zone, time zone and the
        // time its climate figures were computed. The tests can then see whether a save replaces
        // or clears them.
        db().execute(QStringLiteral(
            "INSERT INTO properties (id, user_profile_id, name, address_text, latitude, longitude, "
            "hardiness_zone, time_zone_name, climate_stats_computed_at, country_code) VALUES "
            "('home', 'u1', 'Cabin', 'Wrong Road 1, Portland, ME', 43.66, -70.26, '5b', "
            "'America/New_York', 1700000000, 'US')"));
        ActivePropertyRepository(db()).store(QStringLiteral("home"));
        db().execute(QStringLiteral("INSERT INTO crops (id, name) VALUES ('c1', 'Kale')"));
        db().execute(
            QStringLiteral("INSERT INTO varieties (id, crop_id, name) VALUES ('v1', 'c1', 'Red Russian')"));
        // A planting at the place, used to show that a correction leaves plantings where they are.
        // Its variety and crop must be inserted before it.
        db().execute(QStringLiteral("INSERT INTO plantings (id, variety_id, property_id, started_method, "
                                    "started_date) VALUES ('p1', 'v1', 'home', 'directSow', 1700000000)"));
        showRoot(new Page(QStringLiteral("Home")));
    }
    CorrectAddressScreen* open() {
        // The home screen has the profile loaded by the time the screen opens.
        EXPECT_TRUE(waitFor([&] { return m_container->read(userProfileProvider).hasValue(); }));
        m_screen = new CorrectAddressScreen(m_container.get());
        m_navigator->push(m_screen);
        QCoreApplication::processEvents();
        return m_screen;
    }
    // Types nothing, so it looks up whatever the field holds, which is the stored address unless
    // the test has changed it.
    void lookUp() {
        click(m_screen, "lookUpButton");
        ASSERT_TRUE(waitFor([&] { return !m_screen->form()->isBusy(); }));
    }
    // Clicks the save button and returns the outcome carried by saveEnded. A missing, hidden or
    // disabled button is recorded as a failure straight away, so the test doesn't wait a full
    // minute for a signal that can't come.
    bool save() {
        // Without a place found the button is hidden and nothing would end.
        auto* button = find(m_screen, "saveAddressButton");
        if (!button || button->isHidden() || !button->isEnabled()) {
            ADD_FAILURE() << "no place found to save";
            return false;
        }
        QSignalSpy ended(m_screen, &CorrectAddressScreen::saveEnded);
        button->click();
        // A save that fails at once ends inside click(): wait on the count, not on a new signal.
        EXPECT_TRUE(QTest::qWaitFor([&] { return !ended.isEmpty(); }, 60000));
        // The empty check keeps a timeout from reading a signal that never arrived; it then counts
        // as a failed save.
        return !ended.isEmpty() && ended.first().first().toBool();
    }
    // Reads the row anew on each call, so a test sees what was stored and not what the screen
    // holds. The row must exist, as the result is dereferenced unchecked.
    Property home() { return *db().properties().findById(QStringLiteral("home")); }

    CorrectAddressScreen* m_screen = nullptr;
};

TEST_F(CorrectAddressScreenTest, TheStoredAddressIsLookedUpAgainAndSavedOntoTheSamePlace) {
    // The postal code and coordinates here have to match the zone and climate answers set below.
    m_services.search(
        {45.52, -122.68, QStringLiteral("Portland, OR, USA"), QStringLiteral("97201"), QStringLiteral("us")});
    m_services.zip(QStringLiteral("97201"), QStringLiteral("8b"));
    m_services.climate.add(45.52, -122.68, synthetic::kNorthernFrost);
    open();
    // The field starts with the stored address, and saving isn't offered until a look-up has
    // succeeded.
    EXPECT_EQ(m_screen->form()->addressText(), QStringLiteral("Wrong Road 1, Portland, ME"));
    EXPECT_TRUE(find(m_screen, "saveAddressButton")->isHidden());
    lookUp();
    const auto requests = m_services.places.requests();
    const auto search = std::find_if(requests.begin(), requests.end(),
                                     [](const auto& r) { return r.path == QLatin1String("/search"); });
    // Has to stop the test on failure, because the iterator is dereferenced next.
    ASSERT_NE(search, requests.end());
    // Decoded fully because blanks and commas may be percent-encoded in the request.
    EXPECT_EQ(search->query.queryItemValue(QStringLiteral("q"), QUrl::FullyDecoded),
              QStringLiteral("Wrong Road 1, Portland, ME"));
    EXPECT_EQ(m_screen->form()->placeCard()->zoneText(), QStringLiteral("Hardiness zone: 8b"));
    ASSERT_TRUE(save());

    const Property p = home();
    // The user's own name for the place survives, while the address is replaced by the geocoder's
    // wording.
    EXPECT_EQ(p.name, QStringLiteral("Cabin"));
    EXPECT_EQ(p.addressText, QStringLiteral("Portland, OR, USA"));
    EXPECT_DOUBLE_EQ(*p.latitude, 45.52);
    EXPECT_EQ(p.hardinessZone, QStringLiteral("8b"));
    EXPECT_TRUE(p.extremeMinTempC.has_value());
    // The old time zone and climate time describe the wrong address, so they are cleared and not
    // carried over to the new one.
    EXPECT_EQ(p.timeZoneName, std::nullopt);
    EXPECT_EQ(p.climateStatsComputedAt, std::nullopt);
    EXPECT_TRUE(db().selectFirst(QStringLiteral("SELECT id FROM season_windows WHERE id = 'home'")));
    EXPECT_EQ(db().plantings().findById(QStringLiteral("p1"))->propertyId,
              QStringLiteral("home")); // nothing moved
    EXPECT_EQ(snackText(), QStringLiteral("Location updated"));
    EXPECT_EQ(m_navigator->depth(), 1);
}

TEST_F(CorrectAddressScreenTest, APlaceAbroadStoresNoZone) {
    // Five digits, like a US ZIP code, so the country has to be what rules out a zone look-up.
    m_services.search(
        {50.11, 8.68, QStringLiteral("Frankfurt, Germany"), QStringLiteral("60311"), QStringLiteral("de")});
    open();
    type(m_screen, "addressField", QStringLiteral("Frankfurt"));
    lookUp();
    EXPECT_TRUE(m_screen->form()->placeCard()->zoneText().isEmpty());
    ASSERT_TRUE(save());
    // The former 5b must be removed, not merely left alone. The country code arrives as "de" and
    // is stored in capitals.
    EXPECT_EQ(home().hardinessZone, std::nullopt);
    EXPECT_EQ(home().countryCode, QStringLiteral("DE"));
    // The zone service was not even asked.
    EXPECT_EQ(m_services.zipRequests(), 0);
}

TEST_F(CorrectAddressScreenTest, AFailedSaveSaysWhatFailedAndKeepsTheScreen) {
    m_services.search(
        {45.52, -122.68, QStringLiteral("Portland, OR, USA"), std::nullopt, QStringLiteral("us")});
    // Makes SQLite abort each update of properties; its message is expected to appear in the
    // form's error text.
    db().execute(QStringLiteral("CREATE TRIGGER refuse_move BEFORE UPDATE ON properties BEGIN "
                                "SELECT RAISE(ABORT, 'database is read-only'); END"));
    open();
    lookUp();
    EXPECT_FALSE(save());
    EXPECT_TRUE(m_screen->form()->errorText().startsWith(QStringLiteral("Couldn't save the address: ")));
    EXPECT_TRUE(m_screen->form()->errorText().contains(QStringLiteral("database is read-only")));
    // The screen stays open with its button enabled, which lets the second save below run without
    // another look-up.
    EXPECT_EQ(m_navigator->top(), m_screen);
    EXPECT_EQ(home().addressText, QStringLiteral("Wrong Road 1, Portland, ME"));
    EXPECT_TRUE(find(m_screen, "saveAddressButton")->isEnabled());

    // The trigger has to go first, as it would also refuse the update that archives the place.
    // With its status changed there is no active location left, so the same found address now
    // fails for a different reason.
    db().execute(QStringLiteral("DROP TRIGGER refuse_move"));
    db().execute(QStringLiteral("UPDATE properties SET status = 'archived'"));
    EXPECT_FALSE(save());
    EXPECT_EQ(m_screen->form()->errorText(),
              QStringLiteral("Couldn't save the address: there is no active location to correct."));
}

TEST_F(CorrectAddressScreenTest, LeavingAfterALookUpChangesNothing) {
    m_services.search(
        {45.52, -122.68, QStringLiteral("Portland, OR, USA"), std::nullopt, QStringLiteral("us")});
    open();
    lookUp();
    // Goes back with a found but unsaved place; processing events lets any pending work finish
    // before the row is read.
    m_navigator->pop();
    QCoreApplication::processEvents();
    EXPECT_EQ(home().addressText, QStringLiteral("Wrong Road 1, Portland, ME"));
    EXPECT_EQ(home().timeZoneName, QStringLiteral("America/New_York"));
}

} // namespace
} // namespace vd
