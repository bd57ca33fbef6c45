#include "data/reminder_keys.h"
#include "data/repositories/active_property_repository.h"
#include "data/services/reminders/rule_engine.h"
#include "platform/clock.h"
#include "support/fake_plugins.h"
#include "support/fresh_notification_service.h"
#include "support/garden_rows.h"
#include "support/livestock_rows.h"
#include "support/local_zone.h"
#include "support/reminder_rows.h"
#include "support/rule_engine_test_access.h"
#include "support/temp_database.h"

#include <gtest/gtest.h>

namespace vd {
namespace {

using namespace std::chrono_literals;
using test::addReminder;

const QDateTime kCreationNow(QDate(2026, 6, 15), QTime(10, 0));

// A run's creation step on a real database, with a fixed clock and two places.
class ReminderCreation : public ::testing::Test {
protected:
    void SetUp() override {
        test::addGardenProfile(db());
        test::addProperty(db(), QStringLiteral("home"), 100);
        test::addProperty(db(), QStringLiteral("farm"), 50);
        ActivePropertyRepository(db()).store(QStringLiteral("home"));
    }
    GardenDatabase& db() { return temp.db(); }
    RuleEngine startedEngine() {
        RuleEngine engine(db(), *service);
        RuleEngineTestAccess::startRun(engine);
        return engine;
    }
    // Tries one creation under `key` in a fresh run; whether it created.
    bool create(const QString& key, NewReminder r = {}) {
        RuleEngine engine = startedEngine();
        r.key = key;
        if (r.title.isEmpty())
            r.title = QStringLiteral("Do it");
        if (!r.scheduledFor.isValid())
            r.scheduledFor = kCreationNow.addDays(1);
        RuleEngineReport report;
        const bool created = RuleEngineTestAccess::createReminderIfNew(engine, r, report);
        EXPECT_EQ(report.created, created ? 1 : 0);
        return created;
    }
    void at(const QDateTime& now) {
        clock.reset(); // its end restores the system clock
        clock = std::make_unique<ScopedClock>(now);
    }

    test::FakePlatform platform;
    test::FreshNotificationService service;
    test::TempDatabase temp;
    std::unique_ptr<ScopedClock> clock = std::make_unique<ScopedClock>(kCreationNow);
};

TEST_F(ReminderCreation, WritesTheRowAndShowsWhatIsAlreadyDue) {
    NewReminder r{.title = QStringLiteral("Check tomato for harvest"),
                  .body = QString(),
                  .cooldown = 365 * 24h,
                  .scheduledFor = kCreationNow.addSecs(-3600),
                  .ruleTemplateId = std::nullopt,
                  .targetType = EntityType::planting,
                  .targetId = QStringLiteral("p1")};
    ASSERT_TRUE(create(QStringLiteral("lifecycle-r1-2026"), r));
    const auto rows = test::remindersKeyed(db(), QStringLiteral("lifecycle-r1-2026"));
    ASSERT_EQ(rows.size(), 1u);
    const Reminder& row = rows[0];
    EXPECT_EQ(row.body, std::nullopt); // an empty body is stored as NULL
    EXPECT_EQ(row.status, ReminderStatus::fired);
    EXPECT_EQ(row.firedAt, kCreationNow);
    EXPECT_EQ(row.createdAt, kCreationNow);
    EXPECT_EQ(row.propertyId, QStringLiteral("home")); // the planting does not exist: the active place
    EXPECT_EQ(row.targetType, EntityType::planting);
    ASSERT_EQ(platform.notifications->shown.size(), 1u);
    EXPECT_EQ(platform.notifications->shown[0].payload, row.id);

    r.scheduledFor = kCreationNow.addDays(2);
    ASSERT_TRUE(create(QStringLiteral("later"), r));
    EXPECT_EQ(test::remindersKeyed(db(), QStringLiteral("later"))[0].status, ReminderStatus::pending);
    platform.notifications->showSucceeds = false;
    r.scheduledFor = kCreationNow.addSecs(-1);
    ASSERT_TRUE(create(QStringLiteral("refused"), r));
    EXPECT_EQ(test::remindersKeyed(db(), QStringLiteral("refused"))[0].status, ReminderStatus::pending);
}

class ReminderCreationZones : public test::InEveryZone<ReminderCreation> {};
VD_IN_EVERY_ZONE(ReminderCreationZones);

TEST_P(ReminderCreationZones, AMuteHoldsForTheRestOfItsCalendarYear) {
    at(QDateTime(QDate(2025, 12, 30), QTime(18, 0)));
    test::addSuppression(db(), QStringLiteral("rainfed"), Clock::now());
    EXPECT_FALSE(create(QStringLiteral("rainfed-2025-W52")));
    at(QDateTime(QDate(2025, 12, 31), QTime(23, 59, 59)));
    EXPECT_FALSE(create(QStringLiteral("rainfed-2025-W52")));
    at(QDateTime(QDate(2026, 1, 1), QTime(0, 0, 1)));
    EXPECT_TRUE(create(QStringLiteral("rainfed-2026-W0")));
    EXPECT_EQ(db().reminderSuppressions().count(), 0);
}

TEST_P(ReminderCreationZones, ClosedRemindersBlockTheirKeyForTheCooldown) {
    struct Case {
        const char* what;
        ReminderStatus status;
        std::optional<qint64> completedAgo; // seconds before now
        qint64 updatedAgo;
        bool blocks;
    };
    const qint64 day = 86400;
    const std::vector<Case> cases{
        {"completed a second inside the cooldown", ReminderStatus::completed, day - 1, day * 9, true},
        {"completed exactly a cooldown ago", ReminderStatus::completed, day, day * 9, true},
        {"completed a second before the cooldown", ReminderStatus::completed, day + 1, 0, false},
        {"completed 23 hours ago", ReminderStatus::completed, 23 * 3600, 0, true},
        {"completed 25 hours ago", ReminderStatus::completed, 25 * 3600, 0, false},
        {"dismissed, counted from completed_at", ReminderStatus::dismissed, day + 1, 0, false},
        {"dismissed without completed_at, updated recently", ReminderStatus::dismissed, std::nullopt, day - 1,
         true},
        {"dismissed without completed_at, updated long ago", ReminderStatus::dismissed, std::nullopt, day + 1,
         false},
    };
    int n = 0;
    for (const Case& c : cases) {
        const QString key = QStringLiteral("daily-%1").arg(++n);
        addReminder(db(),
                    {.id = key,
                     .notes = bracketedKey(key),
                     .status = c.status,
                     .createdAt = kCreationNow.addDays(-30),
                     .updatedAt = kCreationNow.addSecs(-c.updatedAgo),
                     .completedAt = c.completedAgo ? std::optional(kCreationNow.addSecs(-*c.completedAgo))
                                                   : std::nullopt});
        EXPECT_EQ(create(key, {.cooldown = 24h}), !c.blocks) << c.what;
    }
    // Without a cooldown only open reminders block.
    EXPECT_TRUE(create(QStringLiteral("daily-1"), {.cooldown = 0s}));
}

TEST_F(ReminderCreation, OpenRemindersBlockByKeyAndByTemplateAndTarget) {
    db().execute(
        QStringLiteral("INSERT INTO rule_templates (id, name, kind, applies_to, trigger_definition_json) "
                       "VALUES ('t1', 'Inspect', 'interval', 'hive', '{}')"));
    addReminder(
        db(),
        {.id = QStringLiteral("s"), .notes = QStringLiteral("[hive-a]"), .status = ReminderStatus::snoozed});
    EXPECT_FALSE(create(QStringLiteral("hive-a")));
    // The same template and target: pending and fired block, snoozed does not, whatever the place.
    addReminder(db(), {.id = QStringLiteral("z"),
                       .notes = QStringLiteral("[other-key]"),
                       .status = ReminderStatus::snoozed,
                       .propertyId = QStringLiteral("farm"),
                       .ruleTemplateId = QStringLiteral("t1"),
                       .targetId = QStringLiteral("h1")});
    const NewReminder forHive{.ruleTemplateId = QStringLiteral("t1"),
                              .targetType = EntityType::hive,
                              .targetId = QStringLiteral("h1")};
    EXPECT_TRUE(create(QStringLiteral("hive-b"), forHive));
    db().execute(QStringLiteral("DELETE FROM reminders WHERE notes = '[hive-b]'"));
    db().execute(QStringLiteral("UPDATE reminders SET status = 'fired' WHERE id = 'z'"));
    EXPECT_FALSE(create(QStringLiteral("hive-c"), forHive));
}

TEST_F(ReminderCreation, OnlyRemindersOfThisPlaceOrOfNoneCount) {
    addReminder(db(), {.id = QStringLiteral("farm"),
                       .notes = QStringLiteral("[frost]"),
                       .propertyId = QStringLiteral("farm")});
    EXPECT_TRUE(create(QStringLiteral("frost")));
    addReminder(db(), {.id = QStringLiteral("everywhere"), .notes = QStringLiteral("[heat]")});
    EXPECT_FALSE(create(QStringLiteral("heat")));

    // Without an active place every reminder counts.
    db().execute(QStringLiteral("UPDATE properties SET status = 'archived'"));
    addReminder(db(), {.id = QStringLiteral("farm2"),
                       .notes = QStringLiteral("[wind]"),
                       .propertyId = QStringLiteral("farm")});
    EXPECT_FALSE(create(QStringLiteral("wind")));
}

TEST_F(ReminderCreation, KeysMatchOnlyThemselves) {
    // Wildcards of LIKE in a key, or in a neighbour's, never stand for other characters.
    addReminder(db(), {.id = QStringLiteral("a"), .notes = QStringLiteral("[cat-fert-tomato-big]")});
    EXPECT_TRUE(create(QStringLiteral("cat-fert-tomato_big")));
    EXPECT_TRUE(create(QStringLiteral("cat-fert-%")));
    addReminder(db(), {.id = QStringLiteral("b"), .notes = QStringLiteral("[bean]")});
    EXPECT_TRUE(create(QStringLiteral("bean]x")));
    EXPECT_FALSE(create(QStringLiteral("bean]x"))); // itself, "]" and all
    // ASCII letters match regardless of case, as the stored keys always have.
    addReminder(db(), {.id = QStringLiteral("c"), .notes = QStringLiteral("Old note [Frost-Cover]")});
    EXPECT_FALSE(create(QStringLiteral("frost-cover")));
}

TEST_F(ReminderCreation, RemindersAreFiledUnderTheirTargetsPlace) {
    db().execute(QStringLiteral("INSERT INTO care_templates (id, name) VALUES ('ct', 'Care')"));
    db().execute(QStringLiteral(
        "INSERT INTO crops (id, name, default_care_template_id) VALUES ('c', 'Tomato', 'ct')"));
    db().execute(QStringLiteral("INSERT INTO varieties (id, crop_id, name) VALUES ('v', 'c', 'Roma')"));
    test::addGardenPlanting(db(), {.id = QStringLiteral("on-farm"),
                                   .varietyId = QStringLiteral("v"),
                                   .propertyId = QStringLiteral("farm")});
    test::addGardenPlanting(db(), {.id = QStringLiteral("nowhere"), .varietyId = QStringLiteral("v")});
    test::addGardenPlanting(db(), {.id = QStringLiteral("at-home"),
                                   .varietyId = QStringLiteral("v"),
                                   .propertyId = QStringLiteral("home")});
    test::addHive(db(), QStringLiteral("hive"), QStringLiteral("Hive"), QStringLiteral("farm"));
    RuleEngine engine = startedEngine();
    struct Case {
        std::optional<EntityType> type;
        std::optional<QString> id;
        std::optional<QString> property;
    };
    const std::vector<Case> cases{
        {EntityType::planting, QStringLiteral("on-farm"), QStringLiteral("farm")},
        {EntityType::planting, QStringLiteral("nowhere"), QStringLiteral("home")},
        {EntityType::planting, QStringLiteral("missing"), QStringLiteral("home")},
        {EntityType::planting, QStringLiteral("at-home"), QStringLiteral("home")},
        {EntityType::hive, QStringLiteral("hive"), QStringLiteral("farm")},
        {EntityType::property, QStringLiteral("farm"), QStringLiteral("farm")},
        {EntityType::property, QStringLiteral("gone"), QStringLiteral("home")},
        {EntityType::bird, QStringLiteral("b"), QStringLiteral("home")},
        {EntityType::hive, std::nullopt, QStringLiteral("home")},
    };
    for (const Case& c : cases)
        EXPECT_EQ(RuleEngineTestAccess::reminderPropertyFor(engine, c.type, c.id), c.property)
            << c.id.value_or(QStringLiteral("-")).toStdString();
    // The same once the run has read its active plantings, as the watering and feeding ones do.
    RuleEngine feeding = startedEngine();
    RuleEngineTestAccess::loadActivePlantings(feeding);
    for (const Case& c : cases)
        EXPECT_EQ(RuleEngineTestAccess::reminderPropertyFor(feeding, c.type, c.id), c.property)
            << c.id.value_or(QStringLiteral("-")).toStdString() << " after the active plantings";
}

// One run reads each table's places once: every row still answers with its own place, rows of
// one id in two tables each with theirs.
TEST_F(ReminderCreation, OneRunFilesEachTargetUnderItsOwnPlaceAcrossPlacesAndTables) {
    test::addProperty(db(), QStringLiteral("barn"), 10);
    test::addFlock(db(), QStringLiteral("x"), QStringLiteral("Layers"), QStringLiteral("farm"));
    test::addFlock(db(), QStringLiteral("y"), QStringLiteral("Broilers"), QStringLiteral("barn"));
    test::addFlock(db(), QStringLiteral("z"), QStringLiteral("Ducks"), std::nullopt);
    test::addHive(db(), QStringLiteral("x"), QStringLiteral("Hive"), QStringLiteral("barn"));
    test::addAnimal(db(), {.id = "x", .propertyId = QStringLiteral("farm")});
    test::addAnimal(db(), {.id = "y", .propertyId = QStringLiteral("barn")});
    RuleEngine engine = startedEngine();
    const struct {
        EntityType type;
        const char* id;
        const char* property;
    } cases[] = {
        {EntityType::flock, "x", "farm"},     {EntityType::hive, "x", "barn"},
        {EntityType::livestock, "x", "farm"}, {EntityType::flock, "y", "barn"},
        {EntityType::flock, "z", "home"},     {EntityType::livestock, "y", "barn"},
        {EntityType::flock, "gone", "home"},  {EntityType::property, "barn", "barn"},
        {EntityType::property, "x", "home"},  {EntityType::flock, "x", "farm"},
    };
    for (const auto& c : cases)
        EXPECT_EQ(RuleEngineTestAccess::reminderPropertyFor(engine, c.type, QString::fromLatin1(c.id)),
                  QString::fromLatin1(c.property))
            << enumName(c.type).toStdString() << " " << c.id;
}

TEST(ReminderKeys, MutesSilenceTheirFamily) {
    const QString uuid = QStringLiteral("0f8fad5b-d9cb-469f-a165-70867728950e");
    struct Case {
        QString key;
        QString family;
    };
    const std::vector<Case> cases{
        {QStringLiteral("rainfed-2026-W23"), QStringLiteral("rainfed")},
        {QStringLiteral("cold-front-bundle-2026-11-03"), QStringLiteral("cold-front-bundle")},
        {QStringLiteral("succession-") + uuid + QStringLiteral("-p1"), QStringLiteral("succession-") + uuid},
        {QStringLiteral("succession-") + uuid.toUpper() + QStringLiteral("-p1"),
         QStringLiteral("succession-") + uuid.toUpper() + QStringLiteral("-p1")},
        {QStringLiteral("succession-crop-1-p1"), QStringLiteral("succession-crop-1-p1")},
        {QStringLiteral("irrigation-tweak-") + uuid + QStringLiteral("-2026-W22"),
         QStringLiteral("irrigation-tweak-") + uuid},
        {QStringLiteral("irrigation-resume:zone-1"), QStringLiteral("irrigation-resume")},
        {QStringLiteral("lifecycle-r1-2026"), QStringLiteral("lifecycle-r1-2026")},
    };
    for (const Case& c : cases)
        EXPECT_EQ(mutedSuppressionKey(c.key), c.family) << c.key.toStdString();
}

} // namespace
} // namespace vd
