#pragma once

#include "data/services/animals/public/poultry_breed.h"

#include <QSet>
#include <QString>
#include <optional>
#include <vector>

namespace vd {

class GardenDatabase;

// Reads of the poultry breed catalogue (reference data; nothing here writes it).
class BreedCatalogue {
public:
    explicit BreedCatalogue(GardenDatabase& db)
        : m_db(db) {}

    static const QSet<QString>& tables();

    // Ordered by name in plain text order.
    std::vector<Breed> all();
    std::vector<Breed> forKind(const QString& kind);
    std::optional<Breed> byId(const QString& id);
    // The best row for a typed name (see pickBreedByName); none for a name of no letters or digits.
    std::optional<Breed> byName(const QString& name);

private:
    GardenDatabase& m_db;
};

} // namespace vd
