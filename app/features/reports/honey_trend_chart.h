#pragma once

#include <QDateTime>
#include <QString>
#include <QWidget>
#include <optional>
#include <utility>
#include <vector>

class QLabel;

namespace vd {

struct HoneyTrendPoint {
    QDateTime date{};
    std::optional<QString> source{};
    double value = 0;
};

// A reading over all years (Brix, moisture) as a line with an optional limit; a tap reads the
// nearest point below the plot.
class HoneyTrendChart : public QWidget {
    Q_OBJECT
public:
    HoneyTrendChart(std::vector<HoneyTrendPoint> points, QString unit, std::optional<double> threshold,
                    QString legend, QWidget* parent = nullptr);

    // The padded (lo, hi) the plot spans; a limit stays at least 18 % of it from either edge.
    static std::pair<double, double> range(const std::vector<double>& values,
                                           std::optional<double> threshold);
    // The point a tap at `x` on a plot `width` wide selects, of `count`.
    static int indexForTap(double x, double width, int count);

    std::optional<int> selected() const { return m_selected; }
    void select(int index);
    QString readout() const;

private:
    class Plot;
    std::vector<HoneyTrendPoint> m_points;
    QString m_unit;
    std::optional<double> m_threshold;
    std::optional<int> m_selected;
    Plot* m_plot = nullptr;
    QLabel* m_readout = nullptr;
};

} // namespace vd
