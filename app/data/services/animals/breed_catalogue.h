#pragma once

#include "data/tables/breeds_table.h"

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
    // The best row for a typed name (see pickByName); none for a name of no letters or digits.
    std::optional<Breed> byName(const QString& name);

    // Lower-cased, with everything but a-z and 0-9 deleted (accented letters go too).
    static QString normalisedName(const QString& name);
    // First the row whose name equals the trimmed key in any case, then the first whose
    // normalised name equals the normalised key.
    static std::optional<Breed> pickByName(const std::vector<Breed>& rows, const QString& name);

private:
    GardenDatabase& m_db;
};

} // namespace vd
