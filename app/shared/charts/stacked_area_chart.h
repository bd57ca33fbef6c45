#pragma once

// Three stacked bands over evenly spaced points, from the bottom up: each point gives the share
// (0 to 100) of each band. Usage:
//   auto* chart = new StackedAreaChart(160, {s.primary, s.tertiary, s.error}, this);
//   chart->setPoints({{60, 30, 10}, {40, 50, 10}});

#include "shared/kept_picture.h"

#include <QColor>
#include <QPolygonF>
#include <QWidget>
#include <array>
#include <vector>

namespace vd {

struct StackedAreaPoint {
    double bottom = 0;
    double middle = 0;
    double top = 0;

    bool operator==(const StackedAreaPoint&) const = default;
};

// The three bands' closed outlines in a `width` × `height` box: along the lower line from the
// first point to the last, then back along the upper line. Point i sits at width / (n − 1) × i;
// shares are clamped so the stack never leaves the box. Empty under two points.
std::array<QPolygonF, 3> stackedAreaBands(const std::vector<StackedAreaPoint>& points, double width,
                                          double height);

// The bands filled in their colours at alpha 200; nothing under two points. New points repaint.
class StackedAreaChart : public QWidget {
    Q_OBJECT
public:
    StackedAreaChart(int height, std::array<QColor, 3> colors, QWidget* parent = nullptr);
    void setPoints(std::vector<StackedAreaPoint> points);
    const std::vector<StackedAreaPoint>& points() const { return m_points; }
    const std::array<QColor, 3>& colors() const { return m_colors; }
    // How many times it has painted (tests: new points repaint).
    int paints() const { return m_paints; }

protected:
    void paintEvent(QPaintEvent* event) override;

private:
    std::vector<StackedAreaPoint> m_points;
    std::array<QColor, 3> m_colors;
    int m_paints = 0;
    // The bands as last drawn, with what they were drawn for.
    KeptPicture m_drawn;
    std::vector<StackedAreaPoint> m_drawnPoints;
    bool m_drawnRtl = false;
};

} // namespace vd
