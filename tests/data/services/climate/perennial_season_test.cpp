/*
 * Checks which season opening and model PerennialSeason reports as the database fills up, repeated
 * for a set of time zones. With no profile it answers with a marked fallback date; once a profile
 * and a season window for the same coordinates exist, it reads that window. The steps share one
 * database, so each assertion depends on the writes above it.
 */
#include "data/services/climate/perennial_season.h"

#include "data/db/garden_database.h"
#include "data/repositories/season_window_repository.h"
#include "data/repositories/user_profile_repository.h"
#include "platform/clock.h"
#include "support/local_zone.h"
#include "support/temp_database.h"

#include <gtest/gtest.h>

namespace vd {
namespace {

class PerennialSeasonZones : public test::InEveryZone<> {};
VD_IN_EVERY_ZONE(PerennialSeasonZones);

TEST_P(PerennialSeasonZones, FallsBackToFirstAprilThenReadsTheStoredWindow) {
    // The anchor takes its year from the current date, so the clock is fixed for 2026 to be
    // expected.
    ScopedClock clock(QDateTime(QDate(2026, 3, 1), QTime(12, 0)));
    test::TempDatabase temp;
    GardenDatabase& db = temp.db();
    EXPECT_EQ(PerennialSeason::anchor(db).date, QDate(2026, 4, 1));
    EXPECT_TRUE(PerennialSeason::anchor(db).isFallback);

    InitialProfileAnswers answers;
    answers.latitude = 45.0;
    answers.longitude = -93.0;
    UserProfileRepository(db).createInitialProfile(answers);
    SeasonWindowRepository(db).save(45.0, -93.0, QStringLiteral("frostBased"), QStringLiteral("frostBased"),
                                    100, 290);
    const auto window = PerennialSeason::window(db);
    ASSERT_TRUE(window);
    EXPECT_EQ(window->openDoy, 100);
    const PerennialSeasonAnchor anchor = PerennialSeason::anchor(db);
    EXPECT_FALSE(anchor.isFallback);
    // Day 100 of 2026 is 10 April, since January to March hold 90 days.
    EXPECT_EQ(anchor.date, QDate(2026, 4, 10));

    // A stored model name that names no model counts as frost-based; the user's override wins.
    db.execute(QStringLiteral("UPDATE season_windows SET model = 'monsoon'"));
    EXPECT_EQ(PerennialSeason::window(db)->model, SeasonModel::frostBased);
    // The override goes into both tables, so the last assertion does not tell which of them
    // decides. The window row still holds the unknown model name here.
    db.execute(QStringLiteral("UPDATE properties SET season_model_override = 'heatBased'"));
    db.execute(QStringLiteral("UPDATE user_profile SET season_model_override = 'heatBased'"));
    EXPECT_EQ(PerennialSeason::window(db)->model, SeasonModel::heatBased);
}

} // namespace
} // namespace vd
