#include "features/settings/reminders_settings_screen.h"

#include "data/helpers/cache_store.h"
#include "data/tables/rule_templates_table.h"
#include "shared/settings_rows.h"
#include "shared/toggle_switch.h"
#include "support/fake_plugins.h"
#include "support/fresh_notification_service.h"
#include "support/place_screen_fixture.h"

#include <QLabel>
#include <QPushButton>
#include <QStackedWidget>

namespace vd {
namespace {

class RemindersSettingsScreenTest : public test::PlaceScreenTest {
protected:
    void SetUp() override {
        PlaceScreenTest::SetUp();
        m_registry.add<NotificationsPlugin>(m_notifications);
        showRoot(new Page(QStringLiteral("Home")));
    }
    void addRule(const char* id, const char* name, bool enabled) {
        db().execute(
            QStringLiteral("INSERT INTO rule_templates (id, name, kind, applies_to, trigger_definition_json, "
                           "is_enabled) VALUES (?, ?, 'interval', 'planting', '{}', ?)"),
            {QString::fromLatin1(id), QString::fromLatin1(name), std::int64_t(enabled ? 1 : 0)});
    }
    RemindersSettingsScreen* open() {
        auto* page = new RemindersSettingsScreen(m_container.get());
        m_navigator->push(page);
        return page;
    }
    static SettingsSwitchRow* switchRow(QWidget* page, const char* name) {
        return find<SettingsSwitchRow>(page, name);
    }

    std::shared_ptr<test::FakeNotifications> m_notifications = std::make_shared<test::FakeNotifications>();
    test::FreshNotificationService m_service;
};

TEST_F(RemindersSettingsScreenTest, WithoutRulesOnlyTheLineShows) {
    auto* page = open();
    auto* none = find<QLabel>(page, "noRules");
    ASSERT_TRUE(waitFor([&] { return none->isVisible(); }));
    EXPECT_FALSE(find<QWidget>(page, "sendTestNotification")->isVisible());
}

TEST_F(RemindersSettingsScreenTest, StoredValuesShowByTheOneRuleAndAChangeIsStoredAsAnObject) {
    addRule("water", "Water", true);
    CacheStore(db()).write(CacheStore::kIrrigationResumeEnabled,
                           nlohmann::ordered_json({{"enabled", false}}));
    CacheStore(db()).write(CacheStore::kBreedingIncubationRemindersEnabled, 7);
    auto* page = open();
    ASSERT_TRUE(waitFor([&] { return !switchRow(page, "irrigationResumeSwitchRow")->isChecked(); }));
    EXPECT_TRUE(switchRow(page, "diseaseRecurrenceSwitchRow")->isChecked()) << "never written: on";
    EXPECT_TRUE(switchRow(page, "breedingIncubationSwitchRow")->isChecked()) << "a number: on";
    find<ToggleSwitch>(page, "diseaseRecurrenceSwitchRowSwitch")->click();
    ASSERT_TRUE(waitFor([&] { return !CacheStore(db()).isSwitchOn(CacheStore::kDiseaseRecurrenceEnabled); }));
    EXPECT_EQ(CacheStore(db()).read(CacheStore::kDiseaseRecurrenceEnabled)->value,
              nlohmann::ordered_json({{"enabled", false}}));
}

TEST_F(RemindersSettingsScreenTest, ARuleSwitchSetsItsTemplate) {
    addRule("water", "Water", true);
    addRule("feed", "Feed", false);
    auto* page = open();
    ASSERT_TRUE(
        waitFor([&] { return page->findChild<SettingsSwitchRow*>(QStringLiteral("rule_feed")) != nullptr; }));
    EXPECT_TRUE(switchRow(page, "rule_water")->isChecked());
    EXPECT_FALSE(switchRow(page, "rule_feed")->isChecked());
    find<ToggleSwitch>(page, "rule_waterSwitch")->click();
    ASSERT_TRUE(waitFor([&] { return !db().ruleTemplates().findById(QStringLiteral("water"))->isEnabled; }));
    EXPECT_FALSE(db().ruleTemplates().findById(QStringLiteral("feed"))->isEnabled);
}

TEST_F(RemindersSettingsScreenTest, TheTestNotificationSaysWhenNothingCouldShowIt) {
    addRule("water", "Water", true);
    auto* page = open();
    ASSERT_TRUE(waitFor([&] { return find<QWidget>(page, "sendTestNotification")->isVisible(); }));
    click(page, "sendTestNotification");
    ASSERT_TRUE(waitFor([&] { return !snackText().isEmpty(); }));
    EXPECT_EQ(snackText(), RemindersSettingsScreen::testSentText());
    ASSERT_EQ(m_notifications->shown.size(), 1u);
    EXPECT_EQ(m_notifications->shown[0].title, QStringLiteral("Verdamira test"));
    EXPECT_FALSE(m_notifications->shown[0].body.contains(QStringLiteral("Android")));
    m_notifications->showSucceeds = false;
    m_messenger->removeCurrent();
    click(page, "sendTestNotification");
    ASSERT_TRUE(waitFor([&] { return !snackText().isEmpty(); }));
    EXPECT_EQ(snackText(), RemindersSettingsScreen::testSilentText());
}

} // namespace
} // namespace vd
