/*
 * Declares a fixed-size ring that animates itself: its own timer advances the angle and requests
 * the repaint.
 */
#pragma once

#include <QWidget>

namespace vd {

// A small spinning progress ring.
class ProgressRing : public QWidget {
    Q_OBJECT
public:
    explicit ProgressRing(QWidget* parent = nullptr, int diameter = 36, qreal strokeWidth = 4);
    QSize sizeHint() const override { return {m_diameter, m_diameter}; }

protected:
    void paintEvent(QPaintEvent* event) override;
    void timerEvent(QTimerEvent* event) override;

private:
    int m_diameter;
    qreal m_stroke;
    // Where the arc starts, in degrees, wrapped to stay below 360.
    int m_angle = 0;
};

} // namespace vd
