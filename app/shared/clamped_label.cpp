#include "shared/clamped_label.h"

#include <QEvent>
#include <QFontMetrics>
#include <QTextLayout>
#include <algorithm>

namespace vd {

ClampedLabel::ClampedLabel(int maxLines, const QString& text, QWidget* parent)
    : QLabel(parent)
    , m_maxLines(std::max(1, maxLines)) {
    setTextFormat(Qt::PlainText);
    setWordWrap(true);
    setSizePolicy(QSizePolicy::Preferred, QSizePolicy::Preferred);
    setFullText(text);
}

void ClampedLabel::setFullText(const QString& text) {
    m_full = text;
    setText(text);
    refit();
    updateGeometry();
}

QString ClampedLabel::clamp(const QString& text, const QFont& font, int width, int maxLines) {
    if (width <= 0 || text.isEmpty())
        return text;
    QTextLayout layout(text, font);
    QTextOption option;
    option.setWrapMode(QTextOption::WrapAtWordBoundaryOrAnywhere);
    layout.setTextOption(option);
    layout.beginLayout();
    QString shown;
    for (int line = 1;; ++line) {
        QTextLine l = layout.createLine();
        if (!l.isValid())
            break;
        l.setLineWidth(width);
        const int end = l.textStart() + l.textLength();
        if (line == maxLines && end < text.size()) {
            // The rest, with the ellipsis, on the last line the label may use.
            shown +=
                QFontMetrics(font).elidedText(text.mid(l.textStart()).simplified(), Qt::ElideRight, width);
            break;
        }
        shown += text.mid(l.textStart(), l.textLength());
    }
    layout.endLayout();
    return shown;
}

int ClampedLabel::heightForWidth(int width) const {
    const QMargins m = contentsMargins();
    const int lines = std::max(1, m_maxLines);
    const int most = fontMetrics().lineSpacing() * lines + m.top() + m.bottom();
    return std::min(QLabel::heightForWidth(width), most);
}

QSize ClampedLabel::sizeHint() const {
    QSize s = QLabel::sizeHint();
    s.setHeight(std::min(s.height(), heightForWidth(s.width())));
    return s;
}

QSize ClampedLabel::minimumSizeHint() const {
    QSize s = QLabel::minimumSizeHint();
    s.setHeight(std::min(s.height(), fontMetrics().lineSpacing() * m_maxLines + contentsMargins().top() +
                                         contentsMargins().bottom()));
    return s;
}

void ClampedLabel::resizeEvent(QResizeEvent* event) {
    QLabel::resizeEvent(event);
    refit();
}

void ClampedLabel::changeEvent(QEvent* event) {
    QLabel::changeEvent(event);
    if (event->type() == QEvent::FontChange)
        refit();
}

void ClampedLabel::refit() {
    const QString shown = clamp(m_full, font(), contentsRect().width(), m_maxLines);
    if (shown != text())
        setText(shown);
    setToolTip(shown == m_full ? QString() : m_full);
}

} // namespace vd
