#pragma once

#include "data/enums.h"
#include "data/services/catalogue/public/livestock_breeds_row.h"

#include <QString>
#include <QStringList>

namespace vd {

// A breed of the livestock catalogue is a row of `livestock_breeds` (LivestockBreed).

// One kind of the breed catalogue ("goat", "cattle", "donkey" …) with how many breeds it holds and
// their purposes in the order first met.
struct LivestockBreedKindSummary {
    QString kind{};
    int breeds = 0;
    QStringList purposes{};
    bool operator==(const LivestockBreedKindSummary&) const = default;
};

// What the numbers of a breed fact measure, by the unit its key stores them in.
enum class BreedFactMeasure {
    percent,
    microns,
    usGallons,
    inches,
    ounces,
    pounds,
    // Small weights, such as a day's gain: grams in metric.
    poundsInGrams,
};

// How the guide writes a breed's facts.
class BreedFactText {
public:
    // A weight in the profile's units: pounds as they are, kilograms rounded to a whole number
    // from 10 kg up and to one decimal below.
    static QString weightText(double pounds, Units units);
    // A fact's amount, one value (`low` equal to `high`) or a range, with its unit in the profile's
    // units: "4.5–5.5%", "24–40 µm", "0.75–1.25 gal" or "2.8–4.7 L", "4–6 in" or "10–15 cm",
    // "12–16 oz" or "340–454 g", "5–8 lb" or "2.3–3.6 kg". Metric figures round as weights do;
    // grams are whole, and grams reaching a kilogram are given in kilograms.
    static QString amountText(BreedFactMeasure measure, double low, double high, Units units);
    // "2" for 2 to 2, "2–4" otherwise.
    static QString rangeText(double low, double high);
    // A fact's key as a label: "proteinPct" reads "ProteinPct".
    static QString factLabel(const QString& key);
};

} // namespace vd
