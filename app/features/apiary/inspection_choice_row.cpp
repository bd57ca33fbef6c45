#include "features/apiary/inspection_choice_row.h"

#include "shared/flow_layout.h"
#include "shared/segmented_button.h"
#include "shared/ui_metrics.h"
#include "shared/ui_texts.h"

#include <QEvent>
#include <QHBoxLayout>
#include <QToolButton>

namespace vd {

namespace {
constexpr int kChoiceHeight = 36;
}

InspectionChoiceRow::InspectionChoiceRow(const QStringList& labels, const QString& objectPrefix,
                                         QWidget* parent, bool multi)
    : QWidget(parent)
    , m_multi(multi) {
    QLayout* layout = nullptr;
    if (multi) {
        layout = new FlowLayout(this, spacing::s, spacing::s);
    } else {
        auto* row = new QHBoxLayout(this);
        row->setSpacing(0);
        layout = row;
    }
    layout->setContentsMargins(0, 0, 0, 0);
    for (int i = 0; i < labels.size(); ++i) {
        auto* button = new QToolButton(this);
        button->setObjectName(objectPrefix + QString::number(i));
        button->setCheckable(true);
        button->setText(asOneUnit(labels[i]));
        button->setAccessibleName(labels[i]);
        button->setFont(typeFont(TypeRole::labelLarge));
        button->setFixedHeight(kChoiceHeight);
        button->setMinimumWidth(kChoiceHeight + spacing::s);
        button->setCursor(Qt::PointingHandCursor);
        button->setToolButtonStyle(Qt::ToolButtonTextOnly);
        connect(button, &QToolButton::clicked, this, [this, i] { pressed(i); });
        layout->addWidget(button);
        m_buttons.push_back(button);
    }
    if (!multi)
        setSizePolicy(QSizePolicy::Maximum, QSizePolicy::Fixed);
    applyLook();
}

void InspectionChoiceRow::pressed(int index) {
    if (m_multi) {
        Q_EMIT changed();
        return;
    }
    // The button has already flipped: it is off now only when it was the chosen one.
    const bool wasChosen = !m_buttons[std::size_t(index)]->isChecked();
    if (wasChosen && !m_clearable) {
        m_buttons[std::size_t(index)]->setChecked(true);
        return;
    }
    for (int i = 0; i < int(m_buttons.size()); ++i)
        m_buttons[std::size_t(i)]->setChecked(i == index && !wasChosen);
    Q_EMIT changed();
}

std::optional<int> InspectionChoiceRow::current() const {
    for (int i = 0; i < int(m_buttons.size()); ++i)
        if (m_buttons[std::size_t(i)]->isChecked())
            return i;
    return std::nullopt;
}

void InspectionChoiceRow::setCurrent(std::optional<int> index) {
    for (int i = 0; i < int(m_buttons.size()); ++i)
        m_buttons[std::size_t(i)]->setChecked(index && *index == i);
}

std::vector<int> InspectionChoiceRow::checked() const {
    std::vector<int> out;
    for (int i = 0; i < int(m_buttons.size()); ++i)
        if (m_buttons[std::size_t(i)]->isChecked())
            out.push_back(i);
    return out;
}

void InspectionChoiceRow::setChecked(int index, bool on) {
    m_buttons.at(std::size_t(index))->setChecked(on);
}

void InspectionChoiceRow::changeEvent(QEvent* event) {
    if (event->type() == QEvent::LayoutDirectionChange)
        applyLook();
    QWidget::changeEvent(event);
}

void InspectionChoiceRow::applyLook() {
    if (!m_multi) {
        setJoinedSegments(m_buttons, layoutDirection());
        return;
    }
    // Chips stand apart: each one is a segment joined to nothing.
    for (QToolButton* button : m_buttons)
        setJoinedSegments({button}, layoutDirection());
}

} // namespace vd
