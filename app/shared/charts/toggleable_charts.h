#pragma once

// Charts that show bars or a line as the user's chart style says (ChartStyleToggle switches
// every one on screen at once). Usage:
//   new ToggleableSeverityChart(mites, [=](int v) { return varroaColor(v, threshold); }, 120, 10, this);
//   new ToggleablePlainChart(frameCounts, this);

#include "shared/charts/chart_series.h"
#include "shared/charts/chart_style.h"
#include "shared/charts/severity_colors.h"
#include "shared/providers/consumer_ref.h"

#include <QWidget>

class QStackedLayout;

namespace vd {

class BarStripChart;
class SparklineChart;

// The shared half: follows chartStyleProvider and shows page 0 (bars) or 1 (line).
class ToggleableChart : public QWidget {
    Q_OBJECT
public:
    ChartStyle shownStyle() const { return m_style; }

protected:
    ToggleableChart(int height, QWidget* parent, ProviderContainer* container);
    void setPages(QWidget* bars, QWidget* line);

private:
    void showStyle(ChartStyle style);

    ConsumerRef m_ref;
    QStackedLayout* m_pages = nullptr;
    ChartStyle m_style = ChartStyle::bar;
};

// Bars in severity colours, or a line in the colour of the last value (of 0 without one).
class ToggleableSeverityChart : public ToggleableChart {
    Q_OBJECT
public:
    ToggleableSeverityChart(IntSeries series, ValueColor color, int height, int maxValue,
                            QWidget* parent = nullptr, ProviderContainer* container = nullptr);
    SparklineChart* line() const { return m_line; }
    BarStripChart* bars() const { return m_bars; }

private:
    BarStripChart* m_bars;
    SparklineChart* m_line;
};

// 48 px high: primary-coloured bars against the largest value, or a primary line.
class ToggleablePlainChart : public ToggleableChart {
    Q_OBJECT
public:
    static constexpr int kHeight = 48;
    explicit ToggleablePlainChart(RealSeries series, QWidget* parent = nullptr,
                                  ProviderContainer* container = nullptr);

    // The bar chart's maximum: the largest value, or 1 when there is none above 0.
    static double barMaximum(const RealSeries& series);
};

} // namespace vd
