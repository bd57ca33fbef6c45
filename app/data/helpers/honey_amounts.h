#pragma once

#include "data/enums.h"

#include <QString>
#include <optional>
#include <vector>

// Honey harvests are recorded by mass (lb, kg) or by volume (gallon, litre); adding them needs
// the density of honey, which falls as its water content rises.
namespace vd {

enum class HoneyUnitKind { mass, volume };

HoneyUnitKind honeyUnitKind(HoneyUnit unit);
// "lb", "kg", "gal", "L".
QString honeyUnitLabel(HoneyUnit unit);

struct HoneyHarvestAmount {
    double amount = 0; // in its own unit
    std::optional<double> moisturePct;
    HoneyUnit unit = HoneyUnit::lb;
};

struct HoneyTotalSummary {
    double total = 0;
    QString unitLabel;
    // Both mass and volume were added, so volume was turned into mass through the density.
    bool mixed = false;
};

// kg per litre: 1.42 without a moisture value, else a line through 1.4457 at 13 % moisture
// with the moisture clamped to 10 … 25 %.
double honeyDensityKgPerLitre(std::optional<double> moisturePct);

double convertHoneyAmount(double amount, HoneyUnit from, HoneyUnit to,
                          std::optional<double> moisturePct = std::nullopt);

// Totals harvests in one unit: mass when any mass is present (lb, or kg for metric), otherwise
// volume (gallon, or litre for metric). No unit system reads as imperial. Not rounded.
HoneyTotalSummary summarizeHoneyHarvests(const std::vector<HoneyHarvestAmount>& records,
                                         std::optional<Units> units);

HoneyUnit canonicalHoneyUnitFor(std::optional<Units> units);

} // namespace vd
