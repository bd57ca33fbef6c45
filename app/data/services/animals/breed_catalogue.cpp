/*
 * Reads poultry breeds from one table, sorted by name for the lists and singly by id or typed
 * name.
 */
#include "data/services/animals/breed_catalogue.h"

#include "data/db/garden_database.h"
#include "data/tables/breeds_table.h"

namespace vd {

const QSet<QString>& BreedCatalogue::tables() {
    static const QSet<QString> tables{QStringLiteral("breeds")};
    return tables;
}

std::vector<Breed> BreedCatalogue::all() {
    return m_db.breeds().select({}, {}, QStringLiteral("\"name\""));
}

std::vector<Breed> BreedCatalogue::forKind(const QString& kind) {
    return m_db.breeds().select(QStringLiteral("\"kind\" = ?"), {kind}, QStringLiteral("\"name\""));
}

std::optional<Breed> BreedCatalogue::byId(const QString& id) {
    return m_db.breeds().findById(id);
}

std::optional<Breed> BreedCatalogue::byName(const QString& name) {
    // A name that normalises to nothing cannot match, so the table is not read. Otherwise all rows
    // are loaded and pickBreedByName compares them in memory.
    if (normalisedBreedName(name).isEmpty())
        return std::nullopt;
    return pickBreedByName(m_db.breeds().select({}, {}, {}), name);
}

} // namespace vd
