/*
 * Builds the framed card that dashboard content sits in, a titled variant of it and a small figure
 * display. The base card owns a column layout that callers fill through content(); the titled card
 * puts its heading there first, so what is added later lands below it. Click handling lives in the
 * base card and stays off until setClickable turns it on; then a mouse release and a key press end
 * in the same clicked() signal.
 */
#include "shared/dashboard_card.h"

#include "shared/buttons.h"
#include "shared/surface_role.h"
#include "shared/theme.h"
#include "shared/type_label.h"
#include "shared/ui_metrics.h"

#include <QKeyEvent>
#include <QLabel>
#include <QMouseEvent>
#include <QPushButton>
#include <QToolButton>
#include <QVBoxLayout>

namespace vd {

DashboardCard::DashboardCard(QWidget* parent)
    : QFrame(parent) {
    setObjectName(QStringLiteral("DashboardCard"));
    setSurface(SurfaceRole::container);
    m_content = new QVBoxLayout(this);
    m_content->setContentsMargins(spacing::l, spacing::l, spacing::l, spacing::l);
    m_content->setSpacing(spacing::m);
}

void DashboardCard::setSurface(SurfaceRole role) {
    setSurfaceRole(this, role);
}

// Tab focus goes with clickability, since the card needs keyboard focus to receive the keys that
// keyPressEvent turns into clicks. A plain card stays out of the tab order.
void DashboardCard::setClickable(bool clickable) {
    m_clickable = clickable;
    setCursor(clickable ? Qt::PointingHandCursor : Qt::ArrowCursor);
    setFocusPolicy(clickable ? Qt::TabFocus : Qt::NoFocus);
}

void DashboardCard::mouseReleaseEvent(QMouseEvent* event) {
    // A press that is dragged off the card and let go outside its rect is no click.
    if (m_clickable && event->button() == Qt::LeftButton && rect().contains(event->position().toPoint())) {
        Q_EMIT clicked();
        return;
    }
    QFrame::mouseReleaseEvent(event);
}

void DashboardCard::keyPressEvent(QKeyEvent* event) {
    if (m_clickable &&
        (event->key() == Qt::Key_Return || event->key() == Qt::Key_Enter || event->key() == Qt::Key_Space)) {
        Q_EMIT clicked();
        return;
    }
    QFrame::keyPressEvent(event);
}

SectionCard::SectionCard(const QString& title, QWidget* parent)
    : DashboardCard(parent) {
    m_title = typeLabel(QString(), TypeRole::labelMedium, activeColorScheme().primary, this, true);
    spaceLetters(m_title, 0.8);
    m_title->setObjectName(QStringLiteral("sectionCardTitle"));
    content()->addWidget(m_title);
    // Goes through setTitle so the first title is capitalised like later ones; m_title must exist
    // by then.
    setTitle(title);
}

void SectionCard::setTitle(const QString& title) {
    m_title->setText(title.toUpper());
}

StatTile::StatTile(QWidget* parent)
    : QWidget(parent) {
    auto* column = new QVBoxLayout(this);
    column->setContentsMargins(0, 0, 0, 0);
    column->setSpacing(2);
    m_value = typeLabel(QString(), TypeRole::headlineSmall, {}, this);
    QFont f = m_value->font();
    f.setWeight(QFont::DemiBold);
    m_value->setFont(f);
    m_value->setObjectName(QStringLiteral("statValue"));
    m_label = typeLabel(QString(), TypeRole::bodySmall, activeColorScheme().outline, this);
    m_label->setObjectName(QStringLiteral("statLabel"));
    column->addWidget(m_value);
    column->addWidget(m_label);
    column->addStretch();
}

void StatTile::set(const QString& label, const QString& value, const QColor& valueColor) {
    m_label->setText(label);
    m_value->setText(value);
    QPalette p = m_value->palette();
    // An invalid colour means onSurface, not the previous colour, so a tile once given a special
    // colour loses it on the next set() without one.
    p.setColor(QPalette::WindowText, valueColor.isValid() ? valueColor : activeColorScheme().onSurface);
    m_value->setPalette(p);
}

QString StatTile::value() const {
    return m_value->text();
}
QString StatTile::label() const {
    return m_label->text();
}

} // namespace vd
