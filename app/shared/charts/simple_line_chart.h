#pragma once

// One line through values spread evenly across the width, a dot at each value, over a shaded
// band of the value range (the optimal pH 6.0–7.0, say). Usage:
//   auto* chart = new SimpleLineChart(80, s.primary, this);
//   chart->setBand(6.0, 7.0, bandColor);
//   chart->setValues({6.2, 6.8, 5.9});

#include <QColor>
#include <QPointF>
#include <QRectF>
#include <QWidget>
#include <optional>
#include <vector>

namespace vd {

struct SimpleLineBand {
    double low = 0;
    double high = 0;
};

struct SimpleLineGeometry {
    std::vector<QPointF> points;
    // The band across the full width, when there is one and a value to draw.
    std::optional<QRectF> band;
};

// The places in a `width` × `height` box. The range runs from the smallest value (and the band's
// low) to the largest (and the band's high); one under 0.001 counts as 1. A single value sits at
// the left edge. Never a NaN or infinite coordinate; nothing without values.
SimpleLineGeometry simpleLineGeometry(const std::vector<double>& values, std::optional<SimpleLineBand> band,
                                      double width, double height);

class SimpleLineChart : public QWidget {
    Q_OBJECT
public:
    SimpleLineChart(int height, QColor lineColor, QWidget* parent = nullptr);
    void setBand(double low, double high, QColor color);
    // Repaints when the values differ from those shown.
    void setValues(std::vector<double> values);
    const std::vector<double>& values() const { return m_values; }
    int paints() const { return m_paints; }

protected:
    void paintEvent(QPaintEvent* event) override;

private:
    std::vector<double> m_values;
    std::optional<SimpleLineBand> m_band;
    QColor m_lineColor;
    QColor m_bandColor;
    int m_paints = 0;
};

} // namespace vd
