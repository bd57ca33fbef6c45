#include "features/settings/keys/key_category_screen.h"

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
QString introOf(KeyCategoryScreen::Category category) {
    switch (category) {
    case KeyCategoryScreen::Category::ai:
        return QStringLiteral("Powers the \"Ask\" chat button. Groq is preferred when both keys are present. "
                              "Both offer free tiers.");
    case KeyCategoryScreen::Category::plantId:
        return QStringLiteral("Used by the \"Identify with photo\" button when adding a plant. The Seek app "
                              "(iNaturalist) works independently — no key needed.");
    case KeyCategoryScreen::Category::plantInfo:
        break;
    }
    return QStringLiteral("Used to fill in plant care details and native-plant flags for species not in the "
                          "built-in database.");
}

QString rowTitleOf(const KeyField& field) {
    switch (field.provider) {
    case ApiProvider::inaturalistUsername:
        return QStringLiteral("iNaturalist username");
    default:
        return field.title;
    }
}
} // namespace

QString KeyCategoryScreen::titleOf(Category category) {
    switch (category) {
    case Category::ai:
        return QStringLiteral("AI assistant");
    case Category::plantId:
        return QStringLiteral("Plant ID");
    case Category::plantInfo:
        break;
    }
    return QStringLiteral("Plant info");
}

std::vector<KeyField> KeyCategoryScreen::fieldsOf(Category category, bool unitedStates) {
    const QString apiKey = QStringLiteral("API Key");
    switch (category) {
    case Category::ai:
        return {
            {ApiProvider::groq, QStringLiteral("Groq"),
             QStringLiteral(
                 "Fast, low-cost AI that powers the garden assistant. Your questions and the records "
                 "they need go to this service, after the assistant shows you what."),
             apiKey},
            {ApiProvider::openai, QStringLiteral("OpenAI"),
             QStringLiteral("Powers the garden assistant with OpenAI models."), apiKey},
        };
    case Category::plantId:
        return {
            {ApiProvider::plantnet, QStringLiteral("Pl@ntNet"),
             QStringLiteral("Photo-based plant identification."), apiKey},
            {ApiProvider::inaturalistUsername, QStringLiteral("iNaturalist (Seek) — username"),
             QStringLiteral("Your iNaturalist or Seek username — not a password. Used to pull your public "
                            "observations of your plants into the app."),
             QStringLiteral("Username"), false},
        };
    case Category::plantInfo:
        break;
    }
    std::vector<KeyField> fields{
        {ApiProvider::trefle, QStringLiteral("Trefle"),
         QStringLiteral(
             "Plant taxonomy + global native-range data (60 req/min). Used to auto-suggest the \"native "
             "plant\" flag."),
         apiKey},
        {ApiProvider::perenual, QStringLiteral("Perenual"),
         QStringLiteral(
             "Plant care database — ~10k species with watering, sunlight, hardiness, and growth rate "
             "(100 requests/day)."),
         apiKey},
    };
    if (unitedStates)
        fields.push_back(
            {ApiProvider::floraapi, QStringLiteral("FloraAPI"),
             QStringLiteral("US-only native vs invasive classification with USDA county-level data "
                            "(1,000 calls/month)."),
             apiKey});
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
        connect(row, &QAbstractButton::clicked, this, [this, field] { edit(field); });
        card->addRow(row, true);
        m_rows.emplace_back(field.provider, row);
    }
    column->addWidget(card);
    column->addStretch(1);
    setBody(scroll);
    showPresence(presence);
    if (m_container)
        m_subscriptions.push_back(m_container->listen(
            apiKeyPresenceProvider,
            [this](const AsyncValue<KeyPresence>& v) {
                if (v.hasValue())
                    showPresence(*v.valueOrNull());
            },
            false));
}

KeyCategoryScreen::~KeyCategoryScreen() = default;

void KeyCategoryScreen::showPresence(const KeyPresence& presence) {
    const ColorScheme& s = activeColorScheme();
    for (const auto& [provider, row] : m_rows) {
        const auto it = presence.find(provider);
        const bool set = it != presence.end() && it->second;
        row->setIcon(set ? QStringLiteral("lock") : QStringLiteral("lock_open"), set ? s.primary : s.outline);
        row->setSubtitle(set ? QStringLiteral("Set") : QStringLiteral("Not set — click to add"));
    }
}

QCoro::Task<> KeyCategoryScreen::edit(KeyField field) {
    QPointer<KeyCategoryScreen> self(this);
    auto dialog = editKey(this, m_container, field);
    co_await dialog;
    if (self && self->m_container)
        self->m_container->invalidate(apiKeyPresenceProvider);
}

} // namespace vd
