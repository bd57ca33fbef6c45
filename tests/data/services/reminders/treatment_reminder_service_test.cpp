#include "data/services/reminders/treatment_reminder_service.h"

#include "data/repositories/season_window_repository.h"
#include "data/tables/flocks_table.h"
#include "data/tables/hives_table.h"
#include "data/tables/properties_table.h"
#include "data/tables/reminders_table.h"
#include "data/tables/treatment_types_table.h"
#include "data/tables/treatments_table.h"
#include "data/tables/user_profile_table.h"
#include "platform/clock.h"
#include "support/garden_rows.h"
#include "support/local_zone.h"
#include "support/reminder_rows.h"
#include "support/temp_database.h"

#include <gtest/gtest.h>

namespace vd {
namespace {

using namespace vd::test;

struct TypeSpec {
    const char* id = "oxalic";
    const char* name = "Oxalic acid";
    std::optional<std::int64_t> count = std::nullopt;
    std::optional<std::int64_t> interval = std::nullopt;
};

const QDateTime kTreatNow{QDate(2026, 3, 2), QTime(9, 0)};
const QDateTime kTreatApplied{QDate(2026, 3, 1), QTime(10, 0)};

class TreatmentReminders : public ::testing::Test {
protected:
    void SetUp() override {
        addGardenProfile(db());
        addProperty(db(), QStringLiteral("farm"));
    }
    GardenDatabase& db() { return temp.db(); }
    void addType(const TypeSpec& t) {
        db().treatmentTypes().insert(TreatmentTypesCompanion{.id = QString::fromLatin1(t.id),
                                                             .name = QString::fromLatin1(t.name),
                                                             .targetKind = TreatmentTargetKind::hive,
                                                             .defaultApplicationCount = t.count,
                                                             .defaultIntervalDays = t.interval,
                                                             .source = SourceKind::user});
    }
    void treat(const QString& target, const QDateTime& at, std::optional<std::int64_t> count = std::nullopt,
               std::optional<std::int64_t> interval = std::nullopt, const char* type = "oxalic",
               EntityType targetType = EntityType::hive) {
        db().treatments().insert(TreatmentsCompanion{.id = target + at.toString(Qt::ISODate) + type,
                                                     .targetType = targetType,
                                                     .targetId = target,
                                                     .treatmentTypeId = QString::fromLatin1(type),
                                                     .appliedAt = at,
                                                     .seriesApplicationCount = count,
                                                     .seriesIntervalDays = interval});
    }
    int run(const QDateTime& at = kTreatNow) {
        ScopedClock clock(at);
        return TreatmentReminderService(db()).scheduleUpcoming();
    }
    std::vector<Reminder> all() { return db().reminders().select({}, {}, QStringLiteral("rowid")); }
    void frostSeason(const std::optional<QString>& property, std::int64_t closeDoy,
                     const char* model = "frostBased") {
        SeasonWindowRepository(db()).save(52.0, 13.0, QString::fromLatin1(model), QString::fromLatin1(model),
                                          100, closeDoy, std::nullopt, property);
    }

    TempDatabase temp;
};

TEST_F(TreatmentReminders, APlanOfOneOrWithoutAnIntervalNeverReminds) {
    addType({.id = "single", .count = 1, .interval = 7});
    addType({.id = "open", .count = 3});
    addHive(db(), QStringLiteral("h"), QStringLiteral("Hive A"), QStringLiteral("farm"));
    treat(QStringLiteral("h"), kTreatApplied, std::nullopt, std::nullopt, "single");
    // The row's own count without an interval takes both from the type, which has no interval.
    treat(QStringLiteral("h"), kTreatApplied, 4, std::nullopt, "open");
    EXPECT_EQ(run(), 0);
    EXPECT_TRUE(all().empty());
}

TEST_F(TreatmentReminders, ACountWithoutIntervalTakesBothFromTheType) {
    addType({.count = 2, .interval = 14});
    addHive(db(), QStringLiteral("h"), QStringLiteral("Hive A"), QStringLiteral("farm"));
    treat(QStringLiteral("h"), kTreatApplied, 5);
    EXPECT_EQ(run(), 1);
    const auto rows = all();
    ASSERT_EQ(rows.size(), 1u);
    EXPECT_EQ(rows[0].title, QStringLiteral("Reapply Oxalic acid — Hive A"));
    EXPECT_EQ(rows[0].body, QStringLiteral("Due for Hive A.")) << "a count of 2 has no phrase";
    EXPECT_EQ(rows[0].notes, QStringLiteral("[treatment-reapply-oxalic-farm-2026-03-15]"));
    EXPECT_EQ(rows[0].scheduledFor, QDate(2026, 3, 15).startOfDay());
    EXPECT_EQ(rows[0].propertyId, QStringLiteral("farm"));
    EXPECT_FALSE(rows[0].targetType);
}

TEST_F(TreatmentReminders, TargetsOfOneDayShareOneSortedReminderWithTheirPhrase) {
    addType({.count = 3, .interval = 7});
    addHive(db(), QStringLiteral("h2"), QStringLiteral("Zinnia"), QStringLiteral("farm"));
    addHive(db(), QStringLiteral("h1"), QStringLiteral("Aster"), QStringLiteral("farm"));
    treat(QStringLiteral("h2"), kTreatApplied);
    treat(QStringLiteral("h1"), kTreatApplied.addSecs(60));
    EXPECT_EQ(run(), 1);
    const auto rows = all();
    ASSERT_EQ(rows.size(), 1u);
    EXPECT_EQ(rows[0].title, QStringLiteral("Reapply Oxalic acid (2)"));
    EXPECT_EQ(rows[0].body, QStringLiteral("Due for Aster, Zinnia: application 2 of 3."));
    EXPECT_EQ(run(), 0) << "the key is not made twice";
}

TEST_F(TreatmentReminders, TheNextApplicationCompletesItsCohortAndMakesTheThird) {
    addType({.count = 3, .interval = 7});
    addHive(db(), QStringLiteral("h"), QStringLiteral("Hive A"), QStringLiteral("farm"));
    treat(QStringLiteral("h"), kTreatApplied);
    ASSERT_EQ(run(), 1);
    treat(QStringLiteral("h"), kTreatApplied.addDays(8));
    EXPECT_EQ(run(kTreatNow.addDays(8)), 1);
    const auto first = remindersKeyed(db(), QStringLiteral("treatment-reapply-oxalic-farm-2026-03-08"));
    ASSERT_EQ(first.size(), 1u);
    EXPECT_EQ(first[0].status, ReminderStatus::completed);
    const auto third = remindersKeyed(db(), QStringLiteral("treatment-reapply-oxalic-farm-2026-03-16"));
    ASSERT_EQ(third.size(), 1u);
    EXPECT_EQ(third[0].status, ReminderStatus::pending);
    EXPECT_EQ(third[0].body, QStringLiteral("Due for Hive A: application 3 of 3."));
    // The series is finished: a fourth application the next year makes nothing.
    treat(QStringLiteral("h"), kTreatApplied.addDays(16));
    treat(QStringLiteral("h"), kTreatApplied.addDays(400));
    EXPECT_EQ(run(kTreatNow.addDays(401)), 0);
}

TEST_F(TreatmentReminders, AKeyAlreadyHeldInAnyStatusOrTwiceMakesNothing) {
    addType({.count = 3, .interval = 7});
    addHive(db(), QStringLiteral("h"), QStringLiteral("Hive A"), QStringLiteral("farm"));
    addHive(db(), QStringLiteral("g"), QStringLiteral("Hive B"), QStringLiteral("farm"));
    treat(QStringLiteral("h"), kTreatApplied);
    treat(QStringLiteral("g"), kTreatApplied.addDays(1));
    addReminder(db(), {.id = QStringLiteral("dismissed"),
                       .notes = QStringLiteral("[treatment-reapply-oxalic-farm-2026-03-08]"),
                       .status = ReminderStatus::dismissed});
    for (const char* id : {"sync1", "sync2"})
        addReminder(db(), {.id = QString::fromLatin1(id),
                           .notes = QStringLiteral("[treatment-reapply-oxalic-farm-2026-03-09]")});
    EXPECT_EQ(run(), 0);
    EXPECT_EQ(all().size(), 3u);
}

TEST_F(TreatmentReminders, AppliedAtMidnightBeforeTheAutumnChangeIsDueSevenCalendarDaysOn) {
    addType({.count = 2, .interval = 7});
    addHive(db(), QStringLiteral("h"), QStringLiteral("Hive A"), QStringLiteral("farm"));
    treat(QStringLiteral("h"), QDate(2026, 10, 22).startOfDay());
    EXPECT_EQ(run(QDateTime(QDate(2026, 10, 23), QTime(9, 0))), 1);
    const auto rows = all();
    ASSERT_EQ(rows.size(), 1u);
    EXPECT_EQ(rows[0].notes, QStringLiteral("[treatment-reapply-oxalic-farm-2026-10-29]"));
    EXPECT_EQ(rows[0].scheduledFor, QDate(2026, 10, 29).startOfDay());
}

class TreatmentRemindersInEveryZone : public InEveryZone<TreatmentReminders> {};

TEST_P(TreatmentRemindersInEveryZone, DueDaysAreCalendarDaysOfThePlace) {
    addType({.count = 2, .interval = 7});
    addHive(db(), QStringLiteral("h"), QStringLiteral("Hive A"), QStringLiteral("farm"));
    // Midnight before the October change in Europe, and around the changes of the other zones.
    for (const QDate day : {QDate(2026, 10, 22), QDate(2026, 3, 26), QDate(2026, 4, 1), QDate(2026, 9, 3)})
        treat(QStringLiteral("h") + day.toString(Qt::ISODate), day.startOfDay(), 2, 7);
    for (const QDate day : {QDate(2026, 10, 22), QDate(2026, 3, 26), QDate(2026, 4, 1), QDate(2026, 9, 3)})
        db().hives().insert(HivesCompanion{.id = QStringLiteral("h") + day.toString(Qt::ISODate),
                                           .name = day.toString(Qt::ISODate),
                                           .propertyId = QStringLiteral("farm"),
                                           .establishedDate = kTreatApplied,
                                           .status = HiveStatus::active});
    run(QDateTime(QDate(2026, 11, 1), QTime(9, 0)));
    for (const QDate day : {QDate(2026, 10, 22), QDate(2026, 3, 26), QDate(2026, 4, 1), QDate(2026, 9, 3)}) {
        const QDate due = day.addDays(7);
        const auto rows = remindersKeyed(db(), QStringLiteral("treatment-reapply-oxalic-farm-") +
                                                   due.toString(QStringLiteral("yyyy-MM-dd")));
        ASSERT_EQ(rows.size(), 1u) << day.toString(Qt::ISODate).toStdString();
        EXPECT_EQ(rows[0].scheduledFor, due.startOfDay());
    }
}

VD_IN_EVERY_ZONE(TreatmentRemindersInEveryZone);

TEST_F(TreatmentReminders, UntreatedHivesGetOneMiteCheckInTheLeadWindow) {
    addHive(db(), QStringLiteral("h1"), QStringLiteral("Bravo"), QStringLiteral("farm"));
    addHive(db(), QStringLiteral("h2"), QStringLiteral("Alpha"), QStringLiteral("farm"));
    frostSeason(QStringLiteral("farm"), 300); // 27 October 2026
    // Eight weeks before is 1 September.
    EXPECT_EQ(run(QDateTime(QDate(2026, 8, 31), QTime(9, 0))), 0);
    EXPECT_EQ(run(QDateTime(QDate(2026, 9, 1), QTime(9, 0))), 1);
    const auto rows = remindersKeyed(db(), QStringLiteral("treatment-fallback-hive-farm-2026"));
    ASSERT_EQ(rows.size(), 1u);
    EXPECT_EQ(rows[0].title, QStringLiteral("Check 2 hives for mites"));
    EXPECT_TRUE(
        rows[0].body->startsWith(QStringLiteral("No mite treatment has been logged yet for Alpha, Bravo,")));
    EXPECT_EQ(rows[0].propertyId, QStringLiteral("farm"));
    EXPECT_EQ(run(QDateTime(QDate(2026, 9, 2), QTime(9, 0))), 0);
}

TEST_F(TreatmentReminders, APassedCloseDayMovesTheKeyToNextYear) {
    addHive(db(), QStringLiteral("h"), QStringLiteral("Alpha"), QStringLiteral("farm"));
    frostSeason(QStringLiteral("farm"), 20); // 20 January
    db().userProfile().update(UserProfileCompanion{.hiveMiteFallbackLeadWeeks = 52}, {});
    EXPECT_EQ(run(QDateTime(QDate(2026, 3, 1), QTime(9, 0))), 1);
    EXPECT_EQ(remindersKeyed(db(), QStringLiteral("treatment-fallback-hive-farm-2027")).size(), 1u);
    EXPECT_EQ(all().front().title, QStringLiteral("Check Alpha for mites"));
}

TEST_F(TreatmentReminders, ASeasonThatIsNotFrostBasedNeverGetsAMiteCheck) {
    addHive(db(), QStringLiteral("h"), QStringLiteral("Alpha"), QStringLiteral("farm"));
    frostSeason(QStringLiteral("farm"), 300, "heatBased");
    addReminder(
        db(), {.id = QStringLiteral("old"), .notes = QStringLiteral("[treatment-fallback-hive-farm-2025]")});
    EXPECT_EQ(run(QDateTime(QDate(2026, 10, 1), QTime(9, 0))), 0);
    EXPECT_EQ(reminder(db(), QStringLiteral("old"))->status, ReminderStatus::pending) << "still untreated";
}

TEST_F(TreatmentReminders, HivesWithoutAPlaceShareTheLegacyKeyWithoutAProperty) {
    addHive(db(), QStringLiteral("h"), QStringLiteral("Alpha"), std::nullopt);
    frostSeason(std::nullopt, 300);
    EXPECT_EQ(run(QDateTime(QDate(2026, 10, 1), QTime(9, 0))), 1);
    const auto rows = remindersKeyed(db(), QStringLiteral("treatment-fallback-hive-__legacy__-2026"));
    ASSERT_EQ(rows.size(), 1u);
    EXPECT_FALSE(rows[0].propertyId);
}

// "_" in a place key matches only itself: clearing "a_b" leaves "aXb" alone.
TEST_F(TreatmentReminders, TheLastTreatedHiveCompletesEveryYearOfItsPlaceOnly) {
    addType({.count = 1, .interval = 7});
    addProperty(db(), QStringLiteral("a_b"));
    addProperty(db(), QStringLiteral("aXb"));
    addHive(db(), QStringLiteral("h1"), QStringLiteral("Alpha"), QStringLiteral("a_b"));
    addHive(db(), QStringLiteral("h2"), QStringLiteral("Bravo"), QStringLiteral("aXb"));
    for (const char* id : {"a_b-2025", "a_b-2026", "aXb-2026"})
        addReminder(db(),
                    {.id = QString::fromLatin1(id),
                     .notes = QStringLiteral("[treatment-fallback-hive-%1]").arg(QString::fromLatin1(id))});
    treat(QStringLiteral("h1"), kTreatApplied);
    run();
    EXPECT_EQ(reminder(db(), QStringLiteral("a_b-2025"))->status, ReminderStatus::completed);
    EXPECT_EQ(reminder(db(), QStringLiteral("a_b-2026"))->status, ReminderStatus::completed);
    EXPECT_EQ(reminder(db(), QStringLiteral("aXb-2026"))->status, ReminderStatus::pending);
}

TEST_F(TreatmentReminders, BirdsFlocksAndAnimalsAreLabelledAndPlaced) {
    addType({.count = 2, .interval = 7});
    addFlock(db(), QStringLiteral("f"), QStringLiteral("Layers"), QStringLiteral("farm"));
    addBird(db(), QStringLiteral("b"), QStringLiteral("f"));
    treat(QStringLiteral("b"), kTreatApplied, std::nullopt, std::nullopt, "oxalic", EntityType::bird);
    treat(QStringLiteral("f"), kTreatApplied, std::nullopt, std::nullopt, "oxalic", EntityType::flock);
    treat(QStringLiteral("gone"), kTreatApplied, std::nullopt, std::nullopt, "oxalic", EntityType::livestock);
    EXPECT_EQ(run(), 2);
    const auto farm = remindersKeyed(db(), QStringLiteral("treatment-reapply-oxalic-farm-2026-03-08"));
    ASSERT_EQ(farm.size(), 1u);
    EXPECT_EQ(farm[0].body, QStringLiteral("Due for Layers, a bird."));
    const auto legacy =
        remindersKeyed(db(), QStringLiteral("treatment-reapply-oxalic-__legacy__-2026-03-08"));
    ASSERT_EQ(legacy.size(), 1u);
    EXPECT_EQ(legacy[0].title, QStringLiteral("Reapply Oxalic acid — an animal"));
    EXPECT_FALSE(legacy[0].propertyId);
}

} // namespace
} // namespace vd
