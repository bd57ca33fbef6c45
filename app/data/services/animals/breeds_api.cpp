#include "data/services/animals/breeds_api.h"

#include "data/db/garden_database.h"

namespace vd {

BreedsApi::BreedsApi(std::shared_ptr<GardenDatabase> db)
    : m_db(std::move(db)) {}

std::shared_ptr<QueryStream<std::vector<Breed>>> BreedsApi::watchAll() const {
    return m_db->watch<std::vector<Breed>>(BreedCatalogue::tables(),
                                           [db = m_db] { return BreedCatalogue(*db).all(); });
}

std::shared_ptr<QueryStream<std::vector<Breed>>> BreedsApi::watchForKind(QString kind) const {
    return m_db->watch<std::vector<Breed>>(BreedCatalogue::tables(),
                                           [db = m_db, kind] { return BreedCatalogue(*db).forKind(kind); });
}

std::shared_ptr<QueryStream<std::optional<Breed>>> BreedsApi::watchById(QString id) const {
    return m_db->watch<std::optional<Breed>>(BreedCatalogue::tables(),
                                             [db = m_db, id] { return BreedCatalogue(*db).byId(id); });
}

std::shared_ptr<QueryStream<std::optional<Breed>>> BreedsApi::watchByName(QString name) const {
    if (BreedCatalogue::normalisedName(name).isEmpty())
        return m_db->watch<std::optional<Breed>>({}, [] { return std::optional<Breed>(); });
    return m_db->watch<std::optional<Breed>>(BreedCatalogue::tables(),
                                             [db = m_db, name] { return BreedCatalogue(*db).byName(name); });
}

} // namespace vd
