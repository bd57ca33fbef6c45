#pragma once

#include "data/api/result.h"
#include "data/services/locations/add_location_service.h"
#include "data/services/locations/archived_locations.h"
#include "data/services/locations/correct_address_service.h"
#include "data/services/locations/geocoding_service.h"
#include "data/services/locations/location_resolver.h"
#include "data/services/properties/active_property_service.h"
#include "data/tables/user_profile_table.h"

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
    // Makes the place the active one; from then on dates are read in its zone.
    QFuture<Result<PropertySwitchReport>> switchTo(QString propertyId) const;
    // After a change of many records (a restore, a move, a relocation): makes the active place's zone
    // the one dates are read in, and answers the place (none before setup).
    QFuture<Result<std::optional<QString>>> followActivePlace() const;
    // The active place's profile (none before setup). A read: the zone dates are read in stays.
    QFuture<Result<std::optional<UserProfileData>>> activeProfile() const;
    // The active place's id (none before setup).
    QFuture<Result<std::optional<QString>>> activePlaceId() const;

    // The geocoder's first hit for an address (none for no hit), on a worker of its own: the
    // request may take its whole time-out. A network failure fails with the HttpError.
    QFuture<Result<std::optional<GeocodeResult>>> findAddress(QString address) const;
    // A place for an address (none when nothing is found) or for a point, with its zone and
    // frost dates; on a worker as well.
    QFuture<Result<std::optional<ResolvedLocation>>> resolveAddress(QString address) const;
    QFuture<Result<ResolvedLocation>> resolveCoordinates(double latitude, double longitude) const;

private:
    std::shared_ptr<GardenDatabase> m_db;
};

} // namespace vd
