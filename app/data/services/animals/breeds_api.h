#pragma once

#include "data/db/query_stream.h"
#include "data/services/animals/breed_catalogue.h"

#include <memory>
#include <optional>
#include <vector>

namespace vd {

class GardenDatabase;

// The poultry breed catalogue, live: every breed, a kind's breeds, one by id or by a typed name.
class BreedsApi {
public:
    explicit BreedsApi(std::shared_ptr<GardenDatabase> db);

    std::shared_ptr<QueryStream<std::vector<Breed>>> watchAll() const;
    std::shared_ptr<QueryStream<std::vector<Breed>>> watchForKind(QString kind) const;
    std::shared_ptr<QueryStream<std::optional<Breed>>> watchById(QString id) const;
    // A name of no letters or digits answers none once and watches nothing.
    std::shared_ptr<QueryStream<std::optional<Breed>>> watchByName(QString name) const;

private:
    std::shared_ptr<GardenDatabase> m_db;
};

} // namespace vd
