#pragma once

#include "data/tables/crops_table.h"

#include <QDateTime>
#include <QStringList>
#include <optional>
#include <vector>

namespace vd {

// The crop tables the irrigation advice scales by: how thirsty a crop is against reference ET
// (its coefficient) and how deep its roots reach, by crop name and then by use.
double cropKc(const Crop& crop);
double rootDepthFt(const Crop& crop);
// The crop names the two tables hold, each a name a catalogue crop goes by.
QStringList cropKcNames();
QStringList rootDepthNames();

// A planting's roots: they start growing on `anchorDate` (the transplant date, else the start).
struct RootDepthEntry {
    QDateTime anchorDate;
    Crop crop;
    std::optional<int> daysToMaturity{}; // the variety's
};

// The depth the roots reach by `now`: an annual follows an S-curve to maturity (90 days when
// unknown); a perennial grows from 1.5 ft (or less) to full depth over its first year.
double effectiveRootDepthFt(const RootDepthEntry& entry, const QDateTime& now);
// The same for a crop `days` whole days after its anchor date (negative: before it).
double effectiveRootDepthFt(const Crop& crop, std::optional<int> daysToMaturity, qint64 days);
// From 0.1 at sowing to 1.0 at maturity.
double establishmentFraction(int days, int maturityDays);

// The mean coefficient of the crops (1.0 without crops).
double aggregateKc(const std::vector<Crop>& crops);
// The mean effective root depth (none without entries).
std::optional<double> aggregateEffectiveRootDepthFt(const std::vector<RootDepthEntry>& entries,
                                                    const QDateTime& now);

} // namespace vd
