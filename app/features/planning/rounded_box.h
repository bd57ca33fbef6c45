#pragma once

#include <QColor>
#include <QFrame>

namespace vd {

// A box painted in a theme colour with rounded corners and an optional outline, for the cards,
// pills and rows of the planning views (painted, so no style sheet colours).
class RoundedBox : public QFrame {
    Q_OBJECT
public:
    RoundedBox(const QColor& fill, qreal radius, QWidget* parent = nullptr);

    void setFill(const QColor& fill);
    QColor fill() const { return m_fill; }
    void setOutline(const QColor& colour, qreal width);
    QColor outline() const { return m_outline; }
    qreal outlineWidth() const { return m_outlineWidth; }
    // Fully rounded ends.
    void setPill(bool pill);

protected:
    void paintEvent(QPaintEvent* event) override;

private:
    QColor m_fill;
    qreal m_radius;
    QColor m_outline;
    qreal m_outlineWidth = 0;
    bool m_pill = false;
};

} // namespace vd
