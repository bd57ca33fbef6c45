#pragma once

// One rounded cell per entry across the full width, filled in the colour its value gives; a gap
// is an empty cell with a thin outline. Usage: new DotTimeline(scores, temperamentColorOf, 28)

#include "shared/charts/chart_series.h"
#include "shared/charts/severity_colors.h"

#include <QWidget>

class QPainter;

namespace vd {

class DotTimeline : public QWidget {
    Q_OBJECT
public:
    DotTimeline(IntSeries series, ValueColor color, int height = 28, qreal cornerRadius = 3,
                QWidget* parent = nullptr);
    void setSeries(IntSeries series);

    static void paint(QPainter& painter, const QRectF& area, const IntSeries& series, const ValueColor& color,
                      qreal cornerRadius = 3, const ColorScheme& scheme = activeColorScheme());

protected:
    void paintEvent(QPaintEvent* event) override;

private:
    IntSeries m_series;
    ValueColor m_color;
    qreal m_radius;
};

} // namespace vd
