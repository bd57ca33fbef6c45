/*
 * Keeps the full text apart from the text QLabel shows, and cuts it afresh whenever the text,
 * width or font changes.
 */
#include "shared/elided_label.h"

#include <QEvent>

namespace vd {

ElidedLabel::ElidedLabel(const QString& text, QWidget* parent)
    : QLabel(parent) {
    // Ignored lets a layout make the label narrower than its text, which is what makes cutting
    // necessary.
    setSizePolicy(QSizePolicy::Ignored, QSizePolicy::Preferred);
    setFullText(text);
}

void ElidedLabel::setFullText(const QString& text) {
    m_full = text;
    updateGeometry();
    refit();
}

QSize ElidedLabel::minimumSizeHint() const {
    return {fontMetrics().horizontalAdvance(QStringLiteral("…")) * 3, QLabel::minimumSizeHint().height()};
}

QSize ElidedLabel::sizeHint() const {
    // Measures m_full, since the shown text may already be cut and would ask for too little room.
    return {fontMetrics().horizontalAdvance(m_full) + contentsMargins().left() + contentsMargins().right() +
                2,
            QLabel::sizeHint().height()};
}

void ElidedLabel::resizeEvent(QResizeEvent* event) {
    QLabel::resizeEvent(event);
    refit();
}

void ElidedLabel::changeEvent(QEvent* event) {
    QLabel::changeEvent(event);
    if (event->type() == QEvent::FontChange)
        refit();
}

void ElidedLabel::refit() {
    const int room = contentsRect().width();
    const QString shown = fontMetrics().elidedText(m_full, Qt::ElideRight, room);
    setText(shown);
    // Text that fits clears the tooltip left from a narrower width.
    setToolTip(shown == m_full ? QString() : m_full);
}

} // namespace vd
