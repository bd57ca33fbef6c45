#pragma once

#include "data/services/apiary/public/varroa_analysis_data.h"

#include <QColor>
#include <QDateTime>
#include <QWidget>
#include <vector>

namespace vd {

// What the mite timeline draws: each selected hive's counts in the window and its treatments,
// on one scale of dates and counts.
struct VarroaTimelineSeries {
    QColor color;
    std::vector<VarroaCountPoint> counts;
    std::vector<TreatmentMarker> markers;
};

class VarroaTimelineChart : public QWidget {
    Q_OBJECT
public:
    VarroaTimelineChart(std::vector<VarroaTimelineSeries> series, int maximum, int threshold,
                        QWidget* parent);
    static constexpr int kHeight = 160;

    int maximum() const { return m_maximum; }
    // The horizontal place of an instant on a chart `width` wide, left to right; markers beyond
    // the counts' span sit at the edge.
    double xFor(const QDateTime& at, double width) const;

Q_SIGNALS:
    void tapped();

protected:
    void paintEvent(QPaintEvent* event) override;
    void mouseReleaseEvent(QMouseEvent* event) override;

private:
    std::vector<VarroaTimelineSeries> m_series;
    int m_maximum;
    int m_threshold;
    qint64 m_first = 0;
    qint64 m_last = 0;
};

} // namespace vd
