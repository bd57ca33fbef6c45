#pragma once

// Bars side by side on a common bottom line, one per entry, each as high as its value against
// the maximum and in the colour the value gives; a gap is a 3 px stub. No axes, no labels.
// Usage: layout->addWidget(new BarStripChart(mites, [=](int v) { return varroaColor(v, 3); }, 120, 10));

#include "shared/charts/chart_series.h"
#include "shared/charts/severity_colors.h"

#include <QStringList>
#include <QWidget>

class QPainter;

namespace vd {

// A bar standing on the bottom of `bar` with its top corners rounded by up to `radius`; nothing
// for an empty rectangle.
void fillTopRoundedBar(QPainter& painter, const QRectF& bar, qreal radius, const QColor& color);

class BarStripChart : public QWidget {
    Q_OBJECT
public:
    BarStripChart(IntSeries series, ValueColor color, int height, int maxValue, QWidget* parent = nullptr);
    void setSeries(IntSeries series);
    const IntSeries& series() const { return m_series; }

    // The bars of `series` in `area`; a value above the (clamped) maximum fills the height.
    static void paint(QPainter& painter, const QRectF& area, const IntSeries& series, const ValueColor& color,
                      int maxValue, const ColorScheme& scheme = activeColorScheme());
    // The same shape for reals, all in one colour (the plain chart's bars).
    static void paintPlain(QPainter& painter, const QRectF& area, const RealSeries& series, double maxValue,
                           const QColor& color, const ColorScheme& scheme = activeColorScheme());

    // One text per entry ("12 mites · Mar 5, 2025"): shown on hover over its entry and read out
    // as the chart's accessible description, with `name` as its accessible name.
    void setEntryLabels(const QString& name, QStringList labels);
    const QStringList& entryLabels() const { return m_labels; }

protected:
    void paintEvent(QPaintEvent* event) override;
    bool event(QEvent* event) override;

private:
    IntSeries m_series;
    ValueColor m_color;
    QStringList m_labels;
    int m_maxValue;
};

} // namespace vd
