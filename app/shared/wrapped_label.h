#pragma once

#include <QLabel>
#include <array>
#include <memory>
#include <optional>

class QTextLayout;

namespace vd {

// A word-wrapped plain-text label that measures and paints like QLabel, only cheaper. A layout
// asks every wrapped label for its sizes again and again while it settles, and QLabel lays its
// whole text out anew for each answer and for each paint; this one shapes its text once (until
// the text or the font changes), breaks it into lines from that for each width, and remembers
// its answers. Anything it does not handle itself (rich text, selectable text, tabs, pictures, a
// buddy; for painting also right-to-left text, decorated fonts and the disabled look) it leaves
// to QLabel.
class WrappedLabel : public QLabel {
    Q_OBJECT
public:
    explicit WrappedLabel(QWidget* parent = nullptr);
    ~WrappedLabel() override;

    QSize sizeHint() const override;
    QSize minimumSizeHint() const override;
    int heightForWidth(int width) const override;

protected:
    bool event(QEvent* event) override;
    void changeEvent(QEvent* event) override;
    void paintEvent(QPaintEvent* event) override;

private:
    // What the answers were measured for, besides the style and the screen (which announce
    // their changes). The font is compared rather than followed: every move of a widget to
    // another parent tells its whole subtree that the font changed, mostly to the same font.
    struct Measured {
        QString text;
        QFont font;
        Qt::Alignment alignment;
        QMargins contents;
        QSize minimum;
        int maximumWidth = 0;
        int indent = 0;
        int margin = 0;
        int frameWidth = 0;
        bool operator==(const Measured&) const = default;
    };
    struct Height {
        int width = -1;
        int height = 0;
    };
    bool measuresItself() const;
    bool paintsItself() const;
    QTextLayout& shaped() const;
    void refresh() const;
    void forget() const;
    QSize sizeForWidth(int width) const;
    QRect textRect(int width, Qt::Alignment alignment) const;

    mutable std::optional<Measured> m_measured;
    mutable std::unique_ptr<QTextLayout> m_shaped;
    mutable std::optional<std::pair<QSize, QSize>> m_hints;
    mutable std::array<Height, 4> m_heights;
    mutable std::size_t m_next = 0;
};

} // namespace vd
