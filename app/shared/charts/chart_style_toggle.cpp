#include "shared/charts/chart_style_toggle.h"

#include "shared/icons.h"
#include "shared/segmented_button.h"

#include <QButtonGroup>
#include <QEvent>
#include <QHBoxLayout>
#include <QToolButton>

namespace vd {

namespace {
QToolButton* segment(const QString& icon, const char* name, QWidget* parent) {
    auto* button = new QToolButton(parent);
    button->setObjectName(QString::fromLatin1(name));
    button->setCheckable(true);
    button->setIcon(Icons::icon(icon, 18));
    button->setIconSize(QSize(18, 18));
    button->setFixedSize(36, 28);
    button->setProperty("compact", true); // the theme's 28 px segments
    return button;
}
} // namespace

ChartStyleToggle::ChartStyleToggle(QWidget* parent, ProviderContainer* container)
    : QWidget(parent)
    , m_ref(container) {
    setObjectName(QStringLiteral("chartStyleToggle"));
    auto* layout = new QHBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setSpacing(0);
    m_bar = segment(QStringLiteral("bar_chart"), "chartStyleBar", this);
    m_line = segment(QStringLiteral("show_chart"), "chartStyleLine", this);
    setJoinedSegments({m_bar, m_line}, layoutDirection());
    layout->addWidget(m_bar);
    layout->addWidget(m_line);
    auto* group = new QButtonGroup(this);
    group->setExclusive(true);
    group->addButton(m_bar);
    group->addButton(m_line);
    m_bar->setChecked(true);
    connect(m_bar, &QToolButton::clicked, this, [this] { chooseStyle(ChartStyle::bar); });
    connect(m_line, &QToolButton::clicked, this, [this] { chooseStyle(ChartStyle::line); });
    m_ref.listen(chartStyleProvider, [this](const ChartStyle& style) { showStyle(style); });
}

void ChartStyleToggle::changeEvent(QEvent* event) {
    if (event->type() == QEvent::LayoutDirectionChange && m_bar)
        setJoinedSegments({m_bar, m_line}, layoutDirection());
    QWidget::changeEvent(event);
}

void ChartStyleToggle::chooseStyle(ChartStyle style) {
    if (m_ref.hasContainer())
        m_ref.notifier(chartStyleProvider).set(style);
}

void ChartStyleToggle::showStyle(ChartStyle style) {
    (style == ChartStyle::line ? m_line : m_bar)->setChecked(true);
}

} // namespace vd
