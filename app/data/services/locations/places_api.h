#pragma once

#include "data/api/result.h"
#include "data/services/locations/add_location_service.h"
#include "data/services/locations/archived_locations.h"
#include "data/services/locations/correct_address_service.h"

#include "data/db/query_stream.h"

#include <QFuture>
#include <memory>
#include <vector>

namespace vd {

class GardenDatabase;

// The places of the garden: adding one, correcting its address, the archived ones.
class PlacesApi {
public:
    explicit PlacesApi(std::shared_ptr<GardenDatabase> db);

    QFuture<Result<AddLocationResult>> add(AddLocationRequest request) const;
    QFuture<Result<AddressCorrection>> correctAddress(ResolvedLocation location) const;
    QFuture<Result<std::vector<ArchivedLocation>>> archived() const;
    QFuture<Result<std::vector<NamedPlanting>>> archivedPlantings(QString propertyId) const;
    // How many places are archived, following the file.
    std::shared_ptr<QueryStream<int>> watchArchivedCount() const;

private:
    std::shared_ptr<GardenDatabase> m_db;
};

} // namespace vd
