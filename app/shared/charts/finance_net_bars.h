#pragma once

// Signed monthly nets as bars above (gains) and below (losses) a baseline, with a short label
// under each; a tap shows the month and its net. Usage: new FinanceNetBars(items, format, 44)

#include <QString>
#include <QWidget>
#include <functional>
#include <vector>

namespace vd {

struct FinanceNetBarItem {
    QString label;
    QString tapLabel;
    double value = 0;
    // The net as money text for the tap.
    QString valueText;
};

// The length of one bar: up for a gain, down for a loss, scaled by the largest magnitude (at least
// 1) to the usable half of `height` (half of it minus 4).
struct FinanceNetBarLength {
    double up = 0;
    double down = 0;
};
std::vector<FinanceNetBarLength> financeNetBarLengths(const std::vector<double>& values, double height);

class FinanceNetBars : public QWidget {
    Q_OBJECT
public:
    FinanceNetBars(std::vector<FinanceNetBarItem> items, int barHeight, QWidget* parent = nullptr);
    const std::vector<FinanceNetBarItem>& items() const { return m_items; }
    // The item under a point of the widget, or -1 (reading order follows the layout direction).
    int itemAt(const QPoint& point) const;

protected:
    void paintEvent(QPaintEvent* event) override;
    void mouseReleaseEvent(QMouseEvent* event) override;

private:
    QRectF columnOf(int index) const;

    std::vector<FinanceNetBarItem> m_items;
    int m_barHeight;
};

} // namespace vd
