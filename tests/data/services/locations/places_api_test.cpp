#include "data/services/locations/public/places_api.h"

#include "data/db/garden_database.h"
#include "data/helpers/property_time_zone.h"
#include "data/repositories/active_property_repository.h"
#include "support/garden_rows.h"
#include "support/temp_database.h"

#include <gtest/gtest.h>

namespace vd {
namespace {

// Reading the active place leaves the zone dates are read in alone; a switch, or a refresh after
// a change of many records, makes it the place's.
class PlacesApiZoneTest : public ::testing::Test {
protected:
    PlacesApiZoneTest() {
        test::addGardenProfile(db());
        test::addProperty(db(), QStringLiteral("home"), 0, 41.9, -87.6);
        test::addProperty(db(), QStringLiteral("farm"), 100, 35.7, 139.7);
        db().execute(
            QStringLiteral("UPDATE properties SET time_zone_name = 'America/Chicago' WHERE id = 'home'"));
        db().execute(QStringLiteral("UPDATE properties SET time_zone_name = 'Asia/Tokyo' WHERE id = 'farm'"));
        ActivePropertyRepository(db()).store(QStringLiteral("home"));
        PropertyTimeZone::set(QStringLiteral("Europe/Lisbon"));
    }
    ~PlacesApiZoneTest() override { PropertyTimeZone::clear(); }
    GardenDatabase& db() { return temp.db(); }
    QByteArray zone() const {
        return PropertyTimeZone::zone() ? PropertyTimeZone::zone()->id() : QByteArray();
    }

    test::TempDatabase temp;
    PlacesApi api{std::shared_ptr<GardenDatabase>(&temp.db(), [](GardenDatabase*) {})};
};

TEST_F(PlacesApiZoneTest, ReadingTheActivePlaceLeavesTheZoneAlone) {
    const auto profile = api.activeProfile().result();
    ASSERT_TRUE(profile.ok());
    ASSERT_TRUE(profile.value().has_value());
    EXPECT_EQ(profile.value()->timeZoneName, QStringLiteral("America/Chicago"));
    const auto id = api.activePlaceId().result();
    ASSERT_TRUE(id.ok());
    EXPECT_EQ(id.value(), QStringLiteral("home"));
    EXPECT_EQ(zone(), QByteArray("Europe/Lisbon"));
}

TEST_F(PlacesApiZoneTest, SwitchingOrFollowingThePlaceSetsItsZone) {
    ASSERT_TRUE(api.switchTo(QStringLiteral("farm")).result().ok());
    EXPECT_EQ(zone(), QByteArray("Asia/Tokyo"));

    // The active place archived by a restore: the newest active one takes over, with its zone.
    db().execute(QStringLiteral("UPDATE properties SET status = 'archived' WHERE id = 'farm'"));
    const auto followed = api.followActivePlace().result();
    ASSERT_TRUE(followed.ok());
    EXPECT_EQ(followed.value(), QStringLiteral("home"));
    EXPECT_EQ(zone(), QByteArray("America/Chicago"));
}

} // namespace
} // namespace vd
