#pragma once

// Columns side by side, each holding at most one bar that spans from one height to another above
// the strip's bottom (a bar standing on the bottom starts at 0); an empty column is a gap. The
// first column sits at the reading start. Usage:
//   auto* bars = new RangeBarStrip(60, {.color = s.primary, .sideGap = 2}, this);
//   bars->setBars({RangeBar{0, 42}, std::nullopt, RangeBar{0, 2}});

#include <QColor>
#include <QRectF>
#include <QStringList>
#include <QWidget>
#include <optional>
#include <vector>

namespace vd {

struct RangeBar {
    double bottom = 0;
    double top = 0;

    bool operator==(const RangeBar&) const = default;
};

struct RangeBarLook {
    QColor color;
    double sideGap = 1;
    double radius = 2;
    // Only the top corners rounded (bars standing on the bottom), else all four.
    bool topCornersOnly = true;
};

// Each column's bar in a `width` × `height` box, left to right: `sideGap` inside each side of its
// column, its edges clamped into the box; none for an empty column.
std::vector<std::optional<QRectF>> rangeBarRects(const std::vector<std::optional<RangeBar>>& bars,
                                                 double width, double height, double sideGap);

class RangeBarStrip : public QWidget {
    Q_OBJECT
public:
    RangeBarStrip(int height, RangeBarLook look, QWidget* parent = nullptr);
    // Repaints when the bars differ; `tips` (one per column, or none) show when hovering a column.
    void setBars(std::vector<std::optional<RangeBar>> bars, QStringList tips = {});
    const std::vector<std::optional<RangeBar>>& bars() const { return m_bars; }
    // The column under a point of the widget, or -1.
    int columnAt(const QPoint& point) const;
    QString tipAt(int column) const { return m_tips.value(column); }
    int paints() const { return m_paints; }

protected:
    bool event(QEvent* event) override;
    void paintEvent(QPaintEvent* event) override;

private:
    std::vector<std::optional<RangeBar>> m_bars;
    QStringList m_tips;
    RangeBarLook m_look;
    int m_paints = 0;
};

} // namespace vd
