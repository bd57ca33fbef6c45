#include "features/locations/locations_page.h"

#include "data/repositories/active_property_repository.h"
#include "features/locations/add_location_screen.h"
#include "features/locations/archived_locations_screen.h"
#include "features/locations/correct_address_screen.h"
#include "support/place_screen_fixture.h"

#include <QLabel>

namespace vd {
namespace {

class LocationsPageTest : public test::PlaceScreenTest {
protected:
    void SetUp() override {
        PlaceScreenTest::SetUp();
        db().execute(QStringLiteral("INSERT INTO user_profile (id) VALUES ('u1')"));
        addPlace("home", "Home", "active", "12 Elm Street");
        ActivePropertyRepository(db()).store(QStringLiteral("home"));
        showRoot(new Page(QStringLiteral("Home")));
    }
    void addPlace(const char* id, const char* name, const char* status, const char* address = nullptr) {
        db().execute(
            QStringLiteral("INSERT INTO properties (id, user_profile_id, name, status, address_text) "
                           "VALUES (?, 'u1', ?, ?, ?)"),
            {QString::fromLatin1(id), QString::fromUtf8(name), QString::fromLatin1(status),
             address ? SqlValue(QString::fromUtf8(address)) : SqlValue()});
    }
    LocationsPage* open() {
        auto* page = new LocationsPage(m_container.get());
        m_navigator->push(page);
        EXPECT_TRUE(waitFor([&] { return !find<QLabel>(page, "activePlaceName")->text().isEmpty(); }));
        return page;
    }
    static bool shown(QWidget* page, const char* row) { return !find<QWidget>(page, row)->isHidden(); }
};

TEST_F(LocationsPageTest, OffersOnlyWhatTheHouseholdsPlacesAllow) {
    auto* page = open();
    EXPECT_EQ(find<QLabel>(page, "activePlaceName")->text(), QStringLiteral("Home"));
    EXPECT_EQ(find<QLabel>(page, "activePlaceAddress")->text(), QStringLiteral("12 Elm Street"));
    EXPECT_TRUE(shown(page, "addLocationRow"));
    EXPECT_TRUE(shown(page, "correctAddressRow"));
    EXPECT_FALSE(shown(page, "switchLocationRow")); // one place: nothing to switch to
    EXPECT_FALSE(shown(page, "archivedLocationsRow"));
}

TEST_F(LocationsPageTest, EachRowOpensItsScreen) {
    addPlace("cabin", "Cabin", "active");
    addPlace("old", "Old flat", "archived");
    auto* page = open();
    ASSERT_TRUE(
        waitFor([&] { return shown(page, "archivedLocationsRow") && shown(page, "switchLocationRow"); }));
    click(page, "addLocationRow");
    EXPECT_NE(qobject_cast<AddLocationScreen*>(m_navigator->top()), nullptr);
    m_navigator->pop();
    click(page, "correctAddressRow");
    EXPECT_NE(qobject_cast<CorrectAddressScreen*>(m_navigator->top()), nullptr);
    m_navigator->pop();
    click(page, "archivedLocationsRow");
    EXPECT_NE(qobject_cast<ArchivedLocationsScreen*>(m_navigator->top()), nullptr);
}

} // namespace
} // namespace vd
