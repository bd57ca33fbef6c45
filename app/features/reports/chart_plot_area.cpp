/*
 * Fixes a chart area's height and look, and measures taps from the side where reading starts.
 */
#include "features/reports/chart_plot_area.h"

#include <QMouseEvent>

namespace vd {

ChartPlotArea::ChartPlotArea(const QString& objectName, int height, QWidget* parent)
    : QWidget(parent) {
    setObjectName(objectName);
    setFixedHeight(height);
    setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Fixed);
    setCursor(Qt::PointingHandCursor);
}

double ChartPlotArea::readingX(const QMouseEvent* event) const {
    const double x = event->position().x();
    // At width 200, a tap at 30 reads 170 right to left.
    return layoutDirection() == Qt::RightToLeft ? width() - x : x;
}

} // namespace vd
