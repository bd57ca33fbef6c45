#include "data/services/locations/add_location_service.h"

#include "data/db/garden_database.h"
#include "data/errors.h"
#include "data/repositories/active_property_repository.h"
#include "data/repositories/season_window_repository.h"
#include "data/repositories/user_profile_repository.h"
#include "data/tables/properties_table.h"
#include "data/tables/season_windows_table.h"
#include "platform/clock.h"
#include "support/fake_climate_archive.h"
#include "support/local_http_server.h"
#include "support/temp_database.h"

#include <gtest/gtest.h>

namespace vd {
namespace {

using test::LocalHttpServer;

const QDateTime kAddLocationNow(QDate(2026, 3, 1), QTime(12, 0));

ResolvedLocation farmAt(double latitude, double longitude, std::optional<QString> locality) {
    return ResolvedLocation{QStringLiteral("12 Route 9, Hudson, NY"),
                            latitude,
                            longitude,
                            std::move(locality),
                            QStringLiteral("US"),
                            QStringLiteral("6a"),
                            -24.0};
}

class AddLocationTest : public ::testing::Test {
protected:
    AddLocationTest() {
        archive.add(42.25, -73.79, synthetic::kNorthernFrost);
        archive.add(40.71, -74.01, synthetic::kNorthernFrost);
        InitialProfileAnswers first;
        first.addressText = QStringLiteral("Brooklyn, New York, NY");
        first.latitude = 40.71;
        first.longitude = -74.01;
        first.countryCode = QStringLiteral("US");
        UserProfileRepository(db()).createInitialProfile(first);
        firstId = *ActivePropertyRepository(db()).resolve();
        nominatim.on(
            QStringLiteral("/reverse"),
            {.body =
                 R"({"lat":"40.71","lon":"-74.01","display_name":"Brooklyn","address":{"city":"Brooklyn"}})"});
    }
    GardenDatabase& db() { return temp.db(); }
    std::vector<Property> places() {
        return db().properties().select({}, {}, QStringLiteral("\"created_at\", rowid"));
    }

    ScopedClock clock{kAddLocationNow};
    test::TempDatabase temp;
    test::FakeClimateArchive archive;
    LocalHttpServer nominatim;
    LocalHttpServer zip;
    std::unique_ptr<ScopedServiceOverride> geoScope =
        nominatim.serve(QString::fromLatin1(GeocodingService::kService));
    std::unique_ptr<ScopedServiceOverride> zipScope = zip.serve(QString::fromLatin1(ZoneService::kService));
    QString firstId;
};

TEST_F(AddLocationTest, NewPlaceIsActiveWithItsWindowAndSiblingsTakeTheirTownNames) {
    AddLocationService service(db());
    const AddLocationResult result =
        service.execute({.location = farmAt(42.25, -73.79, QStringLiteral("Hudson")),
                         .kind = PropertyKind::farm,
                         .name = QStringLiteral("  "),
                         .polygon = std::vector<std::pair<double, double>>{},
                         .irrigationType = IrrigationType::drip,
                         .irrigationMinutesPerRun = 20});
    const auto all = places();
    ASSERT_EQ(all.size(), 2u);
    EXPECT_EQ(all[0].name, QStringLiteral("Brooklyn"));
    const Property& added = all[1];
    EXPECT_EQ(added.id, result.propertyId);
    EXPECT_EQ(added.name, QStringLiteral("Hudson"));
    EXPECT_EQ(added.userProfileId, all[0].userProfileId);
    EXPECT_EQ(added.kind, PropertyKind::farm);
    EXPECT_EQ(added.status, PropertyStatus::active);
    EXPECT_EQ(added.polygonJson, QStringLiteral("[]"));
    EXPECT_EQ(added.hardinessZone, QStringLiteral("6a"));
    EXPECT_EQ(added.extremeMinTempC, -24.0);
    EXPECT_EQ(added.irrigationType, IrrigationType::drip);
    EXPECT_EQ(added.irrigationMinutesPerRun, 20);
    EXPECT_FALSE(added.irrigationRunsPerWeek);
    EXPECT_EQ(added.createdAt, kAddLocationNow);
    EXPECT_EQ(ActivePropertyRepository(db()).resolve(), added.id);

    const auto window = SeasonWindowRepository(db()).forProperty(added.id);
    ASSERT_TRUE(window);
    EXPECT_EQ(window->model, QStringLiteral("frostBased"));
    EXPECT_TRUE(window->seasonOpenDoy && window->seasonCloseDoy);
    EXPECT_EQ(window->calculatedAt, kAddLocationNow);
}

TEST_F(AddLocationTest, NamesFallBackToTheKindAndAreTrimmed) {
    // Offline, and the new farm's address starts with a house number: no sibling finds a new name.
    nominatim.on(QStringLiteral("/reverse"), {.drop = true});
    AddLocationService service(db());
    service.execute({.location = farmAt(42.25, -73.79, std::nullopt), .kind = PropertyKind::farm});
    service.execute(
        {.location = farmAt(42.25, -73.79, std::nullopt), .name = QStringLiteral("  Allotment ")});
    const auto all = places();
    ASSERT_EQ(all.size(), 3u);
    EXPECT_EQ(all[1].name, QStringLiteral("My Farm"));
    EXPECT_FALSE(all[1].polygonJson);
    EXPECT_EQ(all[2].name, QStringLiteral("Allotment"));
}

TEST_F(AddLocationTest, OfflineGeocoderNamesSiblingsFromTheirAddress) {
    nominatim.on(QStringLiteral("/reverse"), {.drop = true});
    AddLocationService(db()).execute({.location = farmAt(42.25, -73.79, QStringLiteral("Hudson"))});
    EXPECT_EQ(places()[0].name, QStringLiteral("Brooklyn"));
}

TEST_F(AddLocationTest, SiblingsOfAnotherKindOrWithAHouseNumberKeepTheirNames) {
    db().execute(QStringLiteral("UPDATE properties SET kind = 'homestead'"));
    AddLocationService(db()).execute({.location = farmAt(42.25, -73.79, QStringLiteral("Hudson"))});
    EXPECT_EQ(places()[0].name, QStringLiteral("My Garden"));

    db().execute(QStringLiteral("UPDATE properties SET kind = 'garden', address_text = '12 Main St'"));
    nominatim.on(QStringLiteral("/reverse"), {.status = 503});
    AddLocationService(db()).execute({.location = farmAt(42.25, -73.79, QStringLiteral("Hudson"))});
    EXPECT_EQ(places()[0].name, QStringLiteral("My Garden"));
}

TEST_F(AddLocationTest, WithoutAnActivePropertyNothingIsWritten) {
    db().execute(QStringLiteral("UPDATE properties SET status = 'archived'"));
    try {
        AddLocationService(db()).execute({.location = farmAt(42.25, -73.79, QStringLiteral("Hudson"))});
        FAIL();
    } catch (const StateError& e) {
        EXPECT_EQ(e.message(), QStringLiteral("No active property — onboard first"));
    }
    EXPECT_EQ(places().size(), 1u);
}

TEST_F(AddLocationTest, AFailedStepLeavesNoHalfMadePlace) {
    // Making the new place active fails: the place, its window and the renames roll back.
    db().execute(QStringLiteral("CREATE TRIGGER refuse_active BEFORE INSERT ON kv_cache "
                                "BEGIN SELECT RAISE(ABORT, 'disk full'); END;"));
    db().execute(QStringLiteral("CREATE TRIGGER refuse_active_update BEFORE UPDATE ON kv_cache "
                                "BEGIN SELECT RAISE(ABORT, 'disk full'); END;"));
    EXPECT_THROW(
        AddLocationService(db()).execute({.location = farmAt(42.25, -73.79, QStringLiteral("Hudson"))}),
        SqliteError);
    const auto all = places();
    ASSERT_EQ(all.size(), 1u);
    EXPECT_EQ(all[0].name, QStringLiteral("My Garden"));
    EXPECT_EQ(db().seasonWindows().count(), 0);
}

TEST_F(AddLocationTest, WithoutAnArchiveThePlaceIsStillAdded) {
    archive.server.on(QStringLiteral("/v1/archive"), {.status = 500});
    const auto result =
        AddLocationService(db()).execute({.location = farmAt(42.25, -73.79, QStringLiteral("Hudson"))});
    EXPECT_EQ(ActivePropertyRepository(db()).resolve(), result.propertyId);
    EXPECT_FALSE(SeasonWindowRepository(db()).forProperty(result.propertyId));
}

} // namespace
} // namespace vd
