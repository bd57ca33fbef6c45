#pragma once

#include "shared/kept_picture.h"

#include <QColor>
#include <QDate>
#include <QFuture>
#include <QImage>
#include <QPointF>
#include <QString>
#include <QWidget>
#include <atomic>
#include <functional>
#include <memory>
#include <optional>
#include <utility>
#include <vector>

namespace vd {

// One line of a multi-line chart: its points (day, value) in order, in one colour.
struct MultiLineSeries {
    QString key;
    QColor color;
    std::vector<std::pair<QDate, double>> points;
};

struct MultiLineScale {
    QDate first;
    QDate last;
    double lowest = 0;
    double highest = 0;
};

// The scale that holds every point: the earliest to the latest day, the lowest to the highest
// value. None without a point.
std::optional<MultiLineScale> multiLineScaleOf(const std::vector<MultiLineSeries>& series);

// A point's place in a `width` × `height` box: whole calendar days after the first day over
// (the days of the scale + 1) across, the value's share of the range up from the bottom (a range
// under 0.001 counts as 1). Always finite.
QPointF multiLinePlace(const std::pair<QDate, double>& point, const MultiLineScale& scale, double width,
                       double height);

// Lines of width 2 through each series' points, a dot of radius 3 at each point; no axes. A new
// series or scale repaints at once.
class MultiLineChart : public QWidget {
    Q_OBJECT
public:
    MultiLineChart(int height, QWidget* parent = nullptr);
    ~MultiLineChart() override;
    void setData(std::vector<MultiLineSeries> series, MultiLineScale scale);
    const std::vector<MultiLineSeries>& series() const { return m_series; }
    const MultiLineScale& scale() const { return m_scale; }
    // How many times it has painted (tests: a new series repaints).
    int paints() const { return m_paints; }
    // Where the lines are drawn when the chart takes a new size: the drawing is handed over and its
    // picture comes back, painted as the chart would paint it, while the page around is laid out
    // and painted (a large herd's lines take about as long as all the rest of its first paint).
    // Unset, or when the picture cannot be drawn, the chart draws them as it paints.
    using DrawElsewhere = std::function<QFuture<QImage>(std::function<QImage()>)>;
    void drawElsewhere(DrawElsewhere elsewhere) { m_elsewhere = std::move(elsewhere); }

protected:
    void paintEvent(QPaintEvent* event) override;
    void resizeEvent(QResizeEvent* event) override;

private:
    // The lines of `series` in a `size` box, as the chart paints them.
    static void paintLines(QPaintDevice& device, const std::vector<MultiLineSeries>& series,
                           const MultiLineScale& scale, QSizeF size, bool rightToLeft);
    void drawAhead();

    std::vector<MultiLineSeries> m_series;
    MultiLineScale m_scale;
    int m_paints = 0;
    // The lines as last painted, copied on later paints of the same size and direction: a page is
    // painted again as it settles, and a large herd's lines are hundreds of antialiased strokes.
    KeptPicture m_painted;
    bool m_paintedRightToLeft = false;
    DrawElsewhere m_elsewhere;
    // The picture being drawn elsewhere, and for what size, resolution and direction.
    // A drawing not yet begun is let go (a worker may be busy with something long) and skipped
    // when its turn comes; one begun is waited for, as drawing it here would take as long.
    enum class Turn { waiting, drawing, letGo };
    struct Ahead {
        QFuture<QImage> picture;
        std::shared_ptr<std::atomic<Turn>> turn;
        QSize size;
        qreal ratio = 1;
        bool rightToLeft = false;
    };
    void letGo();
    std::optional<Ahead> m_ahead;
};

} // namespace vd
