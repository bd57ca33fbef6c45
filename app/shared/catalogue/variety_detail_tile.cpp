#include "shared/catalogue/variety_detail_tile.h"
#include "l10n/app_localizations.h"

#include "shared/buttons.h"
#include "shared/flow_layout.h"
#include "shared/icons.h"
#include "shared/surface_role.h"
#include "shared/theme.h"
#include "shared/type_label.h"
#include "shared/ui_metrics.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QMouseEvent>
#include <QToolButton>
#include <QVBoxLayout>

namespace vd {

QString VarietyDetailTile::summary(const Variety& v) {
    const auto& t = AppLocalizations::ofOrTemplate();
    QStringList parts;
    if (const auto days = maturityDaysText(v))
        parts << *days;
    if (v.plantSpacing)
        parts << t.varietyTileSpacing(*v.plantSpacing);
    return parts.join(QStringLiteral("  ·  "));
}

QStringList VarietyDetailTile::factLabels(const Variety& v) {
    const auto& t = AppLocalizations::ofOrTemplate();
    QStringList labels;
    if (v.idealTemp)
        labels << t.varietyTileTemp(*v.idealTemp);
    if (v.seedDepth)
        labels << t.varietyTileDepth(*v.seedDepth);
    if (v.sunExposure)
        labels << *v.sunExposure;
    if (v.sproutDays)
        labels << *v.sproutDays;
    if (v.frostHardy)
        labels << (*v.frostHardy ? t.varietyTileFrostHardy() : t.varietyTileNotFrostHardy());
    return labels;
}

VarietyDetailTile::VarietyDetailTile(Variety variety, bool selectable, bool selected,
                                     std::function<void(bool)> onToggle, QWidget* parent)
    : QWidget(parent)
    , m_variety(std::move(variety)) {
    const auto& t = AppLocalizations::ofOrTemplate();
    setObjectName(QStringLiteral("varietyDetailTile"));
    const auto& s = activeColorScheme();
    auto* row = new QHBoxLayout(this);
    row->setContentsMargins(spacing::s, spacing::xs, spacing::s, spacing::xs);
    row->setSpacing(spacing::s);
    if (selectable && !m_variety.isDefault) {
        auto* toggle =
            iconButton(selected ? QStringLiteral("check_circle") : QStringLiteral("add_circle_outline"),
                       selected ? t.varietyTileRemove() : t.varietyTileAddPlan(),
                       QStringLiteral("varietyPlanToggle"), this, selected ? s.primary : s.outline);
        connect(toggle, &QToolButton::clicked, this, [onToggle, selected] {
            if (onToggle)
                onToggle(!selected);
        });
        row->addWidget(toggle, 0, Qt::AlignTop);
    } else {
        row->addWidget(Icons::label(QStringLiteral("eco"), 18, s.outline, this), 0, Qt::AlignTop);
    }
    auto* text = new QVBoxLayout;
    text->setSpacing(2);
    auto* titleRow = new QHBoxLayout;
    QLabel* title = nullptr;
    if (m_variety.isDefault) {
        title = typeLabel(t.varietyTileUnspecified(), TypeRole::bodyMedium, s.onSurfaceVariant, this);
        QFont italic = title->font();
        italic.setItalic(true);
        title->setFont(italic);
    } else {
        title = typeLabel(m_variety.name, TypeRole::titleSmall, s.onSurface, this);
    }
    title->setObjectName(QStringLiteral("varietyTileTitle"));
    titleRow->addWidget(title, 1);
    m_arrow = Icons::label(QStringLiteral("expand_more"), 18, s.onSurfaceVariant, this);
    m_arrow->setVisible(expandable());
    titleRow->addWidget(m_arrow);
    text->addLayout(titleRow);
    const QString second = m_variety.isDefault ? t.varietyTileNoSpecificVariety() : summary(m_variety);
    if (!second.isEmpty()) {
        auto* line = typeLabel(second, TypeRole::bodySmall, s.onSurfaceVariant, this);
        line->setObjectName(QStringLiteral("varietyTileSummary"));
        text->addWidget(line);
    }
    m_more = new QWidget(this);
    auto* more = new QVBoxLayout(m_more);
    more->setContentsMargins(0, spacing::xs, 0, 0);
    if (m_variety.notes && !m_variety.notes->isEmpty())
        more->addWidget(typeLabel(*m_variety.notes, TypeRole::bodySmall, s.onSurfaceVariant, m_more));
    const QStringList facts = factLabels(m_variety);
    if (!facts.isEmpty()) {
        auto* host = new QWidget(m_more);
        auto* flow = new FlowLayout(host, spacing::xs, spacing::xs);
        flow->setContentsMargins(0, 0, 0, 0);
        for (const QString& fact : facts) {
            auto* label = new QLabel(fact, host);
            label->setObjectName(QStringLiteral("varietyFactLabel"));
            label->setTextFormat(Qt::PlainText);
            label->setFont(typeFont(TypeRole::labelSmall));
            label->setProperty("chip", true);
            setOutlineRole(label, OutlineRole::variant, 6);
            flow->addWidget(label);
        }
        more->addWidget(host);
    }
    if (m_variety.source == SourceKind::vendor) {
        auto* vendor =
            typeLabel(t.varietyTilePerRareseeds(), TypeRole::bodySmall, s.onSurfaceVariant, m_more);
        QFont italic = vendor->font();
        italic.setItalic(true);
        vendor->setFont(italic);
        more->addWidget(vendor);
    }
    m_more->hide();
    text->addWidget(m_more);
    row->addLayout(text, 1);
    if (expandable())
        setCursor(Qt::PointingHandCursor);
}

bool VarietyDetailTile::expandable() const {
    return !factLabels(m_variety).isEmpty() ||
           (!m_variety.isDefault && m_variety.notes && !m_variety.notes->isEmpty()) ||
           m_variety.source == SourceKind::vendor;
}

void VarietyDetailTile::setExpanded(bool expanded) {
    if (!expandable())
        return;
    m_expanded = expanded;
    m_more->setVisible(expanded);
    m_arrow->setPixmap(Icons::pixmap(expanded ? QStringLiteral("expand_less") : QStringLiteral("expand_more"),
                                     18, activeColorScheme().onSurfaceVariant));
}

void VarietyDetailTile::mouseReleaseEvent(QMouseEvent* event) {
    if (event->button() == Qt::LeftButton && rect().contains(event->position().toPoint()))
        setExpanded(!m_expanded);
    QWidget::mouseReleaseEvent(event);
}

} // namespace vd
