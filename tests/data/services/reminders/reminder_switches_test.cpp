#include "data/services/reminders/reminder_switches.h"

#include "data/db/garden_database.h"
#include "data/helpers/cache_store.h"
#include "data/tables/rule_templates_table.h"
#include "support/change_recorder.h"
#include "support/reminder_rows.h"
#include "support/temp_database.h"

#include <gtest/gtest.h>

namespace vd {
namespace {

class ReminderSwitchesTest : public ::testing::Test {
protected:
    void SetUp() override {
        db().execute(QStringLiteral(
            "INSERT INTO rule_templates (id, name, description, kind, applies_to, trigger_definition_json, "
            "lead_time_days, updated_at) VALUES ('water', 'Water', 'Weekly watering', 'interval', "
            "'planting', "
            "'{\"days\":7}', 2, 1000)"));
    }
    GardenDatabase& db() { return m_db.db(); }
    test::TempDatabase m_db;
};

TEST_F(ReminderSwitchesTest, StoredSwitchValuesReadByOneRule) {
    const QString key = CacheStore::kDiseaseRecurrenceEnabled;
    const struct {
        const char* stored; // nullptr: never written
        bool on;
    } cases[] = {{nullptr, true},
                 {"true", true},
                 {"false", false},
                 {R"({"enabled":false})", false},
                 {"7", true},
                 {"{}", true},
                 {R"({"enabled":"no"})", true}};
    for (const auto& c : cases) {
        db().execute(QStringLiteral("DELETE FROM kv_cache"));
        if (c.stored)
            CacheStore(db()).write(key, nlohmann::ordered_json::parse(c.stored));
        EXPECT_EQ(ReminderSwitches(db()).read().services.at(0), c.on) << (c.stored ? c.stored : "none");
    }
}

TEST_F(ReminderSwitchesTest, AServiceSwitchIsStoredInTheObjectForm) {
    ASSERT_TRUE(ReminderSwitches(db()).setServiceSwitch(CacheStore::kIrrigationResumeEnabled, false).saved);
    EXPECT_EQ(CacheStore(db()).read(CacheStore::kIrrigationResumeEnabled)->value,
              nlohmann::ordered_json({{"enabled", false}}));
    EXPECT_EQ(ReminderSwitches(db()).read().services, (std::vector<bool>{true, false, true}));
}

TEST_F(ReminderSwitchesTest, ATemplateSwitchChangesOnlyItsFlagAndTime) {
    const RuleTemplate before = *db().ruleTemplates().findById(QStringLiteral("water"));
    ASSERT_TRUE(ReminderSwitches(db()).setTemplateEnabled(QStringLiteral("water"), false).saved);
    RuleTemplate after = *db().ruleTemplates().findById(QStringLiteral("water"));
    EXPECT_FALSE(after.isEnabled);
    EXPECT_GT(after.updatedAt, before.updatedAt);
    after.isEnabled = before.isEnabled;
    after.updatedAt = before.updatedAt;
    EXPECT_EQ(after, before);
    const auto state = ReminderSwitches(db()).read();
    ASSERT_EQ(state.templates.size(), 1u);
    EXPECT_EQ(state.templates[0].description, QStringLiteral("Weekly watering"));
}

TEST_F(ReminderSwitchesTest, AFailedWriteSaysWhatFailedAndChangesNothing) {
    db().execute(QStringLiteral("PRAGMA query_only = ON"));
    test::ChangeRecorder changes(db());
    const SwitchWrite w = ReminderSwitches(db()).setTemplateEnabled(QStringLiteral("water"), false);
    EXPECT_FALSE(w.saved);
    EXPECT_FALSE(w.failure.isEmpty());
    EXPECT_FALSE(ReminderSwitches(db()).setServiceSwitch(CacheStore::kDiseaseRecurrenceEnabled, false).saved);
    db().execute(QStringLiteral("PRAGMA query_only = OFF"));
    EXPECT_TRUE(changes.take().isEmpty());
    EXPECT_TRUE(db().ruleTemplates().findById(QStringLiteral("water"))->isEnabled);
}

TEST_F(ReminderSwitchesTest, SwitchingATemplateOffKeepsItsPendingReminders) {
    test::addReminder(db(), {.id = QStringLiteral("r1"), .ruleTemplateId = QStringLiteral("water")});
    ASSERT_TRUE(ReminderSwitches(db()).setTemplateEnabled(QStringLiteral("water"), false).saved);
    const auto kept = test::reminder(db(), QStringLiteral("r1"));
    ASSERT_TRUE(kept);
    EXPECT_EQ(kept->status, ReminderStatus::pending);
}

} // namespace
} // namespace vd
