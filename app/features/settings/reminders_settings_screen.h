#pragma once

#include "data/services/reminders/public/reminder_switch_state.h"
#include "shared/page.h"
#include "shared/providers/providers.h"

#include <QPointer>
#include <memory>
#include <vector>

class QLabel;
class QStackedWidget;
class QVBoxLayout;

namespace vd {

class SettingsSwitchRow;

// Everything the reminders screen shows; follows the rule templates and the key-value cache.
extern const StreamProvider<ReminderSwitchState> reminderSwitchesProvider;

// Switches each reminder source off and on: the three services outside the rule engine and every
// rule template, and sends a test notification.
class RemindersSettingsScreen : public Page {
    Q_OBJECT
public:
    explicit RemindersSettingsScreen(ProviderContainer* container = nullptr, QWidget* parent = nullptr);
    ~RemindersSettingsScreen() override;

    static QString testSentText();
    static QString testSilentText();

private:
    void showState(const AsyncValue<ReminderSwitchState>& state);
    void showTemplates(const std::vector<RuleTemplateSwitch>& templates);
    void writeService(const QString& key, bool on);
    void writeTemplate(const QString& id, bool on);
    void afterWrite(const SwitchWrite& write);
    void sendTest();

    QPointer<ProviderContainer> m_container;
    std::vector<std::unique_ptr<ProviderSubscription>> m_subscriptions;
    QStackedWidget* m_stack;
    QLabel* m_failure;
    std::vector<SettingsSwitchRow*> m_services;
    QVBoxLayout* m_templateRows;
    std::vector<std::pair<QString, SettingsSwitchRow*>> m_templates;
    std::vector<RuleTemplateSwitch> m_shown;
};

} // namespace vd
