/*
 * Builds a collapsible section whose clicks, key presses and direct calls all go through
 * setExpanded. That one path keeps the stored state, body, chevron and signal in step. Content can
 * be added to the column directly or left to a builder, which is held until the tile opens and is
 * then used up. Closing hides the body but keeps its widgets, so reopening does not build them
 * again.
 */
#include "features/plants/care/expansion_tile.h"

#include "features/plants/plant_style.h"
#include "shared/icons.h"
#include "shared/show_in_layout.h"
#include "shared/surface_role.h"
#include "shared/theme.h"
#include "shared/wrapped_label.h"

#include <QEvent>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QMouseEvent>
#include <QVBoxLayout>
#include <utility>

namespace vd {

ExpansionTile::ExpansionTile(const QString& iconName, const QString& title, const QString& subtitle,
                             QWidget* parent, bool card)
    : QFrame(parent) {
    const auto& s = activeColorScheme();
    // Without the card look, the tile has no surface, outline, object name or outer margins, so it
    // can sit flush inside another container; the header and body are built the same way.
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
    // Lets the header take focus by Tab or click; without it the key handling in eventFilter would
    // get no key presses.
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
    auto* titleLabel = new WrappedLabel(m_header);
    titleLabel->setText(title);
    setLabelStyle(titleLabel, TypeRole::titleMedium, {});
    titleLabel->setObjectName(QStringLiteral("expansionTitle"));
    texts->addWidget(titleLabel);
    if (!subtitle.isEmpty()) {
        auto* sub = new WrappedLabel(m_header);
        sub->setText(subtitle);
        setLabelStyle(sub, TypeRole::bodySmall, s.outline);
        sub->setObjectName(QStringLiteral("expansionSubtitle"));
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
    // Has to match the initial m_expanded of false by hand, because setExpanded(false) would
    // return early here.
    m_body->hide();
    column->addWidget(m_body);
}

// Works before or after opening: an open tile runs the builder now, a closed one stores it,
// replacing an earlier builder that has not run.
void ExpansionTile::setContentBuilder(std::function<void()> build) {
    m_build = std::move(build);
    if (m_expanded)
        std::exchange(m_build, {})();
}

void ExpansionTile::setExpanded(bool expanded) {
    // Repeating the current state does nothing, so expandedChanged reports real changes only.
    if (expanded == m_expanded)
        return;
    m_expanded = expanded;
    // The exchange empties m_build before the call, so the builder runs once even if it calls back
    // into the tile. Running it before the body is shown means the first layout already has the
    // content.
    if (expanded && m_build)
        std::exchange(m_build, {})();
    if (expanded)
        showInLayout(m_body);
    else
        m_body->hide();
    m_chevron->setPixmap(
        Icons::pixmap(expanded ? QStringLiteral("expand_less") : QStringLiteral("expand_more"), 24,
                      activeColorScheme().onSurfaceVariant));
    // Sent last, when body and chevron are up to date, and for direct calls as well as for user
    // input.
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
            // Return and Enter are separate keys in Qt, the latter on the keypad. Other keys, such
            // as Tab, fall through to the base class so that focus can still move on.
            if (key == Qt::Key_Space || key == Qt::Key_Return || key == Qt::Key_Enter) {
                setExpanded(!m_expanded);
                return true;
            }
        }
    }
    return QFrame::eventFilter(watched, event);
}

} // namespace vd
