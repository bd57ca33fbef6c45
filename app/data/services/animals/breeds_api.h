#pragma once

#include "data/api/result.h"
#include "data/db/query_stream.h"
#include "data/services/animals/breed_catalogue.h"
#include "data/services/animals/pedigree_reads.h"

#include <QFuture>

#include <memory>
#include <optional>
#include <vector>

namespace vd {

class GardenDatabase;

// The poultry breed catalogue, live: every breed, a kind's breeds, one by id or by a typed name;
// and the pedigree of a bird or an animal.
class BreedsApi {
public:
    explicit BreedsApi(std::shared_ptr<GardenDatabase> db);

    std::shared_ptr<QueryStream<std::vector<Breed>>> watchAll() const;
    std::shared_ptr<QueryStream<std::vector<Breed>>> watchForKind(QString kind) const;
    std::shared_ptr<QueryStream<std::optional<Breed>>> watchById(QString id) const;
    // A name of no letters or digits answers none once and watches nothing.
    std::shared_ptr<QueryStream<std::optional<Breed>>> watchByName(QString name) const;

    QFuture<Result<BirdAncestors>> birdAncestors(Bird subject) const;
    QFuture<Result<LivestockAncestors>> livestockAncestors(LivestockData subject) const;
    std::shared_ptr<QueryStream<std::vector<Bird>>> watchBirdOffspring(QString birdId) const;

private:
    std::shared_ptr<GardenDatabase> m_db;
};

} // namespace vd
