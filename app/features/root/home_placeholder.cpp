#include "features/root/home_placeholder.h"

#include "l10n/app_localizations.h"
#include "shared/navigator.h"
#include "shared/providers/app_providers.h"
#include "shared/ui_metrics.h"

#include <QEvent>
#include <QLabel>
#include <QVBoxLayout>

namespace vd {

HomePlaceholder::HomePlaceholder(ProviderContainer& container, QWidget* parent)
    : Page(QString(), parent)
    , m_ref(&container) {
    setObjectName(QStringLiteral("homePlaceholder"));
    auto* body = new QWidget(this);
    auto* layout = new QVBoxLayout(body);
    layout->setContentsMargins(spacing::xl, spacing::xl, spacing::xl, spacing::xl);
    layout->setSpacing(spacing::s);
    layout->addStretch();
    m_greeting = new QLabel(body);
    m_greeting->setObjectName(QStringLiteral("homeGreeting"));
    m_greeting->setAlignment(Qt::AlignCenter);
    m_greeting->setWordWrap(true);
    m_greeting->setFont(typeFont(TypeRole::headlineSmall));
    layout->addWidget(m_greeting);
    m_notYet = new QLabel(body);
    m_notYet->setAlignment(Qt::AlignCenter);
    m_notYet->setWordWrap(true);
    m_notYet->setFont(typeFont(TypeRole::bodyMedium));
    layout->addWidget(m_notYet);
    layout->addStretch();
    setBody(body);

    m_ref.listen(userProfileProvider,
                 [this](const AsyncValue<std::optional<UserProfileData>>& profile) { showProfile(profile); });
}

QString HomePlaceholder::greeting() const {
    return m_greeting->text();
}

void HomePlaceholder::showProfile(const AsyncValue<std::optional<UserProfileData>>& profile) {
    // While a refresh runs the previous profile stays; only a new value changes the page.
    if (profile.kind() != AsyncValue<std::optional<UserProfileData>>::Kind::data || !profile.value())
        return;
    m_displayName = profile.value()->displayName.value_or(QString()).trimmed();
    retranslate();
}

void HomePlaceholder::changeEvent(QEvent* event) {
    if (event->type() == QEvent::LanguageChange)
        retranslate();
    Page::changeEvent(event);
}

void HomePlaceholder::retranslate() {
    const AppLocalizations& l10n = AppLocalizations::ofOrTemplate(this);
    setTitle(l10n.rootHomeTitle());
    m_greeting->setText(m_displayName.isEmpty() ? l10n.rootHomeWelcome()
                                                : l10n.rootHomeWelcomeNamed(m_displayName));
    m_notYet->setText(l10n.rootHomeNotYet());
}

} // namespace vd
