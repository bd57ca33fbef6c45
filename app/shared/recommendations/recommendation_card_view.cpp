/*
 * Draws a collapsible card of recommendations whose fixed frame is built once and whose rows are
 * thrown away and made anew on each change. setResults and the show-more button both lead to
 * rebuildRows, which calls makeRow for the results in view and then refreshHearts to bring the
 * wishlist icons up to date. m_hearts ties the heart buttons of the current rows to their results,
 * so a wishlist change can repaint the hearts without a rebuild. Opening a result, tuning and
 * changing the wishlist are left to callbacks given by the owner.
 */
#include "shared/recommendations/recommendation_card_view.h"
#include "l10n/app_localizations.h"

#include "shared/buttons.h"
#include "shared/clamped_label.h"
#include "shared/flow_layout.h"
#include "shared/icons.h"
#include "shared/recommendations/rec_why_chip.h"
#include "shared/surface_role.h"
#include "shared/theme.h"
#include "shared/type_label.h"
#include "shared/ui_metrics.h"
#include "shared/ui_texts.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QToolButton>
#include <QVBoxLayout>

namespace vd {

namespace {
constexpr int kFirstRows = 3;
}

// Builds header, body and show-more button, but no rows. An empty onOpen or onAddToWishlist leaves
// its button out of the rows, and as nothing sets these two later, that holds for the card's whole
// life.
RecommendationCardView::RecommendationCardView(std::function<void()> onTune, ResultAction onOpen,
                                               ResultAction onAddToWishlist, QWidget* parent)
    : QFrame(parent)
    , m_onTune(std::move(onTune))
    , m_onOpen(std::move(onOpen))
    , m_onAddToWishlist(std::move(onAddToWishlist)) {
    const auto& t = AppLocalizations::ofOrTemplate();
    setObjectName(QStringLiteral("recommendationCard"));
    setAttribute(Qt::WA_StyledBackground);
    const ColorScheme& s = activeColorScheme();
    setSurfaceRole(this, SurfaceRole::container, radius::medium);
    auto* column = new QVBoxLayout(this);
    column->setContentsMargins(spacing::l, spacing::m, spacing::s, spacing::m);
    column->setSpacing(spacing::s);

    auto* header = new QHBoxLayout;
    header->setSpacing(spacing::m);
    header->addWidget(Icons::label(QStringLiteral("auto_awesome"), 24, s.primary, this), 0, Qt::AlignVCenter);
    auto* title = new QLabel(t.recCardSuggested(), this);
    title->setObjectName(QStringLiteral("recommendationTitle"));
    QFont titleFont = typeFont(TypeRole::titleMedium);
    titleFont.setWeight(QFont::DemiBold);
    title->setFont(titleFont);
    alignToReadingEdge(title);
    header->addWidget(title, 1);
    auto* tune = iconButton(QStringLiteral("tune"), t.recCardTuneSuggestions(),
                            QStringLiteral("recommendationTune"), this);
    connect(tune, &QToolButton::clicked, this, [this] {
        // The tune button is there even without a callback, and calling an empty std::function
        // throws.
        if (m_onTune)
            m_onTune();
    });
    header->addWidget(tune);
    m_expand = iconButton(QStringLiteral("expand_more"), t.recCardExpand(),
                          QStringLiteral("recommendationExpand"), this);
    connect(m_expand, &QToolButton::clicked, this, [this] { setCollapsed(!m_collapsed); });
    header->addWidget(m_expand);
    column->addLayout(header);

    m_body = new QWidget(this);
    auto* body = new QVBoxLayout(m_body);
    body->setContentsMargins(0, 0, spacing::s, 0);
    body->setSpacing(spacing::m);
    auto* rowsHost = new QWidget(m_body);
    m_rows = new QVBoxLayout(rowsHost);
    m_rows->setContentsMargins(0, 0, 0, 0);
    m_rows->setSpacing(spacing::m);
    body->addWidget(rowsHost);
    m_more = kitButton(ButtonRole::text, QString(), m_body, {}, QStringLiteral("recommendationShowMore"));
    connect(m_more, &QPushButton::clicked, this, [this] {
        m_showAll = !m_showAll;
        rebuildRows();
    });
    auto* moreRow = new QHBoxLayout;
    moreRow->addWidget(m_more);
    moreRow->addStretch(1);
    body->addLayout(moreRow);
    column->addWidget(m_body);
    // Matches m_collapsed, which starts as true, without a call to setCollapsed; the expand button
    // was made with the icon and tip for that state. The card itself stays hidden until setResults
    // brings at least one result.
    m_body->hide();
    hide();
}

// Replaces the list but keeps m_showAll and m_collapsed, so a card the user has opened to its full
// length stays that way when new results arrive.
void RecommendationCardView::setResults(std::vector<RecResult> results) {
    m_results = std::move(results);
    setVisible(!m_results.empty());
    rebuildRows();
}

// Sets icon, tip, accessible name and body together, so that they agree whether the change comes
// from the button or from a caller. The tip names what the next click does, not the present state.
void RecommendationCardView::setCollapsed(bool collapsed) {
    const auto& t = AppLocalizations::ofOrTemplate();
    m_collapsed = collapsed;
    m_expand->setIcon(Icons::icon(collapsed ? QStringLiteral("expand_more") : QStringLiteral("expand_less"),
                                  24, activeColorScheme().onSurfaceVariant));
    const QString tip = collapsed ? t.recCardExpand() : t.recCardCollapse();
    m_expand->setToolTip(tip);
    m_expand->setAccessibleName(tip);
    m_body->setVisible(!collapsed);
}

void RecommendationCardView::setWishlisted(std::function<bool(const RecResult&)> isWishlisted) {
    m_isWishlisted = std::move(isWishlisted);
    refreshHearts();
}

void RecommendationCardView::refreshHearts() {
    const auto& t = AppLocalizations::ofOrTemplate();
    const ColorScheme& s = activeColorScheme();
    for (const auto& [heart, result] : m_hearts) {
        // Without a predicate no result counts as wishlisted, so the hearts stay outlined.
        const bool on = m_isWishlisted && m_isWishlisted(result);
        const QString icon = on ? QStringLiteral("favorite") : QStringLiteral("favorite_border");
        heart->setIcon(Icons::icon(icon, 24, on ? s.primary : s.onSurfaceVariant));
        heart->setProperty("iconName", icon);
        const QString tip = on ? t.recCardRemoveFromWishlist() : t.recCardAddWishlist();
        heart->setToolTip(tip);
        heart->setAccessibleName(tip);
    }
}

void RecommendationCardView::rebuildRows() {
    const auto& t = AppLocalizations::ofOrTemplate();
    // The pointers in m_hearts belong to buttons inside the rows deleted below, so the list is
    // emptied first and never holds a dead button.
    m_hearts.clear();
    // takeAt hands the layout item to the caller, and an item does not own its widget, so both are
    // deleted.
    while (QLayoutItem* item = m_rows->takeAt(0)) {
        delete item->widget();
        delete item;
    }
    const auto total = static_cast<int>(m_results.size());
    // With 5 results the card shows 3 and the button offers 2 more; once m_showAll is set it shows
    // 5 and the button offers fewer. With 3 or less nothing is held back and the button is hidden.
    const int shown = m_showAll ? total : std::min(total, kFirstRows);
    for (int i = 0; i < shown; ++i)
        m_rows->addWidget(makeRow(m_results[static_cast<std::size_t>(i)], m_rows->parentWidget()));
    // makeRow gives every heart the outlined icon, so the new ones still have to be set from the
    // predicate.
    refreshHearts();
    m_more->setVisible(total > kFirstRows);
    m_more->setText(m_showAll ? t.recCardShowFewer() : t.recCardShowMoreCount(total - kFirstRows));
}

QWidget* RecommendationCardView::makeRow(const RecResult& result, QWidget* parent) {
    const auto& t = AppLocalizations::ofOrTemplate();
    auto* row = new QWidget(parent);
    row->setObjectName(QStringLiteral("recRow_") + result.candidate.id);
    auto* column = new QVBoxLayout(row);
    column->setContentsMargins(0, 0, 0, 0);
    column->setSpacing(spacing::xs);
    auto* top = new QHBoxLayout;
    top->setSpacing(spacing::xs);
    auto* texts = new QVBoxLayout;
    texts->setSpacing(2);
    auto* name = new QLabel(result.candidate.name, row);
    name->setObjectName(QStringLiteral("recName"));
    // QLabel guesses the format by default, so a name that holds markup would be rendered instead
    // of shown as written.
    name->setTextFormat(Qt::PlainText);
    QFont nameFont = typeFont(TypeRole::titleSmall);
    nameFont.setWeight(QFont::DemiBold);
    name->setFont(nameFont);
    name->setWordWrap(true);
    alignToReadingEdge(name);
    texts->addWidget(name);
    // A subtitle of nothing but spaces counts as missing, which spares the row an empty line.
    if (result.candidate.subtitle && !result.candidate.subtitle->trimmed().isEmpty()) {
        auto* subtitle = new ClampedLabel(2, *result.candidate.subtitle, row);
        subtitle->setObjectName(QStringLiteral("recSubtitle"));
        subtitle->setFont(typeFont(TypeRole::bodySmall));
        setLabelColor(subtitle, activeColorScheme().onSurfaceVariant);
        texts->addWidget(subtitle);
    }
    top->addLayout(texts, 1);
    if (m_onAddToWishlist) {
        auto* wish = iconButton(QStringLiteral("favorite_border"), t.recCardAddWishlist(),
                                QStringLiteral("recWishlist"), row);
        // The lambda holds a copy of the result, as the reference points into m_results, which
        // setResults replaces.
        connect(wish, &QToolButton::clicked, this, [this, result] { m_onAddToWishlist(result); });
        m_hearts.emplace_back(wish, result);
        top->addWidget(wish, 0, Qt::AlignTop);
    }
    // Without a page to open (the variety screen is not there) the row has no chevron.
    if (m_onOpen) {
        // The direction is read when the row is made, so rows already there keep their chevron
        // until the next rebuild.
        auto* open = iconButton(layoutDirection() == Qt::RightToLeft ? QStringLiteral("chevron_left")
                                                                     : QStringLiteral("chevron_right"),
                                t.recCardOpen(), QStringLiteral("recOpen"), row);
        connect(open, &QToolButton::clicked, this, [this, result] { m_onOpen(result); });
        top->addWidget(open, 0, Qt::AlignTop);
    }
    column->addLayout(top);
    const auto chips = result.chips();
    // An empty host would still take up the column's spacing under the texts.
    if (!chips.empty()) {
        auto* host = new QWidget(row);
        host->setObjectName(QStringLiteral("recChips"));
        auto* flow = new FlowLayout(host, 6, 4);
        for (const auto& chip : chips)
            flow->addWidget(new RecWhyChip(chip, host));
        column->addWidget(host);
    }
    return row;
}

} // namespace vd
