#include "features/reports/painted_text_block.h"

#include "shared/type_label.h"

#include <QFontMetrics>
#include <QGuiApplication>
#include <QHash>
#include <QLayoutItem>
#include <QPainter>
#include <QStyle>
#include <QTextLayout>
#include <array>
#include <atomic>
#include <cstdint>
#include <memory>

namespace vd {

// The boxes of texts measured for one page, by text, font, flags and width.
class PaintedTextMeasures {
public:
    // Told apart by a number never given again: a freed store's address may be another's.
    const std::uint64_t serial = nextSerial();

    int fontIndex(const QFont& font, int dpi) {
        for (std::size_t i = 0; i < m_fonts.size(); ++i)
            if (m_fonts[i].second == dpi && m_fonts[i].first == font)
                return int(i);
        m_fonts.emplace_back(font, dpi);
        return int(m_fonts.size() - 1);
    }
    template <class Measure>
    QSize box(const QString& text, int font, int flags, int width, const Measure& measure) {
        const Key key{text, font, flags, width};
        const auto found = m_boxes.constFind(key);
        if (found != m_boxes.cend())
            return *found;
        const QSize size = measure();
        m_boxes.insert(key, size);
        return size;
    }

private:
    static std::uint64_t nextSerial() {
        static std::atomic<std::uint64_t> next{0};
        return ++next;
    }
    struct Key {
        QString text;
        int font;
        int flags;
        int width;
        bool operator==(const Key&) const = default;
    };
    friend size_t qHash(const Key& key, size_t seed) {
        return qHashMulti(seed, key.text, key.font, key.flags, key.width);
    }
    std::vector<std::pair<QFont, int>> m_fonts;
    QHash<Key, QSize> m_boxes;
};

// One text as a layout item, measured as QLabel measures a plain text without margins or indent.
class PaintedText final : public QLayoutItem {
public:
    PaintedText(const QString& text, const QFont& font, const QColor& color, bool oneLine,
                const PaintedTextBlock* owner)
        : m_text(text)
        , m_font(font)
        , m_color(color)
        , m_oneLine(oneLine)
        , m_owner(owner) {
        // As typeLabel aligns the label: the interface's start side whatever the text.
        m_alignment = startAlignment() | Qt::AlignVCenter;
        // Outside text keeps its own reading order.
        const bool rtlInterface = QGuiApplication::layoutDirection() == Qt::RightToLeft;
        m_ownDirection = !text.isEmpty() && text.isRightToLeft() != rtlInterface;
    }

    const QString& text() const { return m_text; }
    bool oneLine() const { return m_oneLine; }

    QSize sizeHint() const override {
        hints();
        return m_hint.expandedTo(m_least);
    }
    QSize minimumSize() const override {
        hints();
        return m_least;
    }
    QSize maximumSize() const override { return {QWIDGETSIZE_MAX, QWIDGETSIZE_MAX}; }
    Qt::Orientations expandingDirections() const override { return {}; }
    bool isEmpty() const override { return false; }
    void setGeometry(const QRect& rect) override { m_rect = rect; }
    QRect geometry() const override { return m_rect; }
    bool hasHeightForWidth() const override { return !m_oneLine; }
    int heightForWidth(int width) const override {
        for (const auto& [w, h] : m_heights)
            if (w == width)
                return h;
        const int height = sizeFor(width).height();
        m_heights[m_next] = {width, height};
        m_next = (m_next + 1) % m_heights.size();
        return height;
    }

    void paint(QPainter& painter) const {
        if (m_text.isEmpty() || m_rect.isEmpty())
            return;
        const Qt::LayoutDirection direction =
            m_ownDirection ? (m_text.isRightToLeft() ? Qt::RightToLeft : Qt::LeftToRight)
                           : m_owner->layoutDirection();
        painter.setPen(QPen(m_color, 0));
        // Held to its place as a label's own widget holds it: some glyphs reach past their line.
        painter.setClipRect(m_rect);
        if (const QTextLayout* line = shapedLine(direction)) {
            drawLine(painter, *line);
            return;
        }
        painter.setLayoutDirection(direction);
        painter.setFont(m_font);
        painter.drawText(m_rect, textFlags(), m_text);
    }

private:
    // A line of text shaped once for every paint, as QPainter::drawText would lay it out in the
    // painter's direction. None for a wrapped text or one that drawText changes (tabs, line
    // breaks, length variants, spaces at its ends).
    const QTextLayout* shapedLine(Qt::LayoutDirection direction) const {
        if (!m_oneLine)
            return nullptr;
        if (m_shaped && m_shapedDirection == direction)
            return m_shaped.get();
        for (const QChar c : m_text)
            if (c == u'\t' || c == u'\n' || c == u'\r' || c == QChar(0x9c))
                return nullptr;
        if (m_text.front().isSpace() || m_text.back().isSpace())
            return nullptr;
        m_shaped = std::make_unique<QTextLayout>(m_text, m_font, const_cast<PaintedTextBlock*>(m_owner));
        m_shapedDirection = direction;
        QTextOption option;
        option.setTextDirection(direction);
        option.setAlignment(Qt::AlignLeft);
        m_shaped->setTextOption(option);
        m_shaped->setCacheEnabled(true);
        m_shaped->beginLayout();
        QTextLine line = m_shaped->createLine();
        if (line.isValid()) {
            line.setLineWidth(0x01000000);
            line.setPosition(QPointF(0, 0));
        }
        m_shaped->endLayout();
        return m_shaped.get();
    }
    // The line where drawText puts it in the text's place: centred in its height, at its start.
    void drawLine(QPainter& painter, const QTextLayout& layout) const {
        if (layout.lineCount() == 0)
            return;
        const QTextLine line = layout.lineAt(0);
        const QRectF room(m_rect);
        const qreal height = line.ascent() + line.descent();
        const qreal y = (room.height() - height) / 2;
        const qreal x = (textFlags() & Qt::AlignRight) ? room.width() - line.horizontalAdvance() : 0;
        line.draw(&painter, QPointF(room.x() + x, room.y() + y));
    }
    int textFlags() const {
        const Qt::Alignment align =
            QStyle::visualAlignment(m_text.isRightToLeft() ? Qt::RightToLeft : Qt::LeftToRight, m_alignment);
        return int(align) | (m_oneLine ? 0 : int(Qt::TextWordWrap));
    }
    // QLabel's box of the text at `width`; a negative width asks for the preferred box (a
    // wrapped text is then tried narrower, as QLabel does, so that it does not stretch out thin).
    QSize sizeFor(int width) const {
        PaintedTextMeasures& measures = m_owner->measures();
        if (m_measuredBy != measures.serial) {
            m_measuredBy = measures.serial;
            m_fontIndex = measures.fontIndex(m_font, m_owner->logicalDpiY());
        }
        const int flags = textFlags() & ~(Qt::AlignVCenter | Qt::AlignHCenter);
        return measures.box(m_text, m_fontIndex, flags, width, [&] { return measure(width, flags); });
    }
    QSize measure(int width, int flags) const {
        const QFontMetrics metrics(m_font, const_cast<PaintedTextBlock*>(m_owner));
        const bool tryWidth = width < 0 && !m_oneLine;
        if (tryWidth)
            width = std::min(metrics.averageCharWidth() * 80, QWIDGETSIZE_MAX);
        else if (width < 0)
            width = 2000;
        QRect box = metrics.boundingRect(0, 0, width, 2000, flags, m_text);
        if (tryWidth) {
            if (box.height() < 4 * metrics.lineSpacing() && box.width() > width / 2)
                box = metrics.boundingRect(0, 0, width / 2, 2000, flags, m_text);
            if (box.height() < 2 * metrics.lineSpacing() && box.width() > width / 4)
                box = metrics.boundingRect(0, 0, width / 4, 2000, flags, m_text);
        }
        return box.size();
    }
    void hints() const {
        if (m_hint.isValid())
            return;
        m_hint = sizeFor(-1);
        if (m_oneLine) {
            m_least = m_hint;
            return;
        }
        m_least = QSize(sizeFor(0).width(), std::min(sizeFor(QWIDGETSIZE_MAX).height(), m_hint.height()));
    }

    QString m_text;
    QFont m_font;
    QColor m_color;
    bool m_oneLine;
    bool m_ownDirection;
    const PaintedTextBlock* m_owner;
    // The store the font's index is of.
    mutable std::uint64_t m_measuredBy = 0;
    mutable int m_fontIndex = -1;
    Qt::Alignment m_alignment;
    QRect m_rect;
    mutable std::unique_ptr<QTextLayout> m_shaped;
    mutable Qt::LayoutDirection m_shapedDirection = Qt::LeftToRight;
    mutable QSize m_hint;
    mutable QSize m_least;
    mutable std::array<std::pair<int, int>, 4> m_heights{{{-1, 0}, {-1, 0}, {-1, 0}, {-1, 0}}};
    mutable std::size_t m_next = 0;
};

PaintedTextBlock::PaintedTextBlock(QWidget* parent)
    : QWidget(parent) {}

PaintedTextBlock::~PaintedTextBlock() = default;

QLayoutItem* PaintedTextBlock::addText(const QString& text, TypeRole role, const QColor& color, bool oneLine,
                                       bool italic, std::optional<QFont::Weight> weight) {
    // The font a label would have: the role's, filled in from what the block inherits.
    QFont font = typeFont(role).resolve(this->font());
    if (italic)
        font.setItalic(true);
    if (weight)
        font.setWeight(*weight);
    m_texts.push_back(new PaintedText(text, font, color, oneLine, this));
    return m_texts.back();
}

QStringList PaintedTextBlock::texts() const {
    QStringList out;
    out.reserve(qsizetype(m_texts.size()));
    for (const PaintedText* t : m_texts)
        out << t->text();
    return out;
}

void PaintedTextBlock::describeBy(QStringList texts) {
    setAccessibleName(texts.isEmpty() ? QString() : texts.takeFirst());
    setAccessibleDescription(texts.join(QStringLiteral(", ")));
}

QStringList PaintedTextBlock::clippedTexts() const {
    QStringList out;
    for (const PaintedText* t : m_texts)
        if (t->oneLine() && t->geometry().width() + 1 < t->sizeHint().width())
            out << t->text();
    return out;
}

void PaintedTextBlock::shareMeasures(QWidget* root) {
    auto measures = std::make_shared<PaintedTextMeasures>();
    if (auto* block = qobject_cast<PaintedTextBlock*>(root))
        block->m_measures = measures;
    for (PaintedTextBlock* block : root->findChildren<PaintedTextBlock*>())
        block->m_measures = measures;
}

PaintedTextMeasures& PaintedTextBlock::measures() const {
    if (!m_measures)
        m_measures = std::make_shared<PaintedTextMeasures>();
    return *m_measures;
}

void PaintedTextBlock::paintEvent(QPaintEvent*) {
    QPainter painter(this);
    paintTexts(painter);
}

void PaintedTextBlock::paintTexts(QPainter& painter) const {
    painter.save();
    for (const PaintedText* t : m_texts)
        t->paint(painter);
    painter.restore();
}

} // namespace vd
