#include "data/services/locations/correct_address_service.h"

#include "data/db/garden_database.h"
#include "data/errors.h"
#include "data/repositories/active_property_repository.h"
#include "data/repositories/season_window_repository.h"
#include "data/services/locations/no_active_place_error.h"
#include "data/tables/properties_table.h"
#include "data/tables/season_windows_table.h"
#include "platform/clock.h"
#include "support/fake_climate_archive.h"
#include "support/temp_database.h"

#include <cctype>
#include <functional>
#include <gtest/gtest.h>

namespace vd {
namespace {

const QDateTime kCorrectionNow(QDate(2026, 3, 1), QTime(12, 0));

ResolvedLocation portland() {
    return ResolvedLocation{QStringLiteral("Portland, OR, USA"),
                            45.52,
                            -122.68,
                            QStringLiteral("Portland"),
                            QStringLiteral("US"),
                            QStringLiteral("8b"),
                            -9.5};
}

ResolvedLocation abuDhabi() {
    return ResolvedLocation{QStringLiteral("Abu Dhabi, UAE"),
                            24.45,
                            54.38,
                            QStringLiteral("Abu Dhabi"),
                            QStringLiteral("AE"),
                            std::nullopt,
                            11.0};
}

// One place, "Cabin", active, at a wrong address whose time zone and climate figures are known.
class CorrectAddressTest : public ::testing::Test {
protected:
    CorrectAddressTest() {
        db().execute(QStringLiteral("INSERT INTO user_profile (id) VALUES ('u1')"));
        db().execute(QStringLiteral(
            "INSERT INTO properties (id, user_profile_id, name, address_text, latitude, longitude, "
            "hardiness_zone, time_zone_name, climate_stats_computed_at, country_code) VALUES "
            "('home', 'u1', 'Cabin', 'Wrong Road 1, Portland, ME', 43.66, -70.26, '5b', "
            "'America/New_York', 1700000000, 'US')"));
        ActivePropertyRepository(db()).store(QStringLiteral("home"));
    }
    GardenDatabase& db() { return temp.db(); }
    Property home() { return *db().properties().findById(QStringLiteral("home")); }
    void expectUnmoved() {
        const Property p = home();
        EXPECT_EQ(p.addressText, QStringLiteral("Wrong Road 1, Portland, ME"));
        EXPECT_DOUBLE_EQ(*p.latitude, 43.66);
        EXPECT_EQ(p.hardinessZone, QStringLiteral("5b"));
        EXPECT_EQ(p.timeZoneName, QStringLiteral("America/New_York"));
        EXPECT_FALSE(p.soilDefaultsSeeded);
        EXPECT_EQ(db().seasonWindows().count(), 0);
    }

    ScopedClock clock{kCorrectionNow};
    test::TempDatabase temp;
    test::FakeClimateArchive archive;
};

TEST_F(CorrectAddressTest, TheActivePlaceMovesAndGetsTheSeasonOfItsNewCoordinates) {
    archive.add(45.52, -122.68, synthetic::kNorthernFrost);
    const AddressCorrection done = CorrectAddressService(db()).execute(portland());
    EXPECT_EQ(done.propertyId, QStringLiteral("home"));
    EXPECT_TRUE(done.seasonWindowStored);
    EXPECT_FALSE(done.seasonWindowFailure);

    const Property p = home();
    EXPECT_EQ(p.name, QStringLiteral("Cabin"));
    EXPECT_EQ(p.addressText, QStringLiteral("Portland, OR, USA"));
    EXPECT_DOUBLE_EQ(*p.latitude, 45.52);
    EXPECT_DOUBLE_EQ(*p.longitude, -122.68);
    EXPECT_EQ(p.hardinessZone, QStringLiteral("8b"));
    EXPECT_EQ(p.extremeMinTempC, -9.5);
    EXPECT_EQ(p.countryCode, QStringLiteral("US"));
    // Worked out again later for the new coordinates.
    EXPECT_EQ(p.timeZoneName, std::nullopt);
    EXPECT_EQ(p.climateStatsComputedAt, std::nullopt);
    const auto window = SeasonWindowRepository(db()).forProperty(QStringLiteral("home"));
    ASSERT_TRUE(window);
    EXPECT_EQ(window->model, QStringLiteral("frostBased"));
}

TEST_F(CorrectAddressTest, WithoutAnArchiveAnswerTheAddressIsSavedAndNoWindowStored) {
    archive.server.on(QStringLiteral("/v1/archive"), {.status = 500});
    const AddressCorrection done = CorrectAddressService(db()).execute(portland());
    EXPECT_FALSE(done.seasonWindowStored);
    EXPECT_FALSE(done.seasonWindowFailure);
    EXPECT_EQ(home().addressText, QStringLiteral("Portland, OR, USA"));
    EXPECT_EQ(db().seasonWindows().count(), 0);
}

TEST_F(CorrectAddressTest, AFailedWindowWriteIsReportedAndKeepsTheSavedAddress) {
    archive.add(45.52, -122.68, synthetic::kNorthernFrost);
    db().execute(QStringLiteral("CREATE TRIGGER refuse_window BEFORE INSERT ON season_windows "
                                "BEGIN SELECT RAISE(ABORT, 'disk full'); END"));
    const AddressCorrection done = CorrectAddressService(db()).execute(portland());
    EXPECT_FALSE(done.seasonWindowStored);
    ASSERT_TRUE(done.seasonWindowFailure);
    EXPECT_THROW(std::rethrow_exception(done.seasonWindowFailure), SqliteError);
    EXPECT_EQ(home().addressText, QStringLiteral("Portland, OR, USA"));
}

TEST_F(CorrectAddressTest, AGulfPlaceGetsItsSoilDefaultsInTheSameWrite) {
    const AddressCorrection done = CorrectAddressService(db()).execute(abuDhabi());
    EXPECT_EQ(done.propertyId, QStringLiteral("home"));
    const Property p = home();
    EXPECT_EQ(p.countryCode, QStringLiteral("AE"));
    EXPECT_EQ(p.hardinessZone, std::nullopt);
    EXPECT_TRUE(p.soilDefaultsSeeded);
    EXPECT_EQ(p.soilType, SoilType::sandy);
}

// Each failure leaves the place exactly as it was.
struct FailureCase {
    const char* name;
    std::function<void(GardenDatabase&)> arrange;
    ResolvedLocation location;
    std::function<void(const std::exception_ptr&)> expectError;
};

void expectSqliteError(const std::exception_ptr& error) {
    EXPECT_THROW(std::rethrow_exception(error), SqliteError);
}

class CorrectAddressFailureTest : public CorrectAddressTest,
                                  public ::testing::WithParamInterface<FailureCase> {};

TEST_P(CorrectAddressFailureTest, NothingIsWritten) {
    const FailureCase& c = GetParam();
    c.arrange(db());
    std::exception_ptr error;
    try {
        CorrectAddressService(db()).execute(c.location);
    } catch (...) {
        error = std::current_exception();
    }
    ASSERT_TRUE(error) << c.name;
    c.expectError(error);
    db().execute(QStringLiteral("PRAGMA query_only = OFF"));
    expectUnmoved();
}

INSTANTIATE_TEST_SUITE_P(
    Cases, CorrectAddressFailureTest,
    ::testing::Values(
        FailureCase{
            "no active place",
            [](GardenDatabase& db) {
                db.execute(QStringLiteral("UPDATE properties SET status = 'archived'"));
            },
            portland(),
            [](const std::exception_ptr& e) { EXPECT_THROW(std::rethrow_exception(e), NoActivePlaceError); }},
        FailureCase{"read-only file",
                    [](GardenDatabase& db) { db.execute(QStringLiteral("PRAGMA query_only = ON")); },
                    portland(), expectSqliteError},
        FailureCase{"refused update",
                    [](GardenDatabase& db) {
                        db.execute(QStringLiteral("CREATE TRIGGER refuse_move BEFORE UPDATE ON properties "
                                                  "BEGIN SELECT RAISE(ABORT, 'database is read-only'); END"));
                    },
                    portland(), expectSqliteError},
        // The soil defaults fail after the address was written: the address rolls back with them.
        FailureCase{"soil defaults refused",
                    [](GardenDatabase& db) {
                        db.execute(
                            QStringLiteral("CREATE TRIGGER refuse_soil BEFORE UPDATE OF soil_defaults_seeded "
                                           "ON properties BEGIN SELECT RAISE(ABORT, 'disk full'); END"));
                    },
                    abuDhabi(), expectSqliteError}),
    [](const ::testing::TestParamInfo<FailureCase>& info) {
        std::string name = info.param.name;
        for (char& ch : name)
            if (!std::isalnum(static_cast<unsigned char>(ch)))
                ch = '_';
        return name;
    });

} // namespace
} // namespace vd
