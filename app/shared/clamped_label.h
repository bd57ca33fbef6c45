#pragma once

#include <QLabel>

namespace vd {

// A wrapping plain-text label that shows at most `maxLines` lines and ends the last one with an
// ellipsis when the text runs on; the whole text is its tooltip then. Unlike a maximum height,
// it never slices a line through the middle.
class ClampedLabel : public QLabel {
    Q_OBJECT
public:
    explicit ClampedLabel(int maxLines, const QString& text = {}, QWidget* parent = nullptr);
    void setFullText(const QString& text);
    const QString& fullText() const { return m_full; }
    int maxLines() const { return m_maxLines; }
    bool isClamped() const { return text() != m_full; }

    int heightForWidth(int width) const override;
    QSize sizeHint() const override;
    QSize minimumSizeHint() const override;

    // The part of `text` that fits in `maxLines` lines of `width` px, the last one elided.
    static QString clamp(const QString& text, const QFont& font, int width, int maxLines);

protected:
    void resizeEvent(QResizeEvent* event) override;
    void changeEvent(QEvent* event) override;

private:
    void refit();
    QString m_full;
    int m_maxLines;
};

} // namespace vd
