#include "data/services/apiary/hive_attention_digest.h"

#include "data/repositories/active_property_repository.h"
#include "data/services/tasks/weekly_digest_service.h"
#include "data/tables/hive_inspections_table.h"
#include "l10n/app_localizations.h"
#include "platform/clock.h"
#include "support/garden_rows.h"
#include "support/temp_database.h"

#include <gtest/gtest.h>

namespace vd {
namespace {

using namespace vd::test;

// A hive whose newest inspection counts high mites is something pressing: the week's digest (and
// with it the home screen's "need attention" count) says so, as the hive list's red chip does.
// A hive that is only due its inspection is left to the inspection reminders.
class HiveAttentionDigestTest : public ::testing::Test {
protected:
    HiveAttentionDigestTest() {
        addGardenProfile(db);
        addProperty(db, QStringLiteral("home"));
        ActivePropertyRepository(db).store(QStringLiteral("home"));
    }
    void inspect(const QString& hive, int daysAgo, std::optional<std::int64_t> mites) {
        db.hiveInspections().insert(HiveInspectionsCompanion{.id = hive + QString::number(daysAgo),
                                                             .hiveId = hive,
                                                             .inspectedAt = now.addDays(-daysAgo),
                                                             .varroaCount = mites});
    }

    const QDateTime now{QDate(2026, 7, 15), QTime(10, 0)};
    ScopedClock clock{now};
    TempDatabase temp;
    GardenDatabase& db = temp.db();
    const AppLocalizations& texts = AppLocalizations::ofOrTemplate();
};

TEST_F(HiveAttentionDigestTest, AHighMiteCountIsACriticalLineAndCountsAsNeedingAttention) {
    addHive(db, QStringLiteral("a"), QStringLiteral("Hive A"), QStringLiteral("home"));
    addHive(db, QStringLiteral("b"), QStringLiteral("Hive B"), QStringLiteral("home"));
    addHive(db, QStringLiteral("c"), QStringLiteral("Hive C"), QStringLiteral("home"));
    inspect(QStringLiteral("a"), 2, 7);
    inspect(QStringLiteral("b"), 2, 1);
    inspect(QStringLiteral("c"), 30, std::nullopt); // only overdue

    auto lines = HiveAttentionDigest::entries(db, texts, now);
    ASSERT_EQ(lines.size(), 1u);
    EXPECT_EQ(lines[0].priority, DigestPriority::critical);
    EXPECT_EQ(lines[0].title, QStringLiteral("Hive A needs a look"));
    EXPECT_EQ(lines[0].detail, QStringLiteral("High mite count"));

    const WeeklyDigest digest = WeeklyDigestService(db, texts).compute(std::nullopt, {}, lines);
    EXPECT_EQ(digest.ofPriority(DigestPriority::critical).size(), 1u);

    // A lower count since: nothing pressing.
    inspect(QStringLiteral("a"), 0, 1);
    EXPECT_TRUE(HiveAttentionDigest::entries(db, texts, now).empty());
}

} // namespace
} // namespace vd
