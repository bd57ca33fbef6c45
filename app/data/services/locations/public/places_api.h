#pragma once

#include "data/api/profile_types.h"
#include "data/api/result.h"
#include "data/services/climate/public/season_window.h"
#include "data/services/locations/public/add_location_request.h"
#include "data/services/locations/public/address_correction.h"
#include "data/services/locations/public/archived_location.h"
#include "data/services/locations/public/geocode_result.h"
#include "data/services/locations/public/relocation_options.h"
#include "data/services/locations/public/relocation_request.h"
#include "data/services/locations/public/resolved_location.h"
#include "data/services/properties/public/property_switch_report.h"
#include "data/stream/query_stream.h"

#include <QFuture>
#include <memory>
#include <optional>
#include <vector>

namespace vd {

class GardenDatabase;

// The places of the household: adding one, correcting its address, switching between them, the
// archived ones, and moving the household to a new place.
class PlacesApi {
public:
    explicit PlacesApi(std::shared_ptr<GardenDatabase> db);

    QFuture<Result<AddLocationResult>> add(AddLocationRequest request) const;
    QFuture<Result<AddressCorrection>> correctAddress(ResolvedLocation location) const;
    // The places the household manages now, by name, following the file.
    std::shared_ptr<QueryStream<std::vector<Property>>> watchActive() const;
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

    // Moving the household: what the active place holds that can come along.
    QFuture<Result<RelocationOptions>> relocationOptions() const;
    // The new place's season window on a worker of its own (the request may take its time-out);
    // none when it cannot be had.
    QFuture<Result<std::optional<SeasonWindow>>> seasonWindowAt(ResolvedLocation location) const;
    // The restore point, then the move; see RelocationService::execute.
    QFuture<Result<RelocationResult>> relocate(RelocationRequest request) const;

private:
    std::shared_ptr<GardenDatabase> m_db;
};

} // namespace vd
