#include "shared/filter_button.h"

#include "shared/icons.h"
#include "shared/surface_role.h"
#include "shared/theme.h"
#include "shared/type_label.h"
#include "shared/ui_metrics.h"

#include <QLabel>
#include <QToolButton>

namespace vd {

FilterButton::FilterButton(const QString& tooltip, const QString& buttonName, const QString& badgeName,
                           QWidget* parent)
    : QWidget(parent) {
    const ColorScheme& s = activeColorScheme();
    setFixedSize(48, 44);
    m_button = new QToolButton(this);
    m_button->setObjectName(buttonName);
    m_button->setToolTip(tooltip);
    m_button->setAccessibleName(tooltip);
    m_button->setIcon(Icons::icon(QStringLiteral("tune"), 22, s.onSecondaryContainer));
    m_button->setIconSize(QSize(22, 22));
    m_button->setGeometry(2, 2, 40, 40);
    m_button->setProperty("role", QStringLiteral("tonalIcon")); // round, on the secondary container
    m_button->setCursor(Qt::PointingHandCursor);
    m_badge = new QLabel(this);
    m_badge->setObjectName(badgeName);
    m_badge->setAlignment(Qt::AlignCenter);
    m_badge->setFont(typeFont(TypeRole::labelSmall));
    setSurfaceRole(m_badge, SurfaceRole::primary, 9);
    setLabelColor(m_badge, s.onPrimary);
    m_badge->setGeometry(30, 0, 18, 18);
    m_badge->hide();
}

void FilterButton::setCount(int count) {
    m_badge->setText(QString::number(count));
    m_badge->setVisible(count > 0);
}

} // namespace vd
