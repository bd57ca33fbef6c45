#include "shared/charts/chart_style_toggle.h"

#include "shared/icons.h"
#include "shared/theme.h"

#include <QButtonGroup>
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
    return button;
}
} // namespace

ChartStyleToggle::ChartStyleToggle(QWidget* parent, ProviderContainer* container)
    : QWidget(parent)
    , m_ref(container) {
    setObjectName(QStringLiteral("chartStyleToggle"));
    const ColorScheme& s = activeColorScheme();
    auto* layout = new QHBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setSpacing(0);
    m_bar = segment(QStringLiteral("bar_chart"), "chartStyleBar", this);
    m_line = segment(QStringLiteral("show_chart"), "chartStyleLine", this);
    m_bar->setProperty("segment", QStringLiteral("first"));
    m_line->setProperty("segment", QStringLiteral("last"));
    // The outer corners follow the reading direction.
    const bool rtl = layoutDirection() == Qt::RightToLeft;
    const QString first =
        rtl ? QStringLiteral("border-top-right-radius: 14px; border-bottom-right-radius: 14px;")
            : QStringLiteral("border-top-left-radius: 14px; border-bottom-left-radius: 14px;");
    const QString last =
        rtl ? QStringLiteral("border-top-left-radius: 14px; border-bottom-left-radius: 14px;")
            : QStringLiteral("border-top-right-radius: 14px; border-bottom-right-radius: 14px;");
    setStyleSheet(QStringLiteral("QToolButton { border: 1px solid %1; background: transparent; }"
                                 "QToolButton:checked { background: %2; }"
                                 "QToolButton[segment=\"first\"] { %3 }"
                                 "QToolButton[segment=\"last\"] { %4 border-left: none; }")
                      .arg(s.outline.name(), s.secondaryContainer.name(), first, last));
    if (rtl)
        setStyleSheet(styleSheet().replace(QStringLiteral("border-left: none;"),
                                           QStringLiteral("border-right: none;")));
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

void ChartStyleToggle::chooseStyle(ChartStyle style) {
    if (m_ref.hasContainer())
        m_ref.notifier(chartStyleProvider).set(style);
}

void ChartStyleToggle::showStyle(ChartStyle style) {
    (style == ChartStyle::line ? m_line : m_bar)->setChecked(true);
}

} // namespace vd
