/*
 * Checks that a dismissed timeline hint is stored in the cache under a hash of its text and stays
 * hidden for thirty days. The clock is moved between scopes, and a second handle on the same
 * database file stands for a restart.
 */
#include "data/services/planning/timeline_dismissals.h"

#include "data/helpers/cache_store.h"
#include "platform/clock.h"
#include "support/temp_database.h"

#include <gtest/gtest.h>

namespace vd {
namespace {

TEST(TimelineDismissalsTest, KeyIsFnv1aOfTheUtf8TextAndTheSameInEveryRun) {
    // Published FNV-1a (32-bit) vectors: the key may not depend on a per-process seed.
    EXPECT_EQ(TimelineDismissals::fnv1a(QString()), 2166136261u);
    EXPECT_EQ(TimelineDismissals::fnv1a(QStringLiteral("a")), 0xe40c292cu);
    EXPECT_EQ(TimelineDismissals::fnv1a(QStringLiteral("foobar")), 0xbf9cf968u);
    // The key holds the hash in decimal: 0xe40c292c is 3826002220.
    EXPECT_EQ(TimelineDismissals::cacheKey(QStringLiteral("a")), "plotTimelineInsightDismiss:3826002220");
    EXPECT_NE(TimelineDismissals::cacheKey(QStringLiteral("closes in 9 days")),
              TimelineDismissals::cacheKey(QStringLiteral("closes in 8 days")));
}

TEST(TimelineDismissalsTest, DismissalSurvivesARestartForThirtyDaysThenIsPurged) {
    test::TempDatabase file;
    const QString text = QStringLiteral("Fall sow window closes in 12 days.");
    {
        ScopedClock clock(QDateTime(QDate(2026, 9, 1), QTime(10, 0)));
        TimelineDismissals(file.db()).dismiss(text);
    }
    {
        // Another handle on the same file: what the next start of the program sees.
        auto again = file.another();
        // Day 19 of the thirty. A text with another day count has another key, so it shows again.
        ScopedClock clock(QDateTime(QDate(2026, 9, 20), QTime(10, 0)));
        TimelineDismissals dismissals(*again);
        EXPECT_TRUE(dismissals.isDismissed(text));
        EXPECT_FALSE(dismissals.isDismissed(QStringLiteral("Fall sow window closes in 11 days.")));
        EXPECT_EQ(dismissals.purgeExpired(), 0);
    }
    {
        // 31 days after the dismissal, one past the limit.
        ScopedClock clock(QDateTime(QDate(2026, 10, 2), QTime(10, 0)));
        CacheStore(file.db()).write(QStringLiteral("other.key"), true);
        TimelineDismissals dismissals(file.db());
        // Expiry is judged on reading; the row itself stays until the purge, which still finds one
        // to delete.
        EXPECT_FALSE(dismissals.isDismissed(text));
        EXPECT_EQ(dismissals.purgeExpired(), 1);
        EXPECT_FALSE(CacheStore(file.db()).read(TimelineDismissals::cacheKey(text)));
        EXPECT_TRUE(CacheStore(file.db()).read(QStringLiteral("other.key")));
    }
}

} // namespace
} // namespace vd
