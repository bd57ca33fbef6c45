#include "shared/segmented_button.h"

#include "shared/icons.h"
#include "shared/ui_metrics.h"
#include "shared/ui_texts.h"

#include <QButtonGroup>
#include <QEvent>
#include <QHBoxLayout>
#include <QStyle>
#include <QToolButton>
#include <algorithm>
#include <memory>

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
        QToolButton* button = makeSegment(segments[i], this);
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

QToolButton* SegmentedButton::makeSegment(const Segment& segment, QWidget* parent) {
    auto* button = new QToolButton(parent);
    button->setObjectName(segment.objectName);
    button->setCheckable(true);
    button->setText(asOneUnit(segment.label));
    button->setAccessibleName(segment.label);
    button->setFont(typeFont(TypeRole::labelLarge));
    button->setFixedHeight(kHeight);
    button->setCursor(Qt::PointingHandCursor);
    if (!segment.icon.isEmpty()) {
        button->setIcon(Icons::icon(segment.icon, kSegmentIconSize));
        button->setIconSize(QSize(kSegmentIconSize, kSegmentIconSize));
        button->setToolButtonStyle(Qt::ToolButtonTextBesideIcon);
    } else {
        button->setToolButtonStyle(Qt::ToolButtonTextOnly);
    }
    return button;
}

int SegmentedButton::segmentPadding(QWidget* parent) {
    // One segment of text alone, given the look and polished as a row's would be.
    const std::unique_ptr<QToolButton> probe(makeSegment({QStringLiteral("M"), {}, {}}, parent));
    setJoinedSegments({probe.get()}, probe->layoutDirection());
    return std::max(0, probe->sizeHint().width() - probe->fontMetrics().horizontalAdvance(probe->text()));
}

void SegmentedButton::append(const std::vector<Segment>& segments) {
    if (segments.empty())
        return;
    auto* row = static_cast<QHBoxLayout*>(layout());
    // The last segment so far becomes one between two.
    const std::size_t from = m_buttons.empty() ? 0 : m_buttons.size() - 1;
    for (const Segment& segment : segments) {
        QToolButton* button = makeSegment(segment, this);
        m_group->addButton(button, count());
        row->addWidget(button);
        m_buttons.push_back(button);
    }
    setJoinedSegments(m_buttons, layoutDirection(), from);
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
    setJoinedSegments(m_buttons, layoutDirection());
}

QStringList segmentTexts(const SegmentedButton* row) {
    QStringList out;
    if (row)
        for (int i = 0; i < row->count(); ++i)
            out << row->segment(i)->text();
    return out;
}

void setJoinedSegments(const std::vector<QToolButton*>& row, Qt::LayoutDirection direction,
                       std::size_t from) {
    const std::size_t n = row.size();
    for (std::size_t i = from; i < n; ++i) {
        // The place on screen, counted from the left.
        const std::size_t fromLeft = direction == Qt::RightToLeft ? n - 1 - i : i;
        const char* joined = n == 1              ? "only"
                             : fromLeft == 0     ? "left"
                             : fromLeft + 1 == n ? "right"
                                                 : "middle";
        QToolButton* button = row[i];
        button->setProperty("role", QStringLiteral("segment"));
        button->setProperty("joined", QString::fromLatin1(joined));
        // A button not yet polished takes its look from these when it is; polishing a new row's
        // buttons here only for them to be polished again when shown cost a theme's style sheet
        // twice per segment.
        if (!button->testAttribute(Qt::WA_WState_Polished))
            continue;
        button->style()->unpolish(button);
        button->style()->polish(button);
        // Its border may have changed its width.
        button->updateGeometry();
    }
}

} // namespace vd
