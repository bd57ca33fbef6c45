#include "data/services/tasks/public/reminder_action_kind.h"
#include "data/services/tasks/reminder_action_routing.h"

#include "data/tables/care_templates_table.h"
#include "data/tables/lifecycle_rules_table.h"
#include "data/tables/reminders_table.h"
#include "support/garden_rows.h"
#include "support/reminder_rows.h"
#include "support/temp_database.h"

#include <gtest/gtest.h>

namespace vd {
namespace {

struct KeyCase {
    const char* notes; // nullptr: no notes
    std::optional<const char*> key;
    std::optional<ReminderActionKind> kind;
};

const KeyCase kKeyCases[] = {
    {nullptr, std::nullopt, std::nullopt},
    {"", std::nullopt, std::nullopt},
    {"[user]", std::nullopt, std::nullopt},
    {"[compost-turn-b1]", "compost-turn-b1", ReminderActionKind::compostTurn},
    {"  \n[compost-turn-b1]\t \n", "compost-turn-b1", ReminderActionKind::compostTurn},
    {"[compost-turn-b1] later", std::nullopt, std::nullopt},
    {"note [compost-turn-b1]", std::nullopt, std::nullopt},
    {"[compost-moisture-b1]", "compost-moisture-b1", ReminderActionKind::compostWater},
    {"[compost-temp-b1]", "compost-temp-b1", ReminderActionKind::compostTemp},
    {"[compost-other-b1]", "compost-other-b1", std::nullopt},
    {"[succession-c1-p1]", "succession-c1-p1", ReminderActionKind::succession},
    {"[fertigation-s1-2026-05-01]", "fertigation-s1-2026-05-01", ReminderActionKind::fertigationRefill},
    {"[rainfed-2026-W20]", "rainfed-2026-W20", ReminderActionKind::watering},
    {"[croprotation-z1-2026]", "croprotation-z1-2026", ReminderActionKind::rotationPlan},
    {"[plotcapacity-z1]", "plotcapacity-z1", ReminderActionKind::plotCapacity},
    {"[Succession-c1]", "Succession-c1", std::nullopt}, // prefixes are case-sensitive
    {"[]", std::nullopt, std::nullopt},
    {"[a]b]", std::nullopt, std::nullopt},
    {"[[rainfed-x]", "[rainfed-x", std::nullopt},
    {"[rainfed-%_ ünï]", "rainfed-%_ ünï", ReminderActionKind::watering},
    // The bare keys of the hydroponic and mushroom services carry no brackets.
    {"hydro-res-check-s1", std::nullopt, std::nullopt},
    {"mushroom-mist-b2", std::nullopt, std::nullopt},
    {"[interval-bundle-hive-2026-W20]", "interval-bundle-hive-2026-W20", std::nullopt},
};

TEST(ReminderActionKind, KeyAndKindOfNotes) {
    for (const auto& c : kKeyCases) {
        SCOPED_TRACE(c.notes ? c.notes : "<none>");
        Reminder r;
        if (c.notes)
            r.notes = QString::fromUtf8(c.notes);
        const auto key = reminderDedupeKey(r);
        EXPECT_EQ(key, c.key ? std::optional<QString>(QString::fromUtf8(*c.key)) : std::nullopt);
        EXPECT_EQ(reminderActionKind(r), c.kind);
    }
}

class ReminderRoutes : public ::testing::Test {
protected:
    void SetUp() override {
        temp.db().careTemplates().insert(
            CareTemplatesCompanion{.id = QStringLiteral("t"), .name = QStringLiteral("T")});
        addRule(QStringLiteral("feed"), LifecycleAction::fertilize);
        addRule(QStringLiteral("sow"), LifecycleAction::sowIndoor);
    }
    void addRule(const QString& id, LifecycleAction action) {
        temp.db().lifecycleRules().insert(LifecycleRulesCompanion{.id = id,
                                                                  .careTemplateId = QStringLiteral("t"),
                                                                  .action = action,
                                                                  .reference = LifecycleReference::lastFrost,
                                                                  .offsetMinDays = 0,
                                                                  .offsetMaxDays = 7,
                                                                  .label = QStringLiteral("Step")});
    }
    test::TempDatabase temp;
};

TEST_F(ReminderRoutes, FertiliseKeys) {
    struct Case {
        const char* key;
        bool fertilize;
    } cases[] = {
        {"cat-fert-c1-2026-W20", true},
        {"midseason-p1", true},
        {"feedstage-p1-flowering", true},
        {"lifecycle-feed-2026", true},
        {"lifecycle-feed-2026@p1", true},        // the engine's per-planting form
        {"lifecycle-feed-2026-spring@p1", true}, // and its spring window
        {"lifecycle-feed-2026-summer", false},   // any other word after the year
        {"lifecycle-sow-2026", false},           // the rule does not feed
        {"lifecycle-gone-2026", false},          // the rule was deleted
        {"lifecycle-feed-26", false},
        {"", false},
        {"rainfed-2026-W20", false},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.key);
        EXPECT_EQ(isFertilizeReminder(temp.db(), QString::fromLatin1(c.key)), c.fertilize);
    }
}

TEST_F(ReminderRoutes, WhatLeadsToAnAction) {
    struct Case {
        const char* notes;
        std::optional<EntityType> type;
        std::optional<const char*> target;
        bool routes;
    } cases[] = {
        {"[user]", std::nullopt, std::nullopt, false},
        {"[compost-turn-b1]", EntityType::zone, "b1", true},
        {"[interval-bundle-flock-2026-W20]", EntityType::flock, std::nullopt, true},
        {"[lifecycle-feed-2026]", EntityType::planting, "p1", true},
        {"[interval-h1-2026-W20]", EntityType::hive, "h1", true},
        {"[interval-f1-2026-W20]", EntityType::flock, "f1", true},
        {"[treatment-a1]", EntityType::livestock, "a1", true},
        {"[interval-h1-2026-W20]", EntityType::hive, std::nullopt, false},
        {"[frost-2026-05-01]", EntityType::property, "home", false},
        {"[weather-p1]", EntityType::planting, "p1", false},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.notes);
        Reminder r;
        r.notes = QString::fromLatin1(c.notes);
        r.targetType = c.type;
        if (c.target)
            r.targetId = QString::fromLatin1(*c.target);
        EXPECT_EQ(reminderRoutesToAction(temp.db(), r), c.routes);
    }
}

} // namespace
} // namespace vd
