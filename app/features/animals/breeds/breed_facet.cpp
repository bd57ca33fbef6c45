/*
 * Builds the two input controls of the breed filters, a group of choice chips and a switch row,
 * both of which keep user actions apart from changes made in code. A tap ends in a signal to the
 * owner, while setCurrent and setChecked only alter what is shown. The owner can therefore write
 * its state back into the controls from inside a handler of those signals without starting a loop.
 */
#include "features/animals/breeds/breed_facet.h"

#include "shared/flow_layout.h"
#include "shared/plain_text_label.h"
#include "shared/segmented_button.h"
#include "shared/theme.h"
#include "shared/toggle_switch.h"
#include "shared/ui_metrics.h"
#include "shared/ui_texts.h"

#include <QEvent>
#include <QHBoxLayout>
#include <QLabel>
#include <QMouseEvent>
#include <QToolButton>
#include <QVBoxLayout>

namespace vd {

namespace {
constexpr int kBreedChipHeight = 32;
}

// Object names come from the prefix: with "finderKind" the label is "finderKindLabel" and the
// chips are "finderKind0", "finderKind1" and so on.
BreedFacet::BreedFacet(const QString& label, const QStringList& chips, const QString& objectPrefix,
                       QWidget* parent)
    : QWidget(parent) {
    setObjectName(objectPrefix);
    auto* column = new QVBoxLayout(this);
    column->setContentsMargins(0, 0, 0, 0);
    column->setSpacing(spacing::xs);
    column->addWidget(plainTextLabel(label, TypeRole::labelLarge, activeColorScheme().onSurfaceVariant, this,
                                     objectPrefix + QStringLiteral("Label")));
    auto* holder = new QWidget(this);
    auto* flow = new FlowLayout(holder, spacing::s, spacing::s);
    flow->setContentsMargins(0, 0, 0, 0);
    for (int i = 0; i < chips.size(); ++i) {
        auto* chip = new QToolButton(holder);
        chip->setObjectName(objectPrefix + QString::number(i));
        chip->setCheckable(true);
        chip->setText(asOneUnit(chips[i]));
        chip->setAccessibleName(chips[i]);
        chip->setFont(typeFont(TypeRole::labelLarge));
        chip->setFixedHeight(kBreedChipHeight);
        chip->setCursor(Qt::PointingHandCursor);
        chip->setToolButtonStyle(Qt::ToolButtonTextOnly);
        // A checkable button flips itself before clicked arrives, so tapping the chosen chip has
        // just unchecked it; setCurrent checks it again. It also runs before the signal so that a
        // listener reading current() gets the new index.
        connect(chip, &QToolButton::clicked, this, [this, i] {
            setCurrent(i);
            Q_EMIT chosen(i);
        });
        flow->addWidget(chip);
        m_chips.push_back(chip);
    }
    column->addWidget(holder);
    setCurrent(0);
    applyLook();
}

void BreedFacet::setCurrent(int index) {
    m_current = index;
    for (int i = 0; i < count(); ++i)
        m_chips[std::size_t(i)]->setChecked(i == index);
}

// The chips' look is computed for one layout direction, so it is applied again when that changes.
void BreedFacet::changeEvent(QEvent* event) {
    if (event->type() == QEvent::LayoutDirectionChange)
        applyLook();
    QWidget::changeEvent(event);
}

void BreedFacet::applyLook() {
    // Chips stand apart: each one is a segment joined to nothing.
    for (QToolButton* chip : m_chips)
        setJoinedSegments({chip}, layoutDirection());
}

BreedSwitchRow::BreedSwitchRow(const QString& title, const QString& subtitle, const QString& objectName,
                               QWidget* parent)
    : QWidget(parent) {
    setObjectName(objectName);
    setCursor(Qt::PointingHandCursor);
    auto* row = new QHBoxLayout(this);
    row->setContentsMargins(0, spacing::xs, 0, spacing::xs);
    row->setSpacing(spacing::l);
    auto* texts = new QVBoxLayout;
    texts->setSpacing(2);
    auto* titleLabel =
        plainTextLabel(title, TypeRole::bodyLarge, {}, this, objectName + QStringLiteral("Title"));
    titleLabel->setWordWrap(true);
    texts->addWidget(titleLabel);
    if (!subtitle.isEmpty()) {
        auto* sub = plainTextLabel(subtitle, TypeRole::bodyMedium, activeColorScheme().onSurfaceVariant, this,
                                   objectName + QStringLiteral("Subtitle"));
        sub->setWordWrap(true);
        texts->addWidget(sub);
    }
    row->addLayout(texts, 1);
    m_switch = new ToggleSwitch(this);
    m_switch->setObjectName(objectName + QStringLiteral("Switch"));
    m_switch->setAccessibleName(title);
    row->addWidget(m_switch, 0, Qt::AlignVCenter);
    connect(m_switch, &QAbstractButton::toggled, this, &BreedSwitchRow::toggled);
}

bool BreedSwitchRow::isChecked() const {
    return m_switch->isChecked();
}

void BreedSwitchRow::setChecked(bool on) {
    // The blocker holds back the switch's own toggled signal, which this row forwards. The repaint
    // is then requested by hand.
    const QSignalBlocker quiet(m_switch);
    m_switch->setChecked(on);
    m_switch->update();
}

QAbstractButton* BreedSwitchRow::toggle() const {
    return m_switch;
}

void BreedSwitchRow::mouseReleaseEvent(QMouseEvent* event) {
    // A release outside the row cancels the tap. click() goes through the switch, so it flips and
    // emits toggled just as if it had been hit itself.
    if (event->button() == Qt::LeftButton && rect().contains(event->pos()))
        m_switch->click();
    QWidget::mouseReleaseEvent(event);
}

} // namespace vd
