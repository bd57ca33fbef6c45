#pragma once

#include "data/services/animals/public/breed_fact_text.h"

#include <QSet>
#include <QString>
#include <QStringList>
#include <optional>
#include <vector>

namespace vd {

class GardenDatabase;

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

private:
    GardenDatabase& m_db;
};

} // namespace vd
