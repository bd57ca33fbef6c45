/*
 * Builds one crop's row and shows the state last passed to setState(). The constructor lays out
 * the widgets and turns their clicks into signals; the details under the crop stay hidden, and the
 * pin has no tip, until setState() runs. Clicking the pin, a chip or the varieties button changes
 * nothing in the row itself: it only emits, and the new state shows once setState() is called with
 * it.
 */
#include "features/planning/plan_crop_row.h"
#include "l10n/app_localizations.h"

#include "shared/buttons.h"
#include "shared/flow_layout.h"
#include "shared/icons.h"
#include "shared/style_role.h"
#include "shared/theme.h"
#include "shared/type_label.h"
#include "shared/ui_metrics.h"

#include <QCheckBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QToolButton>
#include <QVBoxLayout>

namespace vd {

namespace {
// The details line starts under the crop's name, past the tick box.
constexpr int kTitleIndent = 28;
} // namespace

PlanCropRow::PlanCropRow(const QString& cropId, const QString& title, QWidget* parent)
    : QWidget(parent)
    , m_cropId(cropId) {
    const auto& t = AppLocalizations::ofOrTemplate();
    setObjectName(QStringLiteral("planCrop_") + cropId);
    const ColorScheme& s = activeColorScheme();
    auto* column = new QVBoxLayout(this);
    column->setContentsMargins(spacing::s, spacing::xs, spacing::xs, spacing::xs);
    column->setSpacing(0);
    auto* top = new QHBoxLayout;
    top->setSpacing(spacing::xs);
    m_check = new QCheckBox(title, this);
    m_check->setObjectName(QStringLiteral("cropCheck"));
    m_check->setFont(typeFont(TypeRole::bodyLarge));
    m_check->setMinimumHeight(40);
    top->addWidget(m_check, 1);
    m_pin =
        iconButton(QStringLiteral("push_pin"), QString(), QStringLiteral("stapleButton"), this, s.outline);
    top->addWidget(m_pin);
    auto* varieties = textButton(t.planningVarieties(), this, QStringLiteral("expand_more"));
    varieties->setObjectName(QStringLiteral("varietiesButton"));
    // A push button draws its icon on the leading side, so the opposite direction puts the arrow
    // after the text. The row's own direction is read once, here.
    varieties->setLayoutDirection(layoutDirection() == Qt::RightToLeft ? Qt::LeftToRight : Qt::RightToLeft);
    setCompact(varieties);
    top->addWidget(varieties);
    column->addLayout(top);

    m_details = new QWidget(this);
    auto* details = new QVBoxLayout(m_details);
    details->setContentsMargins(kTitleIndent, 0, 0, spacing::xs);
    m_onePlanting =
        typeLabel(t.planningNoSpecificVarietyOne(), TypeRole::bodySmall, s.onSurfaceVariant, m_details);
    m_onePlanting->setObjectName(QStringLiteral("onePlanting"));
    details->addWidget(m_onePlanting);
    m_chips = new QWidget(m_details);
    m_chipLayout = new FlowLayout(m_chips, 6, 6);
    details->addWidget(m_chips);
    column->addWidget(m_details);
    m_details->hide();

    // clicked fires for the user's clicks but not for setChecked(), so setState() can tick the box
    // without that coming back as a change.
    connect(m_check, &QCheckBox::clicked, this, [this](bool on) { Q_EMIT changed(on); });
    connect(m_pin, &QToolButton::clicked, this, &PlanCropRow::toggleStaple);
    connect(varieties, &QPushButton::clicked, this, &PlanCropRow::editVarieties);
}

bool PlanCropRow::isChecked() const {
    return m_check->isChecked();
}

void PlanCropRow::setState(bool checked, const std::vector<VarietySelection>& selections, bool staple) {
    const auto& t = AppLocalizations::ofOrTemplate();
    m_check->setChecked(checked);
    // An empty tip marks a pin not yet set up. Without that test a first call with `staple` false
    // would equal the initial m_staple and leave the pin with no tip or accessible name.
    if (staple != m_staple || m_pin->toolTip().isEmpty()) {
        m_staple = staple;
        const ColorScheme& s = activeColorScheme();
        m_pin->setIcon(Icons::icon(QStringLiteral("push_pin"), 20, staple ? s.primary : s.outline));
        const QString tip = staple ? t.planningRemoveFromGardenStaples() : t.planningMakeGardenStapleGrow();
        m_pin->setToolTip(tip);
        m_pin->setAccessibleName(tip);
        m_pin->setProperty("staple", staple);
    }
    m_details->setVisible(checked);
    m_onePlanting->setVisible(selections.empty());
    m_chips->setVisible(!selections.empty());
    // Chips are rebuilt only when the selections differ from those shown. A first call with none
    // returns here too, as m_shown starts empty and there are no chips to clear.
    if (selections == m_shown)
        return;
    m_shown = selections;
    m_chipLayout->clear();
    for (const VarietySelection& selection : selections) {
        auto* chip = new QPushButton(buttonText(selection.name), m_chips);
        chip->setObjectName(QStringLiteral("varietyChip"));
        setStyleRole(chip, StyleRole::chip);
        chip->setIcon(Icons::icon(QStringLiteral("close"), 16, activeColorScheme().onSurfaceVariant));
        chip->setLayoutDirection(layoutDirection() == Qt::RightToLeft ? Qt::LeftToRight : Qt::RightToLeft);
        chip->setToolTip(t.planningRemoveName(selection.name));
        // The selection is captured by value: the loop's reference would no longer be valid when
        // the chip is clicked.
        connect(chip, &QPushButton::clicked, this, [this, selection] { Q_EMIT removeVariety(selection); });
        m_chipLayout->addWidget(chip);
    }
}

} // namespace vd
