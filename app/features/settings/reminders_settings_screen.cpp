/*
 * Shows the reminder switches on one of four stacked pages and writes each flip back through
 * RemindersApi. The constructor builds the pages once, then listens to reminderSwitchesProvider;
 * showState picks the page for each state and passes the rule templates on to showTemplates. A
 * flip goes to writeService or writeTemplate, and both report to afterWrite, which on failure
 * redraws the switches from the provider's state. Rows are matched to data by position, so the
 * order of keys, rows and values has to agree throughout.
 */
#include "features/settings/reminders_settings_screen.h"
#include "l10n/app_localizations.h"

#include "data/helpers/friendly_error.h"
#include "data/services/notifications/public/notifications_api.h"
#include "data/services/reminders/public/reminders_api.h"
#include "shared/answered.h"
#include "shared/icons.h"
#include "shared/navigator.h"
#include "shared/plain_text_label.h"
#include "shared/progress_ring.h"
#include "shared/providers/app_providers.h"
#include "shared/providers/face_provider.h"
#include "shared/scrolling_column.h"
#include "shared/settings_rows.h"
#include "shared/snack_bar.h"
#include "shared/style_role.h"
#include "shared/theme.h"
#include "shared/ui_metrics.h"

#include <QLabel>
#include <QPushButton>
#include <QScrollArea>
#include <QStackedWidget>
#include <QVBoxLayout>

namespace vd {

// The constructor listens to this provider, and afterWrite reads it again to undo a switch whose
// write failed.
const StreamProvider<ReminderSwitchState> reminderSwitchesProvider(
    QStringLiteral("reminderSwitchesProvider"),
    [](Ref& ref) { return ref.watch(faceProvider<RemindersApi>())->watchSwitches(); }, Lifetime::autoDispose);

namespace {

// The values are indexes into m_stack, so they have to follow the order of the addWidget calls in
// the constructor: progress ring 0, failure 1, no rules 2, switches 3.
enum Page_ { loading, failed, empty, loaded };

// The name becomes the object name of the row and is not shown to the user.
struct ServiceSwitch {
    QString title;
    QString subtitle;
    const char* name;
};
// In the order of ReminderSwitchState::serviceKeys().
std::vector<ServiceSwitch> serviceSwitches() {
    // The constructor indexes this list with the positions of serviceKeys(), so a new key needs
    // its entry here at the same position.
    const auto& t = AppLocalizations::ofOrTemplate();
    return {
        {t.settingsRecurringDiseaseReminders(), t.settingsHeadsUpWeeksBefore(), "diseaseRecurrenceSwitchRow"},
        {t.settingsResumeWateringReminder(), t.settingsNotifiesWhenRainPause(), "irrigationResumeSwitchRow"},
        {t.settingsBreedingIncubationReminders(), t.settingsDueDateLockdownHatch(),
         "breedingIncubationSwitchRow"},
    };
}

// Equal stretches above and below keep the child in the middle. The layout reparents the child to
// the holder, so the parent it was created with does not matter.
QWidget* centredInSettings(QWidget* child, QWidget* parent) {
    auto* holder = new QWidget(parent);
    auto* layout = new QVBoxLayout(holder);
    layout->addStretch(1);
    layout->addWidget(child, 0, Qt::AlignHCenter);
    layout->addStretch(1);
    return holder;
}

} // namespace

// Shown when the notification call answers true; testSilentText is its counterpart for false.
QString RemindersSettingsScreen::testSentText() {
    const auto& t = AppLocalizations::ofOrTemplate();
    return t.settingsSentCheckDesktopsNotifications();
}

QString RemindersSettingsScreen::testSilentText() {
    const auto& t = AppLocalizations::ofOrTemplate();
    return t.settingsNotSentNoDesktop();
}

// Creates the widgets for all four pages up front, so a later state change has little more to do
// than switch the index. With no container, neither given nor current, the screen stays on the
// progress ring, the first page added.
RemindersSettingsScreen::RemindersSettingsScreen(ProviderContainer* container, QWidget* parent)
    : Page(AppLocalizations::ofOrTemplate().settingsReminders(), parent)
    , m_container(container ? container : ProviderContainer::current()) {
    const auto& t = AppLocalizations::ofOrTemplate();
    setObjectName(QStringLiteral("remindersSettingsScreen"));
    const ColorScheme& s = activeColorScheme();
    m_stack = new QStackedWidget(this);
    m_stack->addWidget(centredInSettings(new ProgressRing(m_stack), m_stack));
    // Kept as a member because its text is filled in by showState once an error is known.
    m_failure =
        plainTextLabel(QString(), TypeRole::bodyMedium, s.error, m_stack, QStringLiteral("switchesFailure"));
    m_failure->setAlignment(Qt::AlignCenter);
    m_stack->addWidget(centredInSettings(m_failure, m_stack));
    m_stack->addWidget(
        centredInSettings(plainTextLabel(t.settingsNoReminderRulesLoaded(), TypeRole::bodyMedium,
                                         s.onSurfaceVariant, m_stack, QStringLiteral("noRules")),
                          m_stack));

    QVBoxLayout* column = nullptr;
    auto* scroll = makeScrollingColumn(
        m_stack, column, QMargins(spacing::l, spacing::l, spacing::l, spacing::xl), spacing::m, 760);
    QWidget* content = column->parentWidget();
    column->addWidget(plainTextLabel(t.settingsToggleOffAnyReminder(), TypeRole::bodySmall,
                                     s.onSurfaceVariant, content, QStringLiteral("switchesNote")));
    auto* test = new QPushButton(Icons::icon(QStringLiteral("notifications"), 18, s.primary),
                                 t.settingsSendTestNotification(), content);
    test->setObjectName(QStringLiteral("sendTestNotification"));
    setStyleRole(test, StyleRole::outlined);
    connect(test, &QPushButton::clicked, this, &RemindersSettingsScreen::sendTest);
    column->addWidget(test, 0, Qt::AlignLeading);
    auto* services = new SettingsCard(content, QStringLiteral("serviceSwitches"));
    // Both lists are walked with one index: the key at i goes into the write call, while the texts
    // at i label the row. m_services keeps that order, so showState can set the values by position
    // as well.
    const auto& keys = ReminderSwitchState::serviceKeys();
    const std::vector<ServiceSwitch> switches = serviceSwitches();
    for (size_t i = 0; i < keys.size(); ++i) {
        auto* row = new SettingsSwitchRow(switches[i].title, switches[i].subtitle, services,
                                          QString::fromLatin1(switches[i].name));
        // Until the stored value is read a switch shows on, as an unwritten switch reads.
        row->setChecked(true);
        // Copied for the lambda, which runs on a later click and must not depend on the loop's
        // variables.
        const QString key = keys[i];
        connect(row, &SettingsSwitchRow::toggled, this, [this, key](bool on) { writeService(key, on); });
        services->addRow(row, true);
        m_services.push_back(row);
    }
    column->addWidget(services);
    auto* rules = new SettingsCard(content, QStringLiteral("ruleSwitches"));
    // The card starts empty; showTemplates fills this layout when the templates arrive and refills
    // it when they change.
    m_templateRows = rules->rows();
    column->addWidget(rules);
    column->addStretch(1);
    m_stack->addWidget(scroll);
    setBody(m_stack);
    // Subscribing comes last because showState uses the stack, the failure label, the service rows
    // and the template layout, which have to exist by then.
    if (m_container)
        m_subscriptions.push_back(m_container->listen(
            reminderSwitchesProvider, [this](const AsyncValue<ReminderSwitchState>& v) { showState(v); },
            true));
}

RemindersSettingsScreen::~RemindersSettingsScreen() = default;

// A value wins over an error: if a state carries both, the switches stay on screen and the error
// is not shown. The error text appears when there is no value to show.
void RemindersSettingsScreen::showState(const AsyncValue<ReminderSwitchState>& state) {
    if (!state.hasValue()) {
        if (state.hasError()) {
            m_failure->setText(friendlyError(state.errorPtr()));
            m_stack->setCurrentIndex(failed);
        } else {
            m_stack->setCurrentIndex(loading);
        }
        return;
    }
    const ReminderSwitchState& value = *state.valueOrNull();
    // Without any rule template the notice replaces the whole page, the service switches and the
    // test button included.
    if (value.templates.empty()) {
        m_stack->setCurrentIndex(empty);
        return;
    }
    // Bounded by both lengths, so if fewer values than rows arrive, the remaining rows keep their
    // present position.
    for (size_t i = 0; i < m_services.size() && i < value.services.size(); ++i)
        m_services[i]->setChecked(value.services[i]);
    showTemplates(value.templates);
    m_stack->setCurrentIndex(loaded);
}

// Rebuilds the rows when their texts, ids or order differ and otherwise just moves the switches.
// Keeping the rows avoids destroying a switch the user is working with whenever a new state comes
// in.
void RemindersSettingsScreen::showTemplates(const std::vector<RuleTemplateSwitch>& templates) {
    // The size test has to come first, since std::equal takes its length from the first range and
    // would read past the end of a shorter m_shown. The enabled flag is left out on purpose: a
    // flipped switch is no reason to rebuild.
    const bool sameRows =
        templates.size() == m_shown.size() &&
        std::equal(templates.begin(), templates.end(), m_shown.begin(), [](const auto& a, const auto& b) {
            return a.id == b.id && a.name == b.name && a.description == b.description;
        });
    if (!sameRows) {
        // Deleting a row also removes its item from the layout, so the loop below is left with the
        // dividers. The vector is cleared at once because its pointers are dangling.
        for (auto& [id, row] : m_templates)
            delete row;
        m_templates.clear();
        while (QLayoutItem* item = m_templateRows->takeAt(0)) {
            delete item->widget();
            delete item;
        }
        QWidget* card = m_templateRows->parentWidget();
        for (const RuleTemplateSwitch& t : templates) {
            // The vector is empty just for the first row, so dividers fall between rows: three
            // templates give row, divider, row, divider, row.
            if (!m_templates.empty())
                m_templateRows->addWidget(settingsDivider(card));
            auto* row = new SettingsSwitchRow(t.name, t.description.value_or(QString()), card,
                                              QStringLiteral("rule_") + t.id);
            const QString id = t.id;
            connect(row, &SettingsSwitchRow::toggled, this, [this, id](bool on) { writeTemplate(id, on); });
            m_templateRows->addWidget(row);
            m_templates.emplace_back(t.id, row);
        }
    }
    // Valid by position in both cases: either the rows were just built from this list, or the
    // comparison found the same ids in the same order.
    for (size_t i = 0; i < templates.size(); ++i)
        m_templates[i].second->setChecked(templates[i].enabled);
    // Remembered for the next comparison, after the rows match it.
    m_shown = templates;
}

// A refused write and a failed call end the same way: the failure is turned into an unsaved
// SwitchWrite, so afterWrite has one shape to handle.
void RemindersSettingsScreen::writeService(const QString& key, bool on) {
    if (!m_container)
        return;
    whenAnswered(
        this, m_container->read(faceProvider<RemindersApi>())->setServiceSwitch(key, on),
        [this](const SwitchWrite& w) { afterWrite(w); },
        [this](const Failure& failure) {
            afterWrite({false, friendlyError(failure)});
        });
}

// Works as writeService does, but addresses a rule by its template id.
void RemindersSettingsScreen::writeTemplate(const QString& id, bool on) {
    if (!m_container)
        return;
    whenAnswered(
        this, m_container->read(faceProvider<RemindersApi>())->setTemplateEnabled(id, on),
        [this](const SwitchWrite& w) { afterWrite(w); },
        [this](const Failure& failure) {
            afterWrite({false, friendlyError(failure)});
        });
}

// After a saved write nothing is redrawn, as the switch already stands where the user put it.
void RemindersSettingsScreen::afterWrite(const SwitchWrite& write) {
    const auto& t = AppLocalizations::ofOrTemplate();
    if (write.saved)
        return;
    showSnackBarNow(SnackBarMessenger::root(), t.settingsChangeNotSavedBecause(write.failure));
    // The switch goes back to what is stored.
    if (m_container)
        showState(m_container->readAsync(reminderSwitchesProvider));
}

// The answer comes later, when the screen may be gone, so the callback checks the guarded pointer
// before it shows the message.
void RemindersSettingsScreen::sendTest() {
    const auto& t = AppLocalizations::ofOrTemplate();
    QPointer<RemindersSettingsScreen> self(this);
    if (!m_container)
        return;
    auto showing = m_container->read(faceProvider<NotificationsApi>())
                       ->showNow(t.settingsVerdamiraTest(), t.settingsIfCanSeeNotifications());
    whenAnswered(
        this, showing,
        [self](bool shown) {
            if (self)
                showSnackBarNow(SnackBarMessenger::root(), shown ? testSentText() : testSilentText());
        },
        [](const Failure&) {});
}

} // namespace vd
