/*
 * Checks that the digest's irrigation inputs are read from whichever property is stored as active.
 * One temporary database holds two properties with different systems, minutes and coordinates, and
 * the same read is repeated after the active one is switched, so an answer kept from the earlier
 * read would show.
 */
#include "data/services/insights/week_digest_inputs.h"

#include "data/repositories/active_property_repository.h"
#include "data/tables/properties_table.h"
#include "platform/clock.h"
#include "support/garden_rows.h"
#include "support/temp_database.h"

#include <gtest/gtest.h>

namespace vd {
namespace {

// The irrigation advice of the digest follows the active place, not the household's first row.
TEST(WeekIrrigationInputs, FollowTheActivePlace) {
    test::TempDatabase temp;
    auto& db = temp.db();
    ScopedClock clock(QDateTime(QDate(2026, 6, 15), QTime(10, 0)));
    // The profile and the first property share latitude 45.0, so the 46.0 expected below can come
    // only from the second property's own row.
    test::addGardenProfile(db, {.latitude = 45.0, .longitude = -93.0});
    test::addProperty(db, QStringLiteral("first"), 0, 45.0, -93.0);
    test::addProperty(db, QStringLiteral("second"), 10, 46.0, -94.0);
    db.properties().update(
        PropertiesCompanion{.irrigationType = IrrigationType::sprinkler, .irrigationMinutesPerRun = 30},
        QStringLiteral("\"id\" = ?"), {QStringLiteral("first")});
    db.properties().update(
        PropertiesCompanion{.irrigationType = IrrigationType::drip, .irrigationMinutesPerRun = 45},
        QStringLiteral("\"id\" = ?"), {QStringLiteral("second")});
    ActivePropertyRepository(db).store(QStringLiteral("second"));
    auto in = WeekIrrigationInputs::read(db, Clock::now());
    ASSERT_TRUE(in);
    EXPECT_EQ(in->config.irrigationType, IrrigationType::drip);
    EXPECT_EQ(in->config.minutesPerRun, 45);
    EXPECT_DOUBLE_EQ(in->latitude, 46.0);
    ActivePropertyRepository(db).store(QStringLiteral("first"));
    in = WeekIrrigationInputs::read(db, Clock::now());
    ASSERT_TRUE(in);
    EXPECT_EQ(in->config.irrigationType, IrrigationType::sprinkler);
    // A null given here has to clear the column, unlike a field left out of the companion. An
    // active place without an irrigation type then gives no inputs at all; it must not fall back
    // on the second property's drip.
    db.properties().update(PropertiesCompanion{.irrigationType = std::nullopt}, QStringLiteral("\"id\" = ?"),
                           {QStringLiteral("first")});
    EXPECT_FALSE(WeekIrrigationInputs::read(db, Clock::now()));
}

} // namespace
} // namespace vd
