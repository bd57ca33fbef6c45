#pragma once

#include "data/services/reports/public/livestock_production.h"
#include "shared/charts/multi_line_chart.h"

#include <QColor>
#include <QDate>
#include <optional>
#include <vector>

namespace vd {

struct ColorScheme;

// The report narrowed to a kind and an animal: the animals in view and only their series and
// events. The health counts stay those of every animal of the scope. The animals point into the
// data it was made from (a herd of a thousand is not copied for each list), so the narrowed
// data's own list of animals is left empty.
// What the chip rows offer of a herd: its kinds, and the animals of the chosen kind (pointing
// into the herd).
struct LivestockHerdChoices {
    std::vector<LivestockKind> kinds;                // of every animal, in the animals' order
    std::vector<const LivestockData*> animalsOfKind; // the chips' animals
};
LivestockHerdChoices livestockHerdChoices(const std::vector<LivestockData>& animals,
                                          std::optional<LivestockKind> kind);

struct LivestockReportView : LivestockHerdChoices {
    std::vector<const LivestockData*> shownAnimals;
    LivestockProductionData data; // narrowed
};
LivestockReportView livestockReportView(const LivestockProductionData& data,
                                        std::optional<LivestockKind> kind, std::optional<QString> animalId);

// The chart's five colours in turn: primary, secondary, tertiary, orange and purple.
QColor livestockWeightColor(int index, const ColorScheme& scheme);
// The body-condition chart's three colours in turn.
QColor livestockBcsColor(int index, const ColorScheme& scheme);

// The weight series in the shown unit (kilograms for metric), one per animal in order.
std::vector<MultiLineSeries> livestockWeightSeries(const LivestockSeries<LivestockWeightPoint>& weights,
                                                   Units units, const ColorScheme& scheme);
std::vector<MultiLineSeries> livestockBcsSeries(const LivestockSeries<LivestockBcsPoint>& scores,
                                                const ColorScheme& scheme);

// Every animal's milk added up per calendar day, oldest first, in litres for metric.
std::vector<std::pair<QDate, double>> livestockMilkDays(const LivestockSeries<LivestockMilkPoint>& milk,
                                                        Units units);

// "2.0 kg" / "4.4 lb" of a weight in pounds.
QString livestockWeightText(double pounds, Units units);

// The health tiles shown: the counts above 0 in their fixed order.
struct LivestockHealthTile {
    QColor color;
    QString icon;
    QString label;
    std::int64_t count = 0;
};
std::vector<LivestockHealthTile> livestockHealthTiles(const LivestockHealthCount& counts,
                                                      const ColorScheme& scheme);

} // namespace vd
