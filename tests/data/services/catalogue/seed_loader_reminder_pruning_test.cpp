#include "data/services/catalogue/seed_loader.h"
#include "data/tables/reminders_table.h"
#include "support/fake_plugins.h"
#include "support/seed_loader_access.h"
#include "support/temp_database.h"

#include <QSet>
#include <gtest/gtest.h>

namespace vd {
namespace {

class ReminderPruning : public ::testing::Test {
protected:
    void SetUp() override {
        db().execute(QStringLiteral("INSERT INTO user_profile (id) VALUES ('me')"));
        db().execute(QStringLiteral("INSERT INTO care_templates (id, name) VALUES ('tmpl', 'Tomato care')"));
        for (const char* rule : {"preset-clr-tomato-3", "a-2", "rule_1", "rule%"})
            addRule(QString::fromLatin1(rule));
    }

    GardenDatabase& db() { return temp.db(); }

    void addRule(const QString& id) {
        db().execute(QStringLiteral("INSERT INTO lifecycle_rules (id, care_template_id, action, reference, "
                                    "offset_min_days, offset_max_days, label) "
                                    "VALUES (?, 'tmpl', 'sowIndoor', 'lastFrost', -56, -42, 'Sow')"),
                     {id});
    }
    void dropRule(const QString& id) {
        db().execute(QStringLiteral("DELETE FROM lifecycle_rules WHERE id = ?"), {id});
    }

    void addReminder(const QString& id, const std::optional<QString>& notes,
                     ReminderStatus status = ReminderStatus::pending,
                     const std::optional<QString>& targetType = std::nullopt,
                     const std::optional<QString>& targetId = std::nullopt) {
        RemindersCompanion r;
        r.id = id;
        r.title = QStringLiteral("Task ") + id;
        r.scheduledFor = QDateTime::fromSecsSinceEpoch(1'750'000'000);
        r.status = status;
        r.notes = notes;
        if (targetType)
            r.targetType = *enumFromName<EntityType>(*targetType);
        r.targetId = targetId;
        db().reminders().insert(r);
    }

    QSet<QString> reminderIds() {
        QSet<QString> out;
        for (const auto& row : db().select(QStringLiteral("SELECT id FROM reminders")))
            out.insert(row.text(QStringLiteral("id")));
        return out;
    }

    test::FakePlatform platform;
    test::TempDatabase temp;
};

TEST(LifecycleReminderKey, ReadsTheRuleIdOfMainAndSpringKeys) {
    struct Case {
        const char* notes;
        std::optional<QString> ruleId;
    };
    const std::vector<Case> cases{
        {"Sow now [lifecycle-preset-clr-tomato-3-2025]", QStringLiteral("preset-clr-tomato-3")},
        {"[lifecycle-a-2-2024]", QStringLiteral("a-2")},
        {"[lifecycle-a-2-2024-spring]", QStringLiteral("a-2")},
        {"[lifecycle-preset-clr-pea-0-2026-spring] then more", QStringLiteral("preset-clr-pea-0")},
        {"[lifecycle-a-2-2024@planting-2025]", QStringLiteral("a-2")},
        {"[lifecycle-a-2-2024-spring@p1]", QStringLiteral("a-2")},
        {"[lifecycle-sow-indoor-2026-03-01@p1]", std::nullopt},
        {"[lifecycle-sow-indoor-2026-03-01]", std::nullopt},
        {"[lifecycle-sow-outdoor-2026-04-10]", std::nullopt},
        {"[lifecycle-rule-2024-autumn]", std::nullopt},
        {"[lifecycle-rule-24]", std::nullopt},
        {"[Lifecycle-rule-2024]", std::nullopt},
        {"no key at all", std::nullopt},
        {"", std::nullopt},
    };
    for (const Case& c : cases)
        EXPECT_EQ(SeedLoader::lifecycleRuleIdOf(QString::fromUtf8(c.notes)), c.ruleId) << c.notes;
    EXPECT_EQ(SeedLoader::lifecycleRuleIdOf(std::nullopt), std::nullopt);
}

TEST(LifecycleReminderKey, LikePatternTreatsWildcardsAsText) {
    EXPECT_EQ(SeedLoaderTestAccess::likeContaining(QStringLiteral("[lifecycle-a_b%c!")),
              QStringLiteral("%[lifecycle-a!_b!%c!!%"));
}

TEST_F(ReminderPruning, RemovesOpenRemindersOfDeletedRulesOnly) {
    addReminder(QStringLiteral("live"), QStringLiteral("Start seeds [lifecycle-preset-clr-tomato-3-2025]"));
    addReminder(QStringLiteral("spring-live"), QStringLiteral("[lifecycle-a-2-2025-spring]"));
    addReminder(QStringLiteral("orphan"), QStringLiteral("[lifecycle-gone-rule-2025]"),
                ReminderStatus::fired);
    addReminder(QStringLiteral("spring-orphan"), QStringLiteral("[lifecycle-gone-rule-2025-spring]"),
                ReminderStatus::snoozed);
    addReminder(QStringLiteral("done"), QStringLiteral("[lifecycle-gone-rule-2025]"),
                ReminderStatus::completed);
    addReminder(QStringLiteral("dismissed"), QStringLiteral("[lifecycle-gone-rule-2025]"),
                ReminderStatus::dismissed);
    addReminder(QStringLiteral("sowing"), QStringLiteral("[lifecycle-sow-indoor-2026-03-01]"));
    addReminder(QStringLiteral("plain"), QStringLiteral("Water the beds"));
    addReminder(QStringLiteral("empty"), std::nullopt);
    // Rule ids with LIKE wildcards are matched literally.
    addReminder(QStringLiteral("underscore"), QStringLiteral("[lifecycle-rule_1-2025]"));
    addReminder(QStringLiteral("underscore-lookalike"), QStringLiteral("[lifecycle-ruleX1-2025]"));
    addReminder(QStringLiteral("percent"), QStringLiteral("[lifecycle-rule%-2025-spring]"));

    SeedLoader loader(db());
    EXPECT_EQ(loader.pruneOrphanedLifecycleReminders(), 3);
    const QSet<QString> left = reminderIds();
    for (const char* gone : {"orphan", "spring-orphan", "underscore-lookalike"})
        EXPECT_FALSE(left.contains(QString::fromLatin1(gone))) << gone;
    EXPECT_EQ(left.size(), 9);
    EXPECT_EQ(platform.notifications->cancelled.size(), 3u);
    EXPECT_TRUE(std::count(platform.notifications->cancelled.begin(), platform.notifications->cancelled.end(),
                           SeedLoaderTestAccess::notificationIdFor(QStringLiteral("spring-orphan"))));

    // Once its rule goes, a reminder that stayed is removed on the next run.
    dropRule(QStringLiteral("preset-clr-tomato-3"));
    dropRule(QStringLiteral("a-2"));
    EXPECT_EQ(loader.pruneOrphanedLifecycleReminders(), 2);
    EXPECT_FALSE(reminderIds().contains(QStringLiteral("live")));
    EXPECT_FALSE(reminderIds().contains(QStringLiteral("spring-live")));
    EXPECT_EQ(loader.pruneOrphanedLifecycleReminders(), 0);
    EXPECT_EQ(platform.notifications->cancelled.size(), 5u);
}

TEST_F(ReminderPruning, NotificationIdsAreStableAndFit31Bits) {
    const int id = SeedLoaderTestAccess::notificationIdFor(QStringLiteral("reminder-1"));
    EXPECT_GE(id, 0);
    EXPECT_EQ(id, SeedLoaderTestAccess::notificationIdFor(QStringLiteral("reminder-1")));
    SeedLoaderTestAccess::cancelNotifications({QStringLiteral("reminder-1")},
                                              nullptr); // no service: nothing to withdraw
}

class ArchivedTargetPruning : public ReminderPruning {
protected:
    void SetUp() override {
        ReminderPruning::SetUp();
        db().execute(QStringLiteral("INSERT INTO properties (id, user_profile_id, status) VALUES "
                                    "('home', 'me', 'active'), ('old', 'me', 'archived')"));
        db().execute(QStringLiteral("INSERT INTO zones (id, property_id, name) VALUES "
                                    "('bed-home', 'home', 'Bed'), ('bed-old', 'old', 'Old bed')"));
        db().execute(QStringLiteral("INSERT INTO crops (id, name) VALUES ('c', 'Tomato')"));
        db().execute(
            QStringLiteral("INSERT INTO varieties (id, crop_id, name) VALUES ('v', 'c', 'Unspecified')"));
        db().execute(
            QStringLiteral("INSERT INTO plantings (id, variety_id, started_method, started_date, status) "
                           "VALUES ('p-live', 'v', 'directSow', 0, 'active'), "
                           "('p-gone', 'v', 'directSow', 0, 'archived')"));
        db().execute(QStringLiteral("INSERT INTO hives (id, name, established_date, status) VALUES "
                                    "('h-gone', 'Hive', 0, 'archived')"));
        db().execute(
            QStringLiteral("INSERT INTO flocks (id, name, status) VALUES ('f-gone', 'Flock', 'archived'), "
                           "('f-live', 'Hens', 'active')"));
        db().execute(QStringLiteral("INSERT INTO birds (id, flock_id, acquired_date, status) VALUES "
                                    "('b-gone', 'f-live', 0, 'archived')"));
        db().execute(QStringLiteral("INSERT INTO livestock (id, kind, acquired_date, status) VALUES "
                                    "('l-gone', 'goat', 0, 'archived')"));
    }
};

TEST_F(ArchivedTargetPruning, RemovesOpenRemindersAboutArchivedRecords) {
    struct Case {
        const char* id;
        std::optional<QString> type;
        std::optional<QString> target;
        ReminderStatus status;
        bool removed;
    };
    const std::vector<Case> cases{
        {"property", QStringLiteral("property"), QStringLiteral("old"), ReminderStatus::pending, true},
        {"property-live", QStringLiteral("property"), QStringLiteral("home"), ReminderStatus::pending, false},
        {"plot-of-archived", QStringLiteral("zone"), QStringLiteral("bed-old"), ReminderStatus::fired, true},
        {"plot-live", QStringLiteral("zone"), QStringLiteral("bed-home"), ReminderStatus::pending, false},
        {"planting", QStringLiteral("planting"), QStringLiteral("p-gone"), ReminderStatus::snoozed, true},
        {"planting-live", QStringLiteral("planting"), QStringLiteral("p-live"), ReminderStatus::pending,
         false},
        {"planting-done", QStringLiteral("planting"), QStringLiteral("p-gone"), ReminderStatus::completed,
         false},
        {"hive", QStringLiteral("hive"), QStringLiteral("h-gone"), ReminderStatus::pending, true},
        {"flock", QStringLiteral("flock"), QStringLiteral("f-gone"), ReminderStatus::pending, true},
        {"bird", QStringLiteral("bird"), QStringLiteral("b-gone"), ReminderStatus::pending, true},
        {"livestock", QStringLiteral("livestock"), QStringLiteral("l-gone"), ReminderStatus::pending, true},
        // Types outside the table, a missing id or a missing type are never doomed.
        {"queen", QStringLiteral("queen"), QStringLiteral("h-gone"), ReminderStatus::pending, false},
        {"no-target", QStringLiteral("planting"), std::nullopt, ReminderStatus::pending, false},
        {"no-type", std::nullopt, QStringLiteral("p-gone"), ReminderStatus::pending, false},
    };
    int expected = 0;
    for (const Case& c : cases) {
        addReminder(QString::fromLatin1(c.id), std::nullopt, c.status, c.type, c.target);
        expected += c.removed ? 1 : 0;
    }
    EXPECT_EQ(SeedLoader(db()).pruneRemindersForArchivedTargets(), expected);
    const QSet<QString> left = reminderIds();
    for (const Case& c : cases)
        EXPECT_EQ(left.contains(QString::fromLatin1(c.id)), !c.removed) << c.id;
    EXPECT_EQ(platform.notifications->cancelled.size(), static_cast<std::size_t>(expected));
    EXPECT_EQ(SeedLoader(db()).pruneRemindersForArchivedTargets(), 0);
}

TEST_F(ArchivedTargetPruning, KeepsPlotRemindersWhenNoPropertyIsArchived) {
    db().execute(QStringLiteral("UPDATE properties SET status = 'active'"));
    addReminder(QStringLiteral("plot"), std::nullopt, ReminderStatus::pending, QStringLiteral("zone"),
                QStringLiteral("bed-old"));
    EXPECT_EQ(SeedLoader(db()).pruneRemindersForArchivedTargets(), 0);
    EXPECT_TRUE(platform.notifications->cancelled.empty());
}

} // namespace
} // namespace vd
