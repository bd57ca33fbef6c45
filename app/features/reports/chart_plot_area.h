#pragma once

#include <QWidget>

class QMouseEvent;

namespace vd {

// The drawing area of a report chart: a fixed height, as wide as it is offered, with a pointing
// hand over it, since a tap on it reads a point.
class ChartPlotArea : public QWidget {
public:
    ChartPlotArea(const QString& objectName, int height, QWidget* parent);

protected:
    // How far from the line's start a tap lies (from the right edge right to left).
    double readingX(const QMouseEvent* event) const;
};

} // namespace vd
