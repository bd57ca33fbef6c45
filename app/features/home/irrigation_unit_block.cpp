/*
 * Shows one irrigation recommendation as a headline and detail, plus notes that appear only when
 * they have something to say or the block is open. setRecommendation() stores a copy and fills the
 * parts that ignore the toggle, while setExpanded() changes only the flag. Both end in
 * showNotes(), which derives the collapsible part from that stored copy and the flag, so the two
 * can be called in either order.
 */
#include "features/home/irrigation_unit_block.h"
#include "l10n/app_localizations.h"

#include "features/home/context_note.h"
#include "shared/buttons.h"
#include "shared/theme.h"
#include "shared/type_label.h"

#include <QLabel>
#include <QPushButton>
#include <QVBoxLayout>

namespace vd {

namespace {
// Falls back to the secondary colour when the active scheme defines no tertiary one.
QColor tertiaryOrSecondary() {
    const auto& c = activeColorScheme();
    return c.tertiary.isValid() ? c.tertiary : c.secondary;
}
} // namespace

IrrigationUnitBlock::IrrigationUnitBlock(const IrrigationRecommendation& rec, QWidget* parent)
    : QWidget(parent) {
    const auto& t = AppLocalizations::ofOrTemplate();
    setObjectName(QStringLiteral("irrigationUnitBlock"));
    const auto& c = activeColorScheme();
    auto* column = new QVBoxLayout(this);
    column->setContentsMargins(0, 0, 0, 0);
    column->setSpacing(spacing::xs);
    m_headline = typeLabel(QString(), TypeRole::titleMedium, c.onSurface, this);
    m_headline->setObjectName(QStringLiteral("unitHeadline"));
    QFont hf = m_headline->font();
    hf.setWeight(QFont::DemiBold);
    m_headline->setFont(hf);
    column->addWidget(m_headline);
    m_detail = typeLabel(QString(), TypeRole::bodySmall, c.outline, this);
    m_detail->setObjectName(QStringLiteral("unitDetail"));
    column->addWidget(m_detail);
    m_salinity = new ContextNote(QStringLiteral("water_drop"), QString(), tertiaryOrSecondary(), this);
    m_salinity->setObjectName(QStringLiteral("unitSalinityNote"));
    column->addWidget(m_salinity);
    m_toggle = kitButton(ButtonRole::text, t.dashboardShowMore(), this, QStringLiteral("expand_more"),
                         QStringLiteral("unitShowMore"));
    setCompact(m_toggle);
    connect(m_toggle, &QPushButton::clicked, this, [this] { setExpanded(!m_expanded); });
    column->addWidget(m_toggle, 0, startAlignment());
    m_cadence = new ContextNote(QStringLiteral("lightbulb"), QString(), c.outline, this);
    m_cadence->setObjectName(QStringLiteral("unitCadenceNote"));
    column->addWidget(m_cadence);
    m_mulch = new ContextNote(QStringLiteral("grass"), QString(), tertiaryOrSecondary(), this);
    m_mulch->setObjectName(QStringLiteral("unitMulchTip"));
    column->addWidget(m_mulch);
    // Runs last because it writes to every widget created above; it also gives the notes their
    // first visibility.
    setRecommendation(rec);
}

void IrrigationUnitBlock::setRecommendation(const IrrigationRecommendation& rec) {
    m_rec = rec;
    m_headline->setText(rec.headline);
    m_detail->setText(rec.detail);
    m_salinity->setText(rec.leachingNote.value_or(QString()));
    // Depends on the text alone, so the salinity note stays in view while the block is collapsed.
    m_salinity->setVisible(rec.leachingNote && !rec.leachingNote->isEmpty());
    showNotes();
}

void IrrigationUnitBlock::setExpanded(bool expanded) {
    m_expanded = expanded;
    showNotes();
}

// Reads nothing but m_rec and m_expanded, so calling it again is harmless. The cadence note
// follows the flag alone; the mulch tip also needs a non-empty text.
void IrrigationUnitBlock::showNotes() {
    const auto& t = AppLocalizations::ofOrTemplate();
    m_toggle->setText(m_expanded ? t.dashboardShowLess() : t.dashboardShowMore());
    setButtonIcon(m_toggle, m_expanded ? QStringLiteral("expand_less") : QStringLiteral("expand_more"));
    m_cadence->setText(m_rec.cadenceNote);
    m_cadence->setVisible(m_expanded);
    m_mulch->setText(m_rec.mulchTip.value_or(QString()));
    m_mulch->setVisible(m_expanded && m_rec.mulchTip && !m_rec.mulchTip->isEmpty());
}

} // namespace vd
