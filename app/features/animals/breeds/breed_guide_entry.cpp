/*
 * Shows the breed guide either as a full card or as a one-line link, with one of them visible at a
 * time. The Hide button doesn't touch the widgets: it calls set() on the notifier of
 * breedGuideCollapsedProvider, and the listener registered in the constructor then swaps the two.
 * Both the card's open button and the link lead to the same guide screen through openGuide.
 */
#include "features/animals/breeds/breed_guide_entry.h"

#include "features/animals/breeds/breed_guide_collapsed_notifier.h"
#include "features/animals/breeds/flock_planning_guide_screen.h"
#include "features/home/home_tab_pages.h"
#include "l10n/app_localizations.h"
#include "shared/buttons.h"
#include "shared/icons.h"
#include "shared/plain_text_label.h"
#include "shared/surface_role.h"
#include "shared/theme.h"
#include "shared/ui_metrics.h"

#include <QFrame>
#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QVBoxLayout>

namespace vd {

BreedGuideEntry::BreedGuideEntry(ProviderContainer* container, QWidget* parent)
    : QWidget(parent)
    , m_ref(container) {
    setObjectName(QStringLiteral("breedGuideEntry"));
    const auto& t = AppLocalizations::ofOrTemplate();
    const ColorScheme& s = activeColorScheme();
    auto* column = new QVBoxLayout(this);
    column->setContentsMargins(0, 0, 0, 0);

    auto* card = new QFrame(this);
    card->setObjectName(QStringLiteral("breedGuideCard"));
    setSurfaceRole(card, SurfaceRole::secondaryContainer);
    m_card = card;
    auto* row = new QHBoxLayout(card);
    row->setContentsMargins(spacing::l, spacing::m, spacing::m, spacing::m);
    row->setSpacing(spacing::m);
    row->addWidget(Icons::label(QStringLiteral("menu_book"), 28, s.onSecondaryContainer, card), 0,
                   Qt::AlignTop);
    auto* texts = new QVBoxLayout;
    texts->setSpacing(2);
    auto* title = plainTextLabel(t.breedGuideCardTitle(), TypeRole::titleMedium, s.onSecondaryContainer, card,
                                 QStringLiteral("breedGuideCardTitle"));
    title->setWordWrap(true);
    texts->addWidget(title);
    auto* subtitle = plainTextLabel(t.breedGuideCardSubtitle(), TypeRole::bodyMedium, s.onSecondaryContainer,
                                    card, QStringLiteral("breedGuideCardSubtitle"));
    subtitle->setWordWrap(true);
    texts->addWidget(subtitle);
    auto* buttons = new QHBoxLayout;
    buttons->setSpacing(spacing::s);
    auto* open = tonalButton(t.breedGuideCardOpen(), card, QStringLiteral("arrow_forward"));
    open->setObjectName(QStringLiteral("breedGuideOpen"));
    auto* hide = textButton(t.breedGuideCardHide(), card);
    hide->setObjectName(QStringLiteral("breedGuideHide"));
    // The button lies on the coloured card, not on the page, so it is told which surface is behind
    // it.
    setButtonSurface(hide, ButtonSurface::secondaryContainer);
    buttons->addWidget(open);
    buttons->addWidget(hide);
    buttons->addStretch(1);
    texts->addSpacing(spacing::xs);
    texts->addLayout(buttons);
    row->addLayout(texts, 1);
    column->addWidget(card);

    m_link = textButton(t.breedGuideLink(), this, QStringLiteral("menu_book"));
    m_link->setObjectName(QStringLiteral("breedGuideLink"));
    // Leading alignment keeps the link at its own width, where the column would otherwise stretch
    // it across the page.
    column->addWidget(m_link, 0, Qt::AlignLeading);

    connect(open, &QPushButton::clicked, this, &BreedGuideEntry::openGuide);
    connect(m_link, &QPushButton::clicked, this, &BreedGuideEntry::openGuide);
    connect(hide, &QPushButton::clicked, this, [this] {
        // Without a container there is no notifier to ask, so the click does nothing. The result
        // of set() is not needed: the state changes even when storing fails.
        if (m_ref.hasContainer())
            m_ref.notifier(breedGuideCollapsedProvider).set();
    });
    // Gives the pair a definite state before the provider reports. The listener also treats a
    // state without a value as not collapsed, so the card is what shows until a true value
    // arrives.
    showCollapsed(false);
    m_ref.listen(breedGuideCollapsedProvider,
                 [this](const AsyncValue<bool>& v) { showCollapsed(v.hasValue() && v.value()); });
}

void BreedGuideEntry::showCollapsed(bool collapsed) {
    m_card->setVisible(!collapsed);
    m_link->setVisible(collapsed);
}

void BreedGuideEntry::openGuide() {
    // The guide gets this widget's container, so both work with the same providers.
    HomeTabPages::pushFrom(this, new FlockPlanningGuideScreen(m_ref.containerOrNull()));
}

} // namespace vd
