#include "shared/segmented_button.h"

#include "shared/icons.h"
#include "shared/theme.h"
#include "shared/ui_metrics.h"
#include "shared/ui_texts.h"

#include <QButtonGroup>
#include <QEvent>
#include <QHBoxLayout>
#include <QToolButton>

namespace vd {

namespace {
constexpr int kHeight = 36;
constexpr int kSegmentIconSize = 18;
} // namespace

SegmentedButton::SegmentedButton(std::vector<Segment> segments, QWidget* parent)
    : QWidget(parent)
    , m_group(new QButtonGroup(this)) {
    setObjectName(QStringLiteral("segmentedButton"));
    auto* layout = new QHBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setSpacing(0);
    m_group->setExclusive(true);
    for (std::size_t i = 0; i < segments.size(); ++i) {
        auto* button = new QToolButton(this);
        button->setObjectName(segments[i].objectName);
        button->setCheckable(true);
        button->setText(asOneUnit(segments[i].label));
        button->setAccessibleName(segments[i].label);
        button->setFont(typeFont(TypeRole::labelLarge));
        button->setFixedHeight(kHeight);
        button->setCursor(Qt::PointingHandCursor);
        if (!segments[i].icon.isEmpty()) {
            button->setIcon(Icons::icon(segments[i].icon, kSegmentIconSize));
            button->setIconSize(QSize(kSegmentIconSize, kSegmentIconSize));
            button->setToolButtonStyle(Qt::ToolButtonTextBesideIcon);
        } else {
            button->setToolButtonStyle(Qt::ToolButtonTextOnly);
        }
        button->setProperty("segment", i == 0 ? QStringLiteral("first")
                                              : (i + 1 == segments.size() ? QStringLiteral("last")
                                                                          : QStringLiteral("middle")));
        m_group->addButton(button, int(i));
        layout->addWidget(button);
        m_buttons.push_back(button);
    }
    if (!m_buttons.empty())
        m_buttons.front()->setChecked(true);
    connect(m_group, &QButtonGroup::idClicked, this, [this](int id) {
        if (id == m_current)
            return;
        m_current = id;
        Q_EMIT chosen(id);
    });
    // Wider than its labels the row would spread its segments apart.
    setSizePolicy(QSizePolicy::Maximum, QSizePolicy::Fixed);
    applyStyle();
}

void SegmentedButton::setFillsWidth(bool fills) {
    setSizePolicy(fills ? QSizePolicy::Preferred : QSizePolicy::Maximum, QSizePolicy::Fixed);
    auto* row = static_cast<QHBoxLayout*>(layout());
    for (int i = 0; i < count(); ++i) {
        m_buttons[std::size_t(i)]->setSizePolicy(fills ? QSizePolicy::Expanding : QSizePolicy::Fixed,
                                                 QSizePolicy::Fixed);
        row->setStretch(i, fills ? 1 : 0);
    }
}

void SegmentedButton::setCurrent(int index) {
    if (index < 0 || index >= count())
        return;
    m_current = index;
    m_buttons[std::size_t(index)]->setChecked(true);
}

void SegmentedButton::setLabel(int index, const QString& label) {
    if (index < 0 || index >= count())
        return;
    m_buttons[std::size_t(index)]->setText(asOneUnit(label));
    m_buttons[std::size_t(index)]->setAccessibleName(label);
}

void SegmentedButton::changeEvent(QEvent* event) {
    if (event->type() == QEvent::LayoutDirectionChange)
        applyStyle();
    QWidget::changeEvent(event);
}

void SegmentedButton::applyStyle() {
    const ColorScheme& s = activeColorScheme();
    // The leading segment carries the rounded start, the trailing one the rounded end; inner
    // borders are drawn once, on the start side of every segment but the first. The sides swap
    // with the reading direction, so this sheet is made for the widget rather than by the theme.
    const bool rtl = layoutDirection() == Qt::RightToLeft;
    const QString start = rtl ? QStringLiteral("right") : QStringLiteral("left");
    const QString end = rtl ? QStringLiteral("left") : QStringLiteral("right");
    const int r = kHeight / 2;
    setStyleSheet(
        QStringLiteral("QToolButton { border: 1px solid %1; background: transparent; color: %2;"
                       " padding: 0 %3px; }"
                       "QToolButton:hover { background: %4; }"
                       "QToolButton:checked { background: %5; color: %6; }"
                       "QToolButton[segment=\"first\"] { border-top-%7-radius: %9px;"
                       " border-bottom-%7-radius: %9px; }"
                       "QToolButton[segment=\"middle\"] { border-%7: none; }"
                       "QToolButton[segment=\"last\"] { border-%7: none; border-top-%8-radius: %9px;"
                       " border-bottom-%8-radius: %9px; }")
            .arg(s.outline.name(), s.onSurface.name())
            .arg(spacing::m)
            .arg(s.surfaceContainer.name(), s.secondaryContainer.name(), s.onSecondaryContainer.name(), start,
                 end)
            .arg(r));
}

} // namespace vd
