#pragma once

// A rule-engine run on a real database with a fixed clock, a profile and one place "home".
#include "data/repositories/active_property_repository.h"
#include "data/services/reminders/rule_engine.h"
#include "platform/clock.h"
#include "support/fake_plugins.h"
#include "support/fresh_notification_service.h"
#include "support/garden_rows.h"
#include "support/reminder_rows.h"
#include "support/temp_database.h"

#include <gtest/gtest.h>
#include <memory>

namespace vd::test {

class RuleEngineFixture : public ::testing::Test {
protected:
    void SetUp() override { setUpGarden({}); }
    // The profile and place; call again from a test's SetUp for other profile values.
    void setUpGarden(const ProfileSpec& profile) {
        db().execute(QStringLiteral("DELETE FROM user_profile"));
        addGardenProfile(db(), profile);
        if (!db().properties().findById(QStringLiteral("home")))
            addProperty(db(), QStringLiteral("home"), 100, profile.latitude, profile.longitude);
        ActivePropertyRepository(db()).store(QStringLiteral("home"));
    }
    GardenDatabase& db() { return temp.db(); }
    // Moves the clock (the old ScopedClock must go first: its end restores the system clock).
    void at(const QDateTime& now) {
        clock.reset();
        clock = std::make_unique<ScopedClock>(now);
    }
    RuleEngineReport run(std::vector<DailyForecast> forecast = {},
                         std::optional<CurrentWeather> current = std::nullopt) {
        RuleEngine engine(db(), *service, std::move(current), std::move(forecast));
        return engine.evaluate();
    }
    // Open and closed reminders in the order written.
    std::vector<Reminder> allReminders() { return db().reminders().select({}, {}, QStringLiteral("rowid")); }
    std::vector<Reminder> openReminders() {
        return db().reminders().select(QStringLiteral("\"status\" IN ('pending', 'fired', 'snoozed')"), {},
                                       QStringLiteral("rowid"));
    }

    FakePlatform platform;
    FreshNotificationService service;
    TempDatabase temp;
    std::unique_ptr<ScopedClock> clock =
        std::make_unique<ScopedClock>(QDateTime(QDate(2026, 6, 15), QTime(10, 0)));
};

} // namespace vd::test
