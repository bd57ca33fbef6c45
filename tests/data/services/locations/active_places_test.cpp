#include "data/services/locations/active_places.h"

#include "data/db/garden_database.h"
#include "data/services/locations/archived_locations.h"
#include "support/temp_database.h"

#include <gtest/gtest.h>

namespace vd {
namespace {

class PlaceListsTest : public ::testing::Test {
protected:
    PlaceListsTest() {
        db().execute(QStringLiteral("INSERT INTO user_profile (id) VALUES ('u1')"));
        addPlace(QStringLiteral("a"), QStringLiteral("Orchard"), QStringLiteral("active"));
        addPlace(QStringLiteral("b"), QStringLiteral("Allotment"), QStringLiteral("active"));
        addPlace(QStringLiteral("c"), QStringLiteral("Old Flat"), QStringLiteral("archived"));
        addPlace(QStringLiteral("d"), QStringLiteral("Barn"), QStringLiteral("archived"));
    }
    void addPlace(const QString& id, const QString& name, const QString& status) {
        db().execute(QStringLiteral(
                         "INSERT INTO properties (id, user_profile_id, name, status) VALUES (?, 'u1', ?, ?)"),
                     {id, name, status});
    }
    GardenDatabase& db() { return temp.db(); }
    test::TempDatabase temp;
};

TEST_F(PlaceListsTest, ActivePlacesAreListedByNameAndArchivedOnesCounted) {
    const auto places = ActivePlaces(db()).list();
    ASSERT_EQ(places.size(), 2u);
    EXPECT_EQ(places[0].name, QStringLiteral("Allotment"));
    EXPECT_EQ(places[1].name, QStringLiteral("Orchard"));
    EXPECT_EQ(ArchivedLocations(db()).count(), 2);

    db().execute(QStringLiteral("UPDATE properties SET status = 'active'"));
    EXPECT_EQ(ActivePlaces(db()).list().size(), 4u);
    EXPECT_EQ(ArchivedLocations(db()).count(), 0);
}

} // namespace
} // namespace vd
