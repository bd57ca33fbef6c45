/*
 * Shows a variety's facts, salt warning, notes, guide link and sources in one column. The
 * constructor creates the fixed widgets, and showFacts fills the cards, notes and source line from
 * m_variety and m_default. The setters for those two store their value and redraw, so the answers
 * they carry may come in either order. The salt warning is separate and is updated in place. Web
 * links from the guide button and the source line both pass through openLinkAfterAsking.
 */
#include "features/plants/catalogue/variety_facts_view.h"

#include "data/services/catalogue/public/variety_facts.h"
#include "l10n/app_localizations.h"
#include "shared/buttons.h"
#include "shared/flow_layout.h"
#include "shared/icons.h"
#include "shared/open_link.h"
#include "shared/surface_role.h"
#include "shared/theme.h"
#include "shared/type_label.h"
#include "shared/ui_metrics.h"

#include <QFrame>
#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QVBoxLayout>

namespace vd {

namespace {

QWidget* factCard(const VarietyFact& fact, QWidget* parent) {
    const auto& s = activeColorScheme();
    auto* card = new QFrame(parent);
    card->setObjectName(QStringLiteral("factCard"));
    card->setMinimumWidth(140);
    setSurfaceRole(card, SurfaceRole::containerHigh, 10);
    auto* column = new QVBoxLayout(card);
    column->setContentsMargins(spacing::m, spacing::s, spacing::m, spacing::s);
    column->setSpacing(2);
    column->addWidget(typeLabel(fact.label, TypeRole::labelSmall, s.onSurfaceVariant, card));
    auto* value = typeLabel(fact.value, TypeRole::titleSmall, s.onSurface, card);
    value->setObjectName(QStringLiteral("factValue"));
    column->addWidget(value);
    return card;
}

// Needed because the source line is rich text: names and addresses come from data, and an
// ampersand, angle bracket or quote in them would otherwise be read as markup or end the link's
// address early.
QString escaped(const QString& text) {
    return text.toHtmlEscaped();
}

} // namespace

// The crop default is not known yet, so the first drawing uses the variety's own facts. showFacts
// comes last because it writes to the cards, the notes and the source line.
VarietyFactsView::VarietyFactsView(Crop crop, Variety variety, QWidget* parent)
    : QWidget(parent)
    , m_crop(std::move(crop))
    , m_variety(std::move(variety)) {
    const auto& t = AppLocalizations::ofOrTemplate();
    setObjectName(QStringLiteral("varietyFacts"));
    const auto& s = activeColorScheme();
    auto* column = new QVBoxLayout(this);
    column->setContentsMargins(0, 0, 0, 0);
    column->setSpacing(spacing::m);
    m_cardsHost = new QWidget(this);
    m_cards = new FlowLayout(m_cardsHost, spacing::s, spacing::s);
    m_cards->setContentsMargins(0, 0, 0, 0);
    column->addWidget(m_cardsHost);

    m_advisory = new QWidget(this);
    m_advisory->setObjectName(QStringLiteral("saltAdvisory"));
    auto* advisoryRow = new QHBoxLayout(m_advisory);
    advisoryRow->setContentsMargins(0, 0, 0, 0);
    advisoryRow->setSpacing(spacing::s);
    advisoryRow->addWidget(Icons::label(QStringLiteral("grain"), 20, s.error, m_advisory), 0, Qt::AlignTop);
    m_advisoryText = typeLabel(QString(), TypeRole::bodyMedium, s.onSurface, m_advisory);
    advisoryRow->addWidget(m_advisoryText, 1);
    // Stays hidden until setSaltAdvisory brings a text.
    m_advisory->hide();
    column->addWidget(m_advisory);

    m_notes = typeLabel(QString(), TypeRole::bodyMedium, s.onSurface, this);
    m_notes->setObjectName(QStringLiteral("varietyNotes"));
    column->addWidget(m_notes);

    // Only a web address from the catalogue is offered, and only after the user sees where it leads.
    m_guide = new QPushButton(this);
    m_guide->setObjectName(QStringLiteral("growGuideLink"));
    m_guide->hide();
    // Without an openable address the button stays in the column but hidden and empty, so m_guide
    // is valid either way.
    if (m_crop.growGuideUrl && isOpenableLink(*m_crop.growGuideUrl)) {
        // m_guide is declared as a plain QWidget, but it was created as a QPushButton just above,
        // so the cast holds.
        auto* button = static_cast<QPushButton*>(m_guide);
        button->setFlat(true);
        button->setCursor(Qt::PointingHandCursor);
        setButtonRole(button, ButtonRole::bare);
        auto* row = new QHBoxLayout(button);
        row->setContentsMargins(0, spacing::xs, 0, spacing::xs);
        row->addWidget(Icons::label(QStringLiteral("menu_book"), 18, s.primary, button));
        row->addWidget(typeLabel(m_crop.growGuideTitle.value_or(t.plantsCatalogueHowGrowRareseedsGuide()),
                                 TypeRole::bodySmall, s.primary, button, true),
                       1);
        row->addWidget(Icons::label(QStringLiteral("open_in_new"), 16, s.primary, button));
        // QPushButton works out its size hint from its own text and icon, not from a layout placed
        // on it. The button has neither, so this minimum keeps room for the icons and the title.
        button->setMinimumHeight(28);
        const QString url = *m_crop.growGuideUrl;
        connect(button, &QPushButton::clicked, this,
                [this, url] { openLinkAfterAsking(QPointer<QWidget>(this), url); });
        m_guide->show();
    }
    column->addWidget(m_guide);

    m_attribution = new QLabel(this);
    m_attribution->setObjectName(QStringLiteral("factsAttribution"));
    m_attribution->setWordWrap(true);
    m_attribution->setFont(typeFont(TypeRole::bodySmall));
    m_attribution->setTextFormat(Qt::RichText);
    // With this off, QLabel emits linkActivated instead of opening the address itself, which lets
    // the handler below ask the user first.
    m_attribution->setOpenExternalLinks(false);
    connect(m_attribution, &QLabel::linkActivated, this,
            [this](const QString& url) { openLinkAfterAsking(QPointer<QWidget>(this), url); });
    setLabelColor(m_attribution, s.onSurfaceVariant);
    column->addWidget(m_attribution);
    showFacts();
}

// Keeps m_default, so facts filled from the crop's default variety survive the change.
void VarietyFactsView::setVariety(const Variety& variety) {
    m_variety = variety;
    showFacts();
}

// An empty optional is valid and leaves the variety with its own facts alone.
void VarietyFactsView::setCropDefault(const std::optional<Variety>& cropDefault) {
    m_default = cropDefault;
    showFacts();
}

// Shows the row when a text is present and hides it again on an empty optional, so a warning from
// an earlier read does not linger.
void VarietyFactsView::setSaltAdvisory(const std::optional<QString>& advisory) {
    m_advisoryText->setText(advisory.value_or(QString()));
    m_advisory->setVisible(advisory.has_value());
}

// Redraws from scratch and can be called repeatedly. The merge result is a local value: m_variety
// keeps its own facts unmixed, so a new crop default is merged with those and not with leftovers
// of the previous one.
void VarietyFactsView::showFacts() {
    const auto& t = AppLocalizations::ofOrTemplate();
    const Variety merged = mergeCropDefaultFacts(m_variety, m_default);
    // takeAt hands over the layout item, and deleting an item does not delete its widget. The
    // widget goes first because it is reached through the item.
    while (QLayoutItem* item = m_cards->takeAt(0)) {
        delete item->widget();
        delete item;
    }
    const auto facts = varietyFacts(m_crop, merged);
    for (const VarietyFact& fact : facts)
        m_cards->addWidget(factCard(fact, m_cardsHost));
    // A hidden widget takes no space or spacing in the column, so having no facts leaves no gap.
    m_cardsHost->setVisible(!facts.empty());
    m_notes->setText(merged.notes.value_or(QString()));
    m_notes->setVisible(merged.notes && !merged.notes->isEmpty());

    const auto sources = varietySources(merged);
    if (sources.empty()) {
        m_attribution->hide();
        return;
    }
    const QColor link = activeColorScheme().primary;
    QString names;
    for (std::size_t i = 0; i < sources.size(); ++i) {
        // Commas between names and an ampersand before the last. With three sources, i = 1 gives 2
        // of 3 and a comma, i = 2 gives 3 of 3 and the ampersand: "A, B & C". Two sources give "A
        // & B", and one gets no separator.
        if (i > 0)
            names += i + 1 == sources.size() ? QStringLiteral(" &amp; ") : QStringLiteral(", ");
        const FactSource& source = sources[i];
        // A source without an openable address is still named, as plain text. The three values go
        // into a single arg call, which replaces the markers in one pass; chained calls would take
        // a percent code inside an address, such as %20, for a marker.
        if (source.url && isOpenableLink(*source.url))
            names += QStringLiteral("<a href=\"%1\" style=\"color:%2\">%3</a>")
                         .arg(escaped(*source.url), link.name(), escaped(source.name));
        else
            names += escaped(source.name);
    }
    m_attribution->setText(t.plantsCatalogueGrowFactsPer(names));
    m_attribution->show();
}

} // namespace vd
