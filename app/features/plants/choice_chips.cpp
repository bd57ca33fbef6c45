#include "features/plants/choice_chips.h"

#include "features/plants/plant_labels.h"
#include "features/plants/plant_style.h"
#include "l10n/app_localizations.h"
#include "shared/buttons.h"
#include "shared/flow_layout.h"
#include "shared/icons.h"
#include "shared/style_role.h"
#include "shared/surface_role.h"
#include "shared/theme.h"
#include "shared/ui_metrics.h"

#include <QLabel>

#include <QButtonGroup>
#include <QFrame>
#include <QHBoxLayout>
#include <QPushButton>
#include <QToolButton>

namespace vd {

QWidget* activeChip(const QString& label, QWidget* parent, std::function<void()> onRemove,
                    const QString& name) {
    const auto& s = activeColorScheme();
    auto* chip = new QFrame(parent);
    chip->setObjectName(QStringLiteral("activeChip"));
    setSurfaceRole(chip, SurfaceRole::secondaryContainer, radius::small);
    setOutlineRole(chip, OutlineRole::strong, radius::small);
    auto* row = new QHBoxLayout(chip);
    row->setContentsMargins(spacing::m, 2, spacing::xs, 2);
    row->setSpacing(spacing::xs);
    auto* text = styledLabel(label, TypeRole::labelLarge, chip, s.onSecondaryContainer);
    row->addWidget(text);
    auto* close = new QToolButton(chip);
    close->setObjectName(name);
    close->setIcon(Icons::icon(QStringLiteral("close"), 16, s.onSecondaryContainer));
    close->setAutoRaise(true);
    close->setToolTip(plantTexts().plantsRemoveFilter());
    QObject::connect(close, &QToolButton::clicked, chip, [onRemove] { onRemove(); });
    row->addWidget(close);
    chip->setSizePolicy(QSizePolicy::Maximum, QSizePolicy::Fixed);
    return chip;
}

ChoiceChips::ChoiceChips(QWidget* parent)
    : QWidget(parent)
    , m_layout(new FlowLayout(this, 6, 6))
    , m_group(new QButtonGroup(this)) {
    m_group->setExclusive(true);
}

QPushButton* ChoiceChips::add(const QString& label, bool selected, const QString& name,
                              std::function<void()> onPick) {
    auto* chip = new QPushButton(buttonText(label), this);
    chip->setObjectName(name);
    chip->setCheckable(true);
    chip->setChecked(selected);
    chip->setFont(typeFont(TypeRole::labelLarge));
    chip->setCursor(Qt::PointingHandCursor);
    setStyleRole(chip, StyleRole::chip);
    m_group->addButton(chip);
    m_layout->addWidget(chip);
    connect(chip, &QPushButton::clicked, this, [chip, onPick] {
        chip->setChecked(true);
        if (onPick)
            onPick();
    });
    return chip;
}

void ChoiceChips::setExclusive(bool on) {
    m_group->setExclusive(on);
}

} // namespace vd
