/*
 * Checks that a frost date keeps its calendar day from FrostDateStamp::toStored, through the
 * database, to its readers. The first test writes with no garden zone set, then sets one and
 * compares the repository row, the succession countdown and the perennial window. The second feeds
 * dateOf stamps made at local midnight, the other form it must accept. The computer's zone and
 * PropertyTimeZone are state outside the database, so the order in which they are set and cleared
 * matters.
 */
#include "data/services/climate/frost_date_stamp.h"

#include "data/db/garden_database.h"
#include "data/helpers/property_time_zone.h"
#include "data/repositories/active_property_repository.h"
#include "data/repositories/frost_date_repository.h"
#include "data/services/climate/perennial_season.h"
#include "data/services/succession/succession_service.h"
#include "data/services/succession/succession_service_access.h"
#include "data/tables/frost_dates_table.h"
#include "support/garden_rows.h"
#include "support/local_zone.h"
#include "support/temp_database.h"

#include <gtest/gtest.h>

namespace vd {
namespace {

// Frost dates are written on one computer's clock and read on the garden's calendar: the day
// stays the same whichever zones the two lie in, east or west of each other.
TEST(FrostDateStamp, EveryReaderSeesTheDayTheWriterStored) {
    struct Case {
        const char* device;
        const char* garden;
    };
    // Pairs lie on both sides of UTC because an error may show in one direction only. Midnight UTC
    // on 15 April is 20:00 on 14 April in New York, so plain conversion to that garden's zone
    // would lose a day.
    const std::vector<Case> cases{
        {"UTC", "America/New_York"},
        {"UTC", "Asia/Tokyo"},
        {"Asia/Tokyo", "America/New_York"},
        {"America/New_York", "Asia/Tokyo"},
        {"Europe/Berlin", "Pacific/Kiritimati"},
        {"Pacific/Kiritimati", "UTC"},
    };
    const QDate spring(2026, 4, 15);
    const QDate fall(2026, 10, 15);
    for (const Case& c : cases) {
        test::TempDatabase temp;
        GardenDatabase& db = temp.db();
        test::addGardenProfile(db);
        test::addProperty(db, QStringLiteral("home"));
        ActivePropertyRepository(db).store(QStringLiteral("home"));
        {
            const test::LocalZone device(c.device);
            // The previous round leaves its garden zone set, so it is cleared before the write.
            PropertyTimeZone::clear();
            FrostDateRepository(db).save(FrostDateStamp::toStored(spring), FrostDateStamp::toStored(fall),
                                         spring.daysTo(fall), QStringLiteral("test"), 0, 0);
        }
        const test::LocalZone device(c.device);
        PropertyTimeZone::set(QString::fromLatin1(c.garden));
        const auto row = FrostDateRepository(db).forActiveProperty();
        ASSERT_TRUE(row);
        EXPECT_EQ(FrostDateStamp::dateOf(row->lastSpringFrostAvg), spring) << c.device << " → " << c.garden;
        EXPECT_EQ(FrostDateStamp::dateOf(row->firstFallFrostAvg), fall) << c.device << " → " << c.garden;
        // From 1 to 15 October is 14 days; a reader that shifted the stamp would give 13 or 15.
        EXPECT_EQ(SuccessionServiceTestAccess::daysUntilFirstFallFrost(db, QDate(2026, 10, 1)), 14)
            << c.device << " → " << c.garden;
        const auto window = PerennialSeason::window(db);
        ASSERT_TRUE(window);
        EXPECT_EQ(window->openDoy, spring.dayOfYear()) << c.device << " → " << c.garden;
        EXPECT_EQ(window->closeDoy, fall.dayOfYear()) << c.device << " → " << c.garden;
    }
    PropertyTimeZone::clear();
}

// Rows written before, at the computer's own midnight, still read as their day.
TEST(FrostDateStamp, RowsStoredAtTheComputersMidnightKeepTheirDay) {
    // Midnight in Tokyo on 1 January 2026 is 15:00 UTC on 31 December 2025, so the UTC date alone
    // is not enough for zones east of Greenwich. Kolkata and Lord Howe add offsets that are not
    // whole hours, and 29 March and 25 October are the days Berlin changes its clocks.
    for (const char* zone : {"UTC", "Europe/Berlin", "America/New_York", "Asia/Tokyo", "America/Santiago",
                             "Asia/Kolkata", "Australia/Lord_Howe"}) {
        const test::LocalZone device(zone);
        for (const QDate& day :
             {QDate(2026, 1, 1), QDate(2026, 3, 29), QDate(2026, 10, 25), QDate(2026, 12, 31)})
            EXPECT_EQ(FrostDateStamp::dateOf(QDateTime(day, QTime(0, 0))), day) << zone;
    }
    // Comparing epoch seconds pins the stored instant to midnight UTC, whatever zone the test
    // machine uses.
    EXPECT_EQ(FrostDateStamp::toStored(QDate(2026, 4, 15)).toSecsSinceEpoch(),
              QDateTime(QDate(2026, 4, 15), QTime(0, 0), Qt::UTC).toSecsSinceEpoch());
}

} // namespace
} // namespace vd
