#pragma once

#include "data/enums.h"
#include "data/tables/livestock_breeds_table.h"

#include <QString>
#include <QStringList>
#include <optional>
#include <vector>

namespace vd {

class GardenDatabase;

// One kind of the breed catalogue ("goat", "cattle", "donkey" …) with how many breeds it holds and
// their purposes in the order first met.
struct LivestockBreedKindSummary {
    QString kind{};
    int breeds = 0;
    QStringList purposes{};
    bool operator==(const LivestockBreedKindSummary&) const = default;
};

// The livestock breed catalogue for the guide. Reads only.
class LivestockBreedGuide {
public:
    explicit LivestockBreedGuide(GardenDatabase& db)
        : m_db(db) {}

    static const QSet<QString>& tables();
    // The catalogue's kinds in the guide's order (goat, sheep, cattle, pig, rabbit, then the rest
    // by name).
    std::vector<LivestockBreedKindSummary> kinds();
    // The breeds of a kind (every kind without one) whose name, other names or origin hold
    // `search`, without regard to case; by name.
    std::vector<LivestockBreed> breeds(const std::optional<QString>& kind, const QString& search = {});
    std::optional<LivestockBreed> breed(const QString& id);

    // A weight in the profile's units: pounds as they are, kilograms rounded to a whole number
    // from 10 kg up and to one decimal below.
    static QString weightText(double pounds, Units units);
    // "2" for 2 to 2, "2–4" otherwise.
    static QString rangeText(double low, double high);
    // A fact's key as a label: "proteinPct" reads "ProteinPct".
    static QString factLabel(const QString& key);

private:
    GardenDatabase& m_db;
};

} // namespace vd
