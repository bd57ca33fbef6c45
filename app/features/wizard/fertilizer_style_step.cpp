/*
 * Shows two tiles to choose a fertiliser style from, with the organic one marked as recommended.
 * Tapping a tile only sends its style to the controller; the callback given to followData passes
 * the recorded style to showStyle, which repaints every tile. Each tile's widgets are kept in
 * m_tiles for that repainting.
 */
#include "features/wizard/fertilizer_style_step.h"

#include "features/wizard/wizard_tile.h"
#include "l10n/app_localizations.h"
#include "shared/icons.h"
#include "shared/surface_role.h"
#include "shared/theme.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QRegularExpression>
#include <QVBoxLayout>

namespace vd {

// What showStyle needs to repaint one tile. The pointers do not own their widgets, so dropping a
// Tile deletes none of them.
struct FertilizerStyleStep::Tile {
    FertilizerStyle style;
    WizardTile* card;
    QLabel* icon;
    QLabel* check;
    // Kept by name because the pixmap is made anew in the colour that fits the selection.
    QString iconName;
};

FertilizerStyleStep::FertilizerStyleStep(StepActions actions, ProviderContainer& container, QWidget* parent)
    : WizardStep(std::move(actions), container, parent) {
    setObjectName(QStringLiteral("fertilizerStyleStep"));
    const AppLocalizations& t = AppLocalizations::ofOrTemplate();
    addHeadline(t.wizardFertilizerHeadline());
    addMutedText(t.wizardFertilizerIntro());
    column()->addSpacing(spacing::xs);
    addTile(FertilizerStyle::organic, QStringLiteral("eco"), t.wizardFertilizerOrganic(),
            t.wizardFertilizerOrganicText(), true, "organicTile");
    addTile(FertilizerStyle::synthetic, QStringLiteral("science"), t.wizardFertilizerSynthetic(),
            t.wizardFertilizerSyntheticText(), false, "syntheticTile");
    auto* note = addMutedText(t.wizardFertilizerNote(), TypeRole::bodySmall, "defaultStyleNote");
    // Arabic script is not set in italics, and the desktop's Arabic fonts have no slanted face (the
    // letters would show as empty boxes).
    static const QRegularExpression arabicLetter(QStringLiteral("\\p{Arabic}"));
    if (!note->text().contains(arabicLetter)) {
        QFont italic = note->font();
        italic.setItalic(true);
        note->setFont(italic);
    }
    column()->addStretch(1);
    addButtonRow(true);
    // Comes after both addTile calls, since showStyle reaches only the tiles already in m_tiles.
    followData([this](const WizardData& d) { showStyle(d.fertilizerStyle); });
}

void FertilizerStyleStep::addTile(FertilizerStyle style, const QString& icon, const QString& title,
                                  const QString& description, bool recommended, const char* name) {
    const ColorScheme& s = activeColorScheme();
    QWidget* content = column()->parentWidget();
    auto* card = new WizardTile(content, name);
    auto* row = new QHBoxLayout(card);
    row->setContentsMargins(spacing::l, spacing::m, spacing::l, spacing::m);
    row->setSpacing(spacing::l);
    auto* glyph = Icons::label(icon, 32, s.onSurfaceVariant, card);
    // The icon, the badge and the check mark let mouse events through, so a tap on them reaches
    // the card.
    glyph->setAttribute(Qt::WA_TransparentForMouseEvents);
    row->addWidget(glyph, 0, Qt::AlignTop);
    // Stays null for a tile without a badge, and titleAndText is then given a null row.
    QHBoxLayout* titleRow = nullptr;
    if (recommended) {
        titleRow = new QHBoxLayout;
        titleRow->setSpacing(spacing::s);
        auto* badge = new QLabel(AppLocalizations::ofOrTemplate().wizardFertilizerRecommended(), card);
        badge->setObjectName(QStringLiteral("recommendedBadge"));
        badge->setFont(typeFont(TypeRole::labelSmall));
        badge->setAttribute(Qt::WA_TransparentForMouseEvents);
        setChipRole(badge, SurfaceRole::primary);
        titleRow->addWidget(badge);
        titleRow->addStretch(1);
    }
    row->addLayout(WizardTile::titleAndText(title, description, card, titleRow), 1);
    auto* check = new QLabel(card);
    check->setObjectName(QStringLiteral("selectedCheck"));
    // The fixed size keeps room for the check mark, so the text does not shift when it appears.
    check->setFixedSize(24, 24);
    check->setAttribute(Qt::WA_TransparentForMouseEvents);
    row->addWidget(check, 0, Qt::AlignVCenter);
    card->onTap = [this, style] { controller().setFertilizerStyle(style); };
    column()->addWidget(card);
    m_tiles.push_back(std::make_shared<Tile>(Tile{style, card, glyph, check, icon}));
}

// Works for no choice too: an empty optional equals no style, so every tile is painted unselected.
// When the choice moves from organic to synthetic, the organic tile loses its primary colour and
// its check in the same pass that marks the synthetic one.
void FertilizerStyleStep::showStyle(const std::optional<FertilizerStyle>& chosen) {
    const ColorScheme& s = activeColorScheme();
    for (const auto& tile : m_tiles) {
        const bool selected = chosen == tile->style;
        tile->card->setSelected(selected);
        tile->icon->setPixmap(Icons::pixmap(tile->iconName, 32, selected ? s.primary : s.onSurfaceVariant));
        tile->check->setPixmap(selected ? Icons::pixmap(QStringLiteral("check_circle"), 24, s.primary)
                                        : QPixmap());
    }
}

} // namespace vd
