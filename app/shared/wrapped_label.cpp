#include "shared/wrapped_label.h"

#include <QEvent>
#include <QFontMetricsF>
#include <QPainter>
#include <QStyle>
#include <QStyleOption>
#include <QTextDocument>
#include <QTextLayout>
#include <cmath>
#include <limits>

namespace vd {

WrappedLabel::WrappedLabel(QWidget* parent)
    : QLabel(parent) {
    setWordWrap(true);
}

WrappedLabel::~WrappedLabel() = default;

bool WrappedLabel::measuresItself() const {
    if (!wordWrap() || buddy() || movie() || !pixmap().isNull() || !picture().isNull() ||
        (textInteractionFlags() &
         (Qt::TextSelectableByMouse | Qt::TextSelectableByKeyboard | Qt::TextEditable)))
        return false;
    const Qt::TextFormat format = textFormat();
    if (format != Qt::PlainText && format != Qt::AutoText)
        return false;
    refresh();
    const QString& t = m_measured->text;
    // An empty label is measured as one character; tabs are expanded and "\x9c" separates length
    // variants when QLabel lays text out.
    return !t.isEmpty() && !t.contains(u'\t') && !t.contains(QChar(0x9c)) &&
           (format == Qt::PlainText || !Qt::mightBeRichText(t));
}

void WrappedLabel::refresh() const {
    Measured now{text(),         font(),   alignment(), contentsMargins(), minimumSize(),
                 maximumWidth(), indent(), margin(),    frameWidth()};
    if (m_measured && *m_measured == now)
        return;
    forget();
    m_measured = std::move(now);
}

void WrappedLabel::forget() const {
    m_shaped.reset();
    m_hints.reset();
    m_heights.fill({});
    m_next = 0;
}

QTextLayout& WrappedLabel::shaped() const {
    if (!m_shaped) {
        QString shown = m_measured->text;
        for (QChar& c : shown) {
            if (c == u'\r')
                c = u' ';
            else if (c == u'\n')
                c = QChar::LineSeparator;
        }
        m_shaped = std::make_unique<QTextLayout>(shown, m_measured->font);
        QTextOption option;
        option.setTextDirection(Qt::LeftToRight);
        option.setAlignment(Qt::AlignLeft);
        m_shaped->setTextOption(option);
        // Kept open: each width only breaks the shaped text into lines anew.
        m_shaped->beginLayout();
    }
    return *m_shaped;
}

namespace {

struct BrokenLines {
    qreal height;
    qreal widest;
};

// Lays `layout` out in lines of `width` px, one under the other as QLabel spaces them, stopping
// once they reach `stopAt`.
BrokenLines breakIntoLines(QTextLayout& layout, qreal width, qreal leading,
                           qreal stopAt = std::numeric_limits<qreal>::max()) {
    layout.clearLayout();
    const qreal lineWidth = std::max<qreal>(0, width);
    qreal height = -leading;
    qreal widest = 0;
    for (;;) {
        QTextLine line = layout.createLine();
        if (!line.isValid())
            break;
        line.setLineWidth(lineWidth);
        height = std::ceil(height + leading);
        line.setPosition(QPointF(0, height));
        height += line.ascent() + line.descent();
        widest = std::max(widest, line.naturalTextWidth());
        if (height >= stopAt)
            break;
    }
    return {height, widest};
}

} // namespace

// The text's box when broken into lines of `width` px and aligned in them, as
// QFontMetrics::boundingRect gives it for a word-wrapped label, from the text shaped once.
QRect WrappedLabel::textRect(int width, Qt::Alignment alignment) const {
    const QFontMetricsF metrics(m_measured->font);
    const QRectF room(QRect(0, 0, width, 2000));
    QTextLayout& layout = shaped();
    const auto [height, widest] = breakIntoLines(layout, room.width(), metrics.leading());
    const Qt::Alignment align =
        QStyle::visualAlignment(Qt::LeftToRight, alignment & ~(Qt::AlignVCenter | Qt::AlignHCenter));
    qreal x = 0;
    qreal y = 0;
    if (align & Qt::AlignBottom)
        y = room.height() - height;
    if (align & Qt::AlignRight)
        x = room.width() - widest;
    return QRectF(room.x() + x, room.y() + y, widest, height).toAlignedRect();
}

// QLabel's own measure of a word-wrapped plain text: its box at `width` with the label's
// margins and indent; a negative width asks for the preferred box.
QSize WrappedLabel::sizeForWidth(int width) const {
    const Measured& m = *m_measured;
    if (m.minimum.width() > 0)
        width = std::max(width, m.minimum.width());
    const QSize margins(m.contents.left() + m.contents.right(), m.contents.top() + m.contents.bottom());
    int hextra = 2 * m.margin;
    int vextra = hextra;
    const QFontMetrics metrics(m.font);
    const Qt::Alignment align =
        QStyle::visualAlignment(m.text.isRightToLeft() ? Qt::RightToLeft : Qt::LeftToRight, m.alignment);
    int indent = m.indent;
    if (indent < 0 && m.frameWidth)
        indent = metrics.horizontalAdvance(u'x') - m.margin * 2;
    if (indent > 0) {
        if (align & (Qt::AlignLeft | Qt::AlignRight))
            hextra += indent;
        if (align & (Qt::AlignTop | Qt::AlignBottom))
            vextra += indent;
    }
    const bool preferred = width < 0;
    if (preferred)
        width = std::min(metrics.averageCharWidth() * 80, m.maximumWidth);
    width -= hextra + margins.width();
    QRect box = textRect(width, align);
    // A short text is tried narrower, as QLabel does, so that it does not stretch out thin.
    if (preferred && box.height() < 4 * metrics.lineSpacing() && box.width() > width / 2)
        box = textRect(width / 2, align);
    if (preferred && box.height() < 2 * metrics.lineSpacing() && box.width() > width / 4)
        box = textRect(width / 4, align);
    return (QSize(box.width() + hextra, box.height() + vextra) + margins).expandedTo(m.minimum);
}

QSize WrappedLabel::minimumSizeHint() const {
    ensurePolished();
    if (!measuresItself())
        return QLabel::minimumSizeHint();
    if (!m_hints) {
        const QSize preferred = sizeForWidth(-1);
        QSize least(sizeForWidth(0).width(), sizeForWidth(QWIDGETSIZE_MAX).height());
        least.setHeight(std::min(least.height(), preferred.height()));
        m_hints = {preferred, least};
    }
    return m_hints->second;
}

QSize WrappedLabel::sizeHint() const {
    if (!measuresItself())
        return QLabel::sizeHint();
    minimumSizeHint();
    return m_hints->first;
}

int WrappedLabel::heightForWidth(int width) const {
    if (!measuresItself())
        return QLabel::heightForWidth(width);
    for (const Height& h : m_heights)
        if (h.width == width)
            return h.height;
    const int height = sizeForWidth(width).height();
    m_heights[m_next] = {width, height};
    m_next = (m_next + 1) % m_heights.size();
    return height;
}

bool WrappedLabel::paintsItself() const {
    if (!measuresItself() || !isEnabled() || m_measured->text.isRightToLeft())
        return false;
    const QFont& font = m_measured->font;
    return !font.underline() && !font.overline() && !font.strikeOut();
}

// QLabel's paint of a plain text (its frame, then the text as QPainter::drawText sets it in the
// label's text rectangle), from the text shaped once.
void WrappedLabel::paintEvent(QPaintEvent* event) {
    if (!paintsItself()) {
        QLabel::paintEvent(event);
        return;
    }
    const Measured& m = *m_measured;
    QPainter painter(this);
    drawFrame(&painter);
    QRect rect = contentsRect().adjusted(m.margin, m.margin, -m.margin, -m.margin);
    const Qt::Alignment align = QStyle::visualAlignment(Qt::LeftToRight, m.alignment);
    int indent = m.indent;
    if (indent < 0 && m.frameWidth)
        indent = fontMetrics().horizontalAdvance(u'x') / 2 - m.margin;
    if (indent > 0) {
        if (align & Qt::AlignLeft)
            rect.setLeft(rect.left() + indent);
        if (align & Qt::AlignRight)
            rect.setRight(rect.right() - indent);
        if (align & Qt::AlignTop)
            rect.setTop(rect.top() + indent);
        if (align & Qt::AlignBottom)
            rect.setBottom(rect.bottom() - indent);
    }
    QStyleOption option;
    option.initFrom(this);
    painter.setPen(QPen(option.palette.brush(foregroundRole()), painter.pen().widthF()));

    const QRectF room(rect);
    const QFontMetricsF metrics(m.font);
    QTextLayout& layout = shaped();
    // Lines past the bottom are not drawn.
    const auto [height, widest] = breakIntoLines(layout, room.width(), metrics.leading(), room.height());
    qreal x = 0;
    qreal y = 0;
    if (align & Qt::AlignBottom)
        y = room.height() - height;
    else if (align & Qt::AlignVCenter)
        y = (room.height() - height) / 2;
    if (align & Qt::AlignRight)
        x = room.width() - widest;
    else if (align & Qt::AlignHCenter)
        x = (room.width() - widest) / 2;
    const bool clip = !room.contains(QRectF(room.x() + x, room.y() + y, widest, height));
    if (clip)
        painter.setClipRect(room, Qt::IntersectClip);
    for (int i = 0; i < layout.lineCount(); ++i) {
        const QTextLine line = layout.lineAt(i);
        const qreal advance = line.horizontalAdvance();
        x = 0;
        if (align & Qt::AlignRight)
            x = room.width() - advance;
        else if (align & Qt::AlignHCenter)
            x = (room.width() - advance) / 2;
        line.draw(&painter, QPointF(room.x() + x, room.y() + y));
    }
}

bool WrappedLabel::event(QEvent* event) {
    // On another screen the same font may measure differently.
    if (event->type() == QEvent::ScreenChangeInternal)
        forget();
    return QLabel::event(event);
}

void WrappedLabel::changeEvent(QEvent* event) {
    switch (event->type()) {
    case QEvent::ApplicationFontChange:
    case QEvent::StyleChange:
    case QEvent::LayoutDirectionChange:
        forget();
        break;
    default:
        break;
    }
    QLabel::changeEvent(event);
}

} // namespace vd
