#pragma once

#include "data/rows/crops_row.h"
#include "data/rows/varieties_row.h"

#include <QString>
#include <optional>
#include <vector>

namespace vd {

// Where a variety's grow facts come from.
struct FactSource {
    QString name;
    std::optional<QString> url;
    bool operator==(const FactSource&) const = default;
};

// One fact card: "Spacing" / "18 in".
struct VarietyFact {
    QString label;
    QString value;
    bool operator==(const VarietyFact&) const = default;
};

// A named variety often carries only some facts: each missing one is taken from the crop's
// default variety, and the sources of both are combined. A default variety (or none to merge
// with) comes back unchanged.
Variety mergeCropDefaultFacts(const Variety& variety, const std::optional<Variety>& cropDefault);
// Whether the variety has anything to show as grow facts (the latin name, the longest days and
// the sources do not count).
bool varietyHasGrowInfo(const Variety& variety);
// The sources JSON (an array of {"name", "url"}), else the single source name and address; a
// malformed JSON counts as absent.
std::vector<FactSource> varietySources(const Variety& variety);
// The sources of both, the variety's first, unique by name; the variety's own JSON unchanged
// when fewer than two are left.
std::optional<QString> combinedSourcesJson(const Variety& variety, const Variety& cropDefault);

// The fact cards of a (merged) variety, in the order a perennial or an annual crop shows them.
std::vector<VarietyFact> varietyFacts(const Crop& crop, const Variety& variety);
// "Zone 5–9", "Zone 7"; none without either zone.
std::optional<QString> hardinessZoneLabel(const Variety& variety);
// "Acidic to neutral (pH < 8)" from "acidic, neutral". A stored number range ("6.2-6.8") is shown
// as stored, with no word hint.
std::optional<QString> soilPhLabel(const std::optional<QString>& soilPh);
// "Days to maturity": "70 days", "60–75 days"; none without the shortest.
std::optional<QString> maturityDaysText(const Variety& variety);

} // namespace vd
