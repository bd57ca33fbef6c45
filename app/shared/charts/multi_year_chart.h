#pragma once

#include <QColor>
#include <QPointF>
#include <QWidget>
#include <array>
#include <cstdint>
#include <vector>

namespace vd {

// One year's twelve monthly counts, January first.
struct MultiYearSeries {
    int year = 0;
    std::array<std::int64_t, 12> monthly{};
    QColor color;
};

// Month j's place in a `width` × `height` box against the top count (at least 1).
QPointF multiYearPlace(int month, std::int64_t count, std::int64_t top, double width, double height);
// The largest monthly count of every series, at least 1.
std::int64_t multiYearTop(const std::vector<MultiYearSeries>& series);

// A line per year across the twelve months, the first (newest) 2 wide, the others 1.5; a new
// series list repaints at once.
class MultiYearChart : public QWidget {
    Q_OBJECT
public:
    explicit MultiYearChart(int height, QWidget* parent = nullptr);
    void setSeries(std::vector<MultiYearSeries> series);
    const std::vector<MultiYearSeries>& series() const { return m_series; }

protected:
    void paintEvent(QPaintEvent* event) override;

private:
    std::vector<MultiYearSeries> m_series;
};

} // namespace vd
