#include "data/services/animals/breeds_api.h"

#include "data/api/on_data.h"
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

QFuture<Result<BirdAncestors>> BreedsApi::birdAncestors(Bird subject) const {
    return onData([db = m_db, subject] { return PedigreeReads(*db).birdAncestors(subject); });
}

QFuture<Result<LivestockAncestors>> BreedsApi::livestockAncestors(LivestockData subject) const {
    return onData([db = m_db, subject] { return PedigreeReads(*db).livestockAncestors(subject); });
}

std::shared_ptr<QueryStream<std::vector<Bird>>> BreedsApi::watchBirdOffspring(QString birdId) const {
    return m_db->watch<std::vector<Bird>>(PedigreeReads::birdTables(), [db = m_db, birdId] {
        return PedigreeReads(*db).birdOffspring(birdId);
    });
}

} // namespace vd
