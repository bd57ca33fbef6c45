#pragma once

// Flyable days by month: a bar per month against one scale, a thin line at the month's normal and
// the month's first letter under it; months in drought take the amber colour.
// Usage: layout->addWidget(new MonthStripChart(readout.strip, droughtMonths, 90, parent));

#include "data/services/apiary/public/hive_weather_surface.h"

#include <QSet>
#include <QWidget>
#include <vector>

namespace vd {

class MonthStripChart : public QWidget {
    Q_OBJECT
public:
    // `stripHeight` is the bars' area; the letters go below it.
    MonthStripChart(std::vector<MonthStripCell> cells, QSet<int> droughtMonths, int stripHeight,
                    QWidget* parent = nullptr);
    const std::vector<MonthStripCell>& cells() const { return m_cells; }
    // The largest of 1 and every month's days and normal.
    double scale() const;
    // A bar's height in a strip `area` high.
    double barHeight(const MonthStripCell& cell, double area) const;

protected:
    void paintEvent(QPaintEvent* event) override;

private:
    std::vector<MonthStripCell> m_cells;
    QSet<int> m_drought;
    int m_stripHeight;
};

} // namespace vd
