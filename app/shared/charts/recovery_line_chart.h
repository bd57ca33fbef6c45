#pragma once

// A running net over time as a step line: a value holds until the next point. An axis of the
// largest, zero (when the line crosses it) and the smallest value on the reading start, the first
// and last dates below. Usage: new RecoveryLineChart(points, formatWhole)

#include "data/services/finance/public/domain_breakeven.h"

#include <QPointF>
#include <QSizeF>
#include <QWidget>
#include <functional>
#include <optional>
#include <vector>

class QLabel;

namespace vd {

struct RecoveryChartGeometry {
    // The step line from the first point; empty under two points.
    std::vector<QPointF> line;
    // The height of the zero line when the values run both sides of zero.
    std::optional<double> zeroY;
};

// `points` in date order: milliseconds since the first and the value. The drawn range always
// holds zero; a range under 0.01 counts as 1.
RecoveryChartGeometry recoveryChartGeometry(const std::vector<std::pair<qint64, double>>& points,
                                            const QSizeF& size);
// The axis texts top to bottom: the largest, 0 when the values run both sides, the smallest.
QStringList recoveryAxisLabels(const std::vector<CumulativePoint>& points,
                               const std::function<QString(const Money&)>& format);

class RecoveryLineChart : public QWidget {
    Q_OBJECT
public:
    static constexpr int kChartHeight = 160;

    RecoveryLineChart(std::vector<CumulativePoint> points, std::function<QString(const Money&)> format,
                      QWidget* parent = nullptr);
    const std::vector<CumulativePoint>& points() const { return m_points; }
    QStringList axisLabels() const;

private:
    std::vector<CumulativePoint> m_points;
    std::vector<QLabel*> m_axis;
};

} // namespace vd
