#pragma once

#include <QColor>
#include <QFrame>

namespace vd {

// A box painted in a colour with rounded corners and an optional outline: the cards, pills and
// rows of the planning views, and boxes tinted with a colour that changes with what they show
// (the heat banner, the drought pill, the urgency chips). Painted, so no style sheet colours.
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
    // Filled with `color` at `fillAlpha` and outlined with it at `outlineAlpha` (none at 0).
    void setTint(const QColor& color, double fillAlpha = 0.12, double outlineAlpha = 0.4);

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
