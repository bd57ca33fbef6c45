#pragma once

#include "data/services/animals/public/egg_productivity_report.h"

#include <QRectF>
#include <QSizeF>
#include <QWidget>
#include <array>
#include <optional>

namespace vd {

// Where the twelve monthly bars of a report go in a box of `size`: last year's full-column bar
// (none without last year) and this year's narrow bar in front, both standing on the bottom.
struct EggMonthBars {
    std::optional<QRectF> lastYear;
    QRectF thisYear;
};
std::array<EggMonthBars, 12> eggMonthBars(const EggProductivityReport& report, const QSizeF& size);

// This year's eggs by month over last year's, month initials under them and a legend.
class EggProductivityChart : public QWidget {
    Q_OBJECT
public:
    EggProductivityChart(const EggProductivityReport& report, int height, QWidget* parent = nullptr);
};

} // namespace vd
