#pragma once

#include "data/rows/zones_row.h"

#include <QString>
#include <QStringList>
#include <optional>
#include <vector>

namespace vd {

struct SoilTest;

// A crop growing in a bed, with the pH range it prefers.
struct BedCrop {
    QString name;
    double phLow = 0;
    double phHigh = 0;
};

// A plot with what grows in it now; a bed without crops is limed for a general garden.
struct SoilBed {
    Zone plot;
    std::vector<BedCrop> crops;
};

// An amount for one bed: pounds and the same in cups (1.5 cups per pound of granular product).
struct BedConversion {
    QString label;
    double lb = 0;
    double cups = 0;
};

struct SecondaryAmendment {
    QString name;
    QString reason;
    std::vector<BedConversion> perBed;
};

// A soil test in plain words: the urgent actions, a sentence per reading and the amounts per bed.
struct SoilTestInterpretation {
    QStringList flags;
    std::optional<QString> phNote;
    std::optional<QString> phosphorusNote;
    std::optional<QString> potassiumNote;
    std::optional<QString> soilClassNote;
    std::vector<BedConversion> limePerBed;
    // A line for each bed left unlimed because of what grows in it.
    QStringList noLimeBeds;
    // The most any bed needs in all when that is more than one dressing carries: apply the
    // amounts of limePerBed now, then test again before the rest.
    std::optional<double> limeTotalLbPer1000Sqft;
    std::vector<BedConversion> npkPerBed;
    std::vector<SecondaryAmendment> secondaryAmendments;

    bool isEmpty() const;
};

// Reads one stored soil test; pure, writes nothing. Beds are the soil plots among `plots` whose
// area is known, else five standard bed sizes. Lime follows each bed's crops: a bed is limed up to
// the lowest pH its crops prefer, not at all when the soil already reaches it, and to 6.5 when
// nothing grows there.
class SoilTestInterpreter {
public:
    static SoilTestInterpretation interpret(const SoilTest& test, const std::vector<Zone>& plots = {});
    static SoilTestInterpretation interpretForBeds(const SoilTest& test, const std::vector<SoilBed>& beds);
};

} // namespace vd
