#include "features/plants/care/expansion_tile.h"

#include "features/plants/plant_style.h"
#include "shared/icons.h"
#include "shared/surface_role.h"
#include "shared/theme.h"

#include <QEvent>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QMouseEvent>
#include <QVBoxLayout>

namespace vd {

ExpansionTile::ExpansionTile(const QString& iconName, const QString& title, const QString& subtitle,
                             QWidget* parent, bool card)
    : QFrame(parent) {
    const auto& s = activeColorScheme();
    if (card) {
        setObjectName(QStringLiteral("expansionTile"));
        setSurfaceRole(this, SurfaceRole::surface);
        setOutlineRole(this, OutlineRole::variant);
    }
    auto* column = new QVBoxLayout(this);
    column->setContentsMargins(card ? spacing::s : 0, card ? spacing::xs : 0, card ? spacing::s : 0,
                               card ? spacing::s : 0);
    column->setSpacing(0);

    m_header = new QWidget(this);
    m_header->setObjectName(QStringLiteral("expansionHeader"));
    m_header->setCursor(Qt::PointingHandCursor);
    m_header->setFocusPolicy(Qt::StrongFocus);
    m_header->setAccessibleName(title);
    m_header->installEventFilter(this);
    auto* row = new QHBoxLayout(m_header);
    row->setContentsMargins(spacing::s, spacing::s, spacing::s, spacing::s);
    row->setSpacing(spacing::m);
    if (!iconName.isEmpty())
        row->addWidget(Icons::label(iconName, 24, s.onSurfaceVariant, m_header), 0, Qt::AlignVCenter);
    auto* texts = new QVBoxLayout;
    texts->setSpacing(0);
    auto* titleLabel = styledLabel(title, TypeRole::titleMedium, m_header);
    titleLabel->setObjectName(QStringLiteral("expansionTitle"));
    titleLabel->setWordWrap(true);
    texts->addWidget(titleLabel);
    if (!subtitle.isEmpty()) {
        auto* sub = styledLabel(subtitle, TypeRole::bodySmall, m_header, s.outline);
        sub->setObjectName(QStringLiteral("expansionSubtitle"));
        sub->setWordWrap(true);
        texts->addWidget(sub);
    }
    row->addLayout(texts, 1);
    m_chevron = Icons::label(QStringLiteral("expand_more"), 24, s.onSurfaceVariant, m_header);
    row->addWidget(m_chevron, 0, Qt::AlignVCenter);
    column->addWidget(m_header);

    m_body = new QWidget(this);
    m_body->setObjectName(QStringLiteral("expansionBody"));
    m_content = new QVBoxLayout(m_body);
    m_content->setContentsMargins(spacing::s, spacing::xs, spacing::s, spacing::s);
    m_content->setSpacing(spacing::m);
    m_body->hide();
    column->addWidget(m_body);
}

void ExpansionTile::setExpanded(bool expanded) {
    if (expanded == m_expanded)
        return;
    m_expanded = expanded;
    m_body->setVisible(expanded);
    m_chevron->setPixmap(
        Icons::pixmap(expanded ? QStringLiteral("expand_less") : QStringLiteral("expand_more"), 24,
                      activeColorScheme().onSurfaceVariant));
    Q_EMIT expandedChanged(expanded);
}

bool ExpansionTile::eventFilter(QObject* watched, QEvent* event) {
    if (watched == m_header) {
        if (event->type() == QEvent::MouseButtonRelease &&
            static_cast<QMouseEvent*>(event)->button() == Qt::LeftButton) {
            setExpanded(!m_expanded);
            return true;
        }
        if (event->type() == QEvent::KeyPress) {
            const int key = static_cast<QKeyEvent*>(event)->key();
            if (key == Qt::Key_Space || key == Qt::Key_Return || key == Qt::Key_Enter) {
                setExpanded(!m_expanded);
                return true;
            }
        }
    }
    return QFrame::eventFilter(watched, event);
}

} // namespace vd
