/*
 * Builds a card of four category rows and keeps their summaries in step with which API keys are
 * stored. The constructor subscribes to the key presence provider; its answers reach showPresence,
 * which either shows an error with the rows disabled or keeps the presence and hands over to
 * showSummaries. The profile arrives separately through setProfile, before or after the presence.
 * A click opens the category's page, and that page's destruction invalidates the provider so that
 * the presence is read again.
 */
#include "features/settings/keys/connected_services_section.h"
#include "l10n/app_localizations.h"

#include "data/helpers/friendly_error.h"
#include "features/home/home_tab_pages.h"
#include "features/settings/keys/key_category_screen.h"
#include "features/settings/keys/weather_category_screen.h"
#include "features/settings/settings_providers.h"
#include "platform/secret_store.h"
#include "shared/navigator.h"
#include "shared/plain_text_label.h"
#include "shared/progress_ring.h"
#include "shared/settings_rows.h"
#include "shared/theme.h"
#include "shared/ui_metrics.h"

#include <QLabel>
#include <QVBoxLayout>

#include <vector>

namespace vd {

namespace {
struct CategoryRow {
    QString title;
    const char* name;
    const char* icon;
};
// The position is the row's identity: showSummaries pairs its texts by index and openCategory
// switches on it, so a reordering here has to be made in both.
std::vector<CategoryRow> serviceCategories() {
    const auto& t = AppLocalizations::ofOrTemplate();
    return {
        {t.settingsWeatherStation(), "weatherKeysRow", "thermostat"},
        {t.settingsAiAssistant(), "aiKeysRow", "smart_toy"},
        {t.settingsPlantId(), "plantIdKeysRow", "photo_camera"},
        {t.settingsPlantInfo(), "plantInfoKeysRow", "local_florist"},
    };
}

bool keyringMissing(std::exception_ptr error) {
    return failureOf(error).detail == FailureDetail::keyringMissing;
}
} // namespace

QString ConnectedServicesSection::noKeyringText() {
    const auto& t = AppLocalizations::ofOrTemplate();
    return t.settingsNoSystemKeyringAvailable();
}

ConnectedServicesSection::ConnectedServicesSection(ProviderContainer* container, QWidget* parent)
    : QWidget(parent)
    , m_container(container ? container : ProviderContainer::current()) {
    setObjectName(QStringLiteral("connectedServices"));
    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setSpacing(0);
    m_loading = new ProgressRing(this, 28, 3);
    m_loading->setObjectName(QStringLiteral("keysLoading"));
    layout->addWidget(m_loading, 0, Qt::AlignHCenter);
    m_message = plainTextLabel(QString(), TypeRole::bodyMedium, activeColorScheme().error, this,
                               QStringLiteral("keysMessage"));
    m_message->setContentsMargins(spacing::l, spacing::m, spacing::l, spacing::m);
    m_message->hide();
    layout->addWidget(m_message);
    const std::vector<CategoryRow> categories = serviceCategories();
    for (int i = 0; i < int(categories.size()); ++i) {
        const CategoryRow& c = categories[i];
        if (i > 0)
            layout->addWidget(settingsDivider(this));
        auto* row = new SettingsRow(c.title, {}, SettingsRow::Trailing::next, this,
                                    QString::fromLatin1(c.name), QString::fromLatin1(c.icon));
        connect(row, &QAbstractButton::clicked, this, [this, i] { openCategory(i); });
        // Stays disabled until a presence arrives; showSummaries enables it.
        row->setEnabled(false);
        layout->addWidget(row);
        m_rows.push_back(row);
    }
    // The subscription comes last because showPresence touches the spinner, the message and the
    // rows, which must exist by then.
    if (m_container)
        m_subscriptions.push_back(m_container->listen(
            apiKeyPresenceProvider, [this](const AsyncValue<KeyPresence>& v) { showPresence(v); }, true));
}

ConnectedServicesSection::~ConnectedServicesSection() = default;

void ConnectedServicesSection::setProfile(const UserProfileData& profile) {
    // Before the first presence this only records the flag, as showSummaries returns early; the
    // flag is used once the presence comes.
    m_unitedStates = inUnitedStates(profile.latitude, profile.longitude);
    showSummaries();
}

void ConnectedServicesSection::showPresence(const AsyncValue<KeyPresence>& presence) {
    const auto& t = AppLocalizations::ofOrTemplate();
    // A reload that still carries its earlier value does not count as loading, so the spinner
    // stays hidden and the old summaries remain readable meanwhile.
    const bool loading = presence.isLoading() && !presence.hasValue();
    m_loading->setVisible(loading);
    // An error carried along during a reload is passed over here; it is shown if the reload ends
    // with one.
    if (presence.hasError() && !presence.isLoading()) {
        // Forgetting the presence keeps a later setProfile from enabling the rows again and makes
        // openCategory do nothing.
        m_presence.reset();
        if (keyringMissing(presence.errorPtr()))
            m_message->setText(noKeyringText());
        else
            m_message->setText(t.settingsKeyringNoAnswerBecause(friendlyError(presence.errorPtr())));
        m_message->show();
        for (SettingsRow* row : m_rows) {
            row->setEnabled(false);
            row->setSubtitle(QString());
        }
        return;
    }
    m_message->hide();
    // Without a value, as during the first load, m_presence stays empty and showSummaries leaves
    // the rows disabled.
    if (presence.hasValue())
        m_presence = *presence.valueOrNull();
    showSummaries();
}

void ConnectedServicesSection::showSummaries() {
    if (!m_presence)
        return;
    const KeyPresence& p = *m_presence;
    // In the order of serviceCategories; the loop below indexes this by row, so it needs an entry
    // for each row.
    const QString summaries[] = {weatherKeysSummary(p), aiKeysSummary(p), plantIdKeysSummary(p),
                                 plantInfoKeysSummary(p, m_unitedStates)};
    for (size_t i = 0; i < m_rows.size(); ++i) {
        m_rows[i]->setEnabled(true);
        m_rows[i]->setSubtitle(summaries[i]);
    }
}

void ConnectedServicesSection::openCategory(int row) {
    if (!m_presence)
        return;
    Page* page = nullptr;
    switch (row) {
    case 0:
        page = new WeatherCategoryScreen(*m_presence, m_container);
        break;
    case 1:
        page =
            new KeyCategoryScreen(KeyCategoryScreen::Category::ai, *m_presence, m_unitedStates, m_container);
        break;
    case 2:
        page = new KeyCategoryScreen(KeyCategoryScreen::Category::plantId, *m_presence, m_unitedStates,
                                     m_container);
        break;
    default:
        page = new KeyCategoryScreen(KeyCategoryScreen::Category::plantInfo, *m_presence, m_unitedStates,
                                     m_container);
        break;
    }
    // Back on the hub the summaries are read again.
    QPointer<ProviderContainer> container = m_container;
    // With the section as context the connection ends if the section goes first; the QPointer
    // covers a container destroyed before the page.
    connect(page, &QObject::destroyed, this, [container] {
        if (container)
            container->invalidate(apiKeyPresenceProvider);
    });
    HomeTabPages::pushFrom(this, page);
}

} // namespace vd
