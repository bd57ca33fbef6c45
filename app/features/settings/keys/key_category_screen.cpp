/*
 * Shows one category of keys as a card of rows and opens the matching dialog when a row is
 * clicked. fieldsOf decides which keys the category has, and the constructor turns each into a row
 * remembered with its provider. showPresence then sets the lock icon and subtitle of those rows,
 * first from the presence handed in and later from the provider's values. After a dialog, edit
 * invalidates the provider, and the new answer comes back through the same subscription.
 */
#include "features/settings/keys/key_category_screen.h"
#include "l10n/app_localizations.h"

#include "features/settings/settings_providers.h"
#include "shared/navigator.h"
#include "shared/plain_text_label.h"
#include "shared/scrolling_column.h"
#include "shared/settings_rows.h"
#include "shared/theme.h"
#include "shared/ui_metrics.h"

#include <QLabel>
#include <QScrollArea>
#include <QVBoxLayout>

namespace vd {

namespace {
// plantInfo leaves the switch and takes the return at the end, which also gives the function a
// result on every path; titleOf and fieldsOf are built the same way.
QString introOf(KeyCategoryScreen::Category category) {
    const auto& t = AppLocalizations::ofOrTemplate();
    switch (category) {
    case KeyCategoryScreen::Category::ai:
        return t.settingsPowersAskChatButton();
    case KeyCategoryScreen::Category::plantId:
        return t.settingsUsedIdentifyPhotoButton();
    case KeyCategoryScreen::Category::plantInfo:
        break;
    }
    return t.settingsUsedFillPlantCare();
}

// The row has its own text for the iNaturalist user name, while the dialog opened from it is still
// headed with field.title.
QString rowTitleOf(const KeyField& field) {
    const auto& t = AppLocalizations::ofOrTemplate();
    switch (field.provider) {
    case ApiProvider::inaturalistUsername:
        return t.settingsInaturalistUsername();
    default:
        return field.title;
    }
}
} // namespace

QString KeyCategoryScreen::titleOf(Category category) {
    const auto& t = AppLocalizations::ofOrTemplate();
    switch (category) {
    case Category::ai:
        return t.settingsAiAssistant();
    case Category::plantId:
        return t.settingsPlantId();
    case Category::plantInfo:
        break;
    }
    return t.settingsPlantInfo();
}

// Each entry gives the provider, the dialog's title, its description and the label of the input. A
// fifth value of false shows the input as plain text; it is used for the user name, and the other
// entries keep the default of hidden.
std::vector<KeyField> KeyCategoryScreen::fieldsOf(Category category, bool unitedStates) {
    const auto& t = AppLocalizations::ofOrTemplate();
    const QString apiKey = t.settingsApiKey();
    switch (category) {
    case Category::ai:
        return {
            {ApiProvider::groq, t.settingsGroq(), t.settingsFastLowCostAi(), apiKey},
            {ApiProvider::openai, QStringLiteral("OpenAI"), t.settingsPowersGardenAssistantOpenai(), apiKey},
        };
    case Category::plantId:
        return {
            {ApiProvider::plantnet, QStringLiteral("Pl@ntNet"), t.settingsPhotoBasedPlantIdentification(),
             apiKey},
            {ApiProvider::inaturalistUsername, t.settingsInaturalistSeekUsername(),
             t.settingsInaturalistSeekUsernameNot(), t.settingsUsername(), false},
        };
    case Category::plantInfo:
        break;
    }
    std::vector<KeyField> fields{
        {ApiProvider::trefle, t.settingsTrefle(), t.settingsPlantTaxonomyGlobalNative(), apiKey},
        {ApiProvider::perenual, t.settingsPerenual(), t.settingsPlantCareDatabaseK(), apiKey},
    };
    // plantInfoKeysSummary counts by the same rule, two keys or three with this one, so a key
    // added here has to be counted there too.
    if (unitedStates)
        fields.push_back(
            {ApiProvider::floraapi, QStringLiteral("FloraAPI"), t.settingsUsOnlyNativeVs(), apiKey});
    return fields;
}

KeyCategoryScreen::KeyCategoryScreen(Category category, KeyPresence presence, bool unitedStates,
                                     ProviderContainer* container, QWidget* parent)
    : Page(titleOf(category), parent)
    , m_container(container ? container : ProviderContainer::current()) {
    setObjectName(QStringLiteral("keyCategoryScreen"));
    const ColorScheme& s = activeColorScheme();
    QVBoxLayout* column = nullptr;
    auto* scroll = makeScrollingColumn(
        this, column, QMargins(spacing::l, spacing::l, spacing::l, spacing::xl), spacing::m, 760);
    QWidget* content = column->parentWidget();
    column->addWidget(plainTextLabel(introOf(category), TypeRole::bodySmall, s.onSurfaceVariant, content,
                                     QStringLiteral("keysIntro")));
    auto* card = new SettingsCard(content, QStringLiteral("keysCard"));
    for (const KeyField& field : fieldsOf(category, unitedStates)) {
        auto* row =
            new SettingsRow(rowTitleOf(field), {}, SettingsRow::Trailing::edit, card,
                            QStringLiteral("key_") + enumName(field.provider), QStringLiteral("lock_open"));
        // The field is captured by value, because the vector from fieldsOf is gone once the loop
        // ends.
        connect(row, &QAbstractButton::clicked, this, [this, field] { edit(field); });
        card->addRow(row, true);
        m_rows.emplace_back(field.provider, row);
    }
    column->addWidget(card);
    column->addStretch(1);
    setBody(scroll);
    // Filling the rows from the caller's presence first means they have an icon and a subtitle
    // before the provider delivers anything.
    showPresence(presence);
    if (m_container)
        m_subscriptions.push_back(m_container->listen(
            apiKeyPresenceProvider,
            [this](const AsyncValue<KeyPresence>& v) {
                // A state without a value, such as a load or an error with nothing earlier, leaves
                // the rows showing what they last showed.
                if (v.hasValue())
                    showPresence(*v.valueOrNull());
            },
            false));
}

KeyCategoryScreen::~KeyCategoryScreen() = default;

void KeyCategoryScreen::showPresence(const KeyPresence& presence) {
    const auto& t = AppLocalizations::ofOrTemplate();
    const ColorScheme& s = activeColorScheme();
    for (const auto& [provider, row] : m_rows) {
        const auto it = presence.find(provider);
        // A provider absent from the map counts as not set, the same as one stored with false.
        const bool set = it != presence.end() && it->second;
        row->setIcon(set ? QStringLiteral("lock") : QStringLiteral("lock_open"), set ? s.primary : s.outline);
        row->setSubtitle(set ? t.settingsSet() : t.settingsNotSetClickAdd());
    }
}

// The field is taken by value so that it lives in the coroutine's frame across the wait for the
// dialog.
QCoro::Task<> KeyCategoryScreen::edit(KeyField field) {
    QPointer<KeyCategoryScreen> self(this);
    auto dialog = editKey(this, m_container, field);
    co_await dialog;
    // The dialog's answer is not looked at: the presence is read again after a cancel or a failure
    // too. The screen may have been destroyed while the dialog was open, hence the check of self
    // first.
    if (self && self->m_container)
        self->m_container->invalidate(apiKeyPresenceProvider);
}

} // namespace vd
