#include "data/services/locations/public/places_api.h"

#include "data/api/on_data.h"
#include "data/api/on_worker.h"
#include "data/db/garden_database.h"
#include "data/repositories/active_property_repository.h"
#include "data/repositories/user_profile_repository.h"
#include "data/services/climate/frost_date_service.h"
#include "data/services/locations/active_places.h"
#include "data/services/locations/add_location_service.h"
#include "data/services/locations/archived_locations.h"
#include "data/services/locations/correct_address_service.h"
#include "data/services/locations/geocoding_service.h"
#include "data/services/locations/location_resolver.h"
#include "data/services/locations/relocation_service.h"
#include "data/services/properties/active_property_service.h"

namespace vd {

namespace {
// After a write that moved the active place or changed its zone. One that cannot be read now
// follows with the next switch or refresh; the write stands either way.
void followZoneAfterWrite(GardenDatabase& db) {
    try {
        ActivePropertyService(db).followActiveZone();
    } catch (...) {
    }
}
} // namespace

PlacesApi::PlacesApi(std::shared_ptr<GardenDatabase> db)
    : m_db(std::move(db)) {}

QFuture<Result<AddLocationResult>> PlacesApi::add(AddLocationRequest request) const {
    return onData([db = m_db, request = std::move(request)] {
        AddLocationResult added = AddLocationService(*db).execute(request);
        // The new place is the active one: its dates are read in its zone from now on.
        followZoneAfterWrite(*db);
        return added;
    });
}

QFuture<Result<AddressCorrection>> PlacesApi::correctAddress(ResolvedLocation location) const {
    return onData([db = m_db, location = std::move(location)] {
        AddressCorrection corrected = CorrectAddressService(*db).execute(location);
        // The place's zone went with its old address; until the new one is found, local time.
        followZoneAfterWrite(*db);
        return corrected;
    });
}

std::shared_ptr<QueryStream<std::vector<Property>>> PlacesApi::watchActive() const {
    return m_db->watch<std::vector<Property>>({QStringLiteral("properties")},
                                              [db = m_db] { return ActivePlaces(*db).list(); });
}

QFuture<Result<std::vector<ArchivedLocation>>> PlacesApi::archived() const {
    return onData([db = m_db] { return ArchivedLocations(*db).list(); });
}

QFuture<Result<std::vector<NamedPlanting>>> PlacesApi::archivedPlantings(QString propertyId) const {
    return onData([db = m_db, propertyId] { return ArchivedLocations(*db).plantingsOf(propertyId); });
}

std::shared_ptr<QueryStream<int>> PlacesApi::watchArchivedCount() const {
    return m_db->watch<int>({QStringLiteral("properties")},
                            [db = m_db] { return ArchivedLocations(*db).count(); });
}

QFuture<Result<PropertySwitchReport>> PlacesApi::switchTo(QString propertyId) const {
    return onData([db = m_db, propertyId] {
        PropertySwitchReport report = ActivePropertyService(*db).switchTo(propertyId);
        // Dates follow the new place from this moment, not only once the profile reloads. A
        // place not located yet keeps the zone until its profile has one.
        if (report.switched()) {
            const auto place = db->properties().findById(propertyId);
            if (place && place->latitude.has_value())
                followZoneAfterWrite(*db);
        }
        return report;
    });
}

QFuture<Result<std::optional<QString>>> PlacesApi::followActivePlace() const {
    return onData([db = m_db] { return ActivePropertyService(*db).followActiveZone(); });
}

QFuture<Result<std::optional<UserProfileData>>> PlacesApi::activeProfile() const {
    return onData([db = m_db] { return UserProfileRepository(*db).loadActiveLocationProfile(); });
}

QFuture<Result<std::optional<QString>>> PlacesApi::activePlaceId() const {
    return onData([db = m_db] { return ActivePropertyRepository(*db).resolve(); });
}

QFuture<Result<std::optional<GeocodeResult>>> PlacesApi::findAddress(QString address) const {
    return onWorker([address] { return GeocodingService().geocode(address); });
}

QFuture<Result<std::optional<ResolvedLocation>>> PlacesApi::resolveAddress(QString address) const {
    return onWorker([address] { return LocationResolver().fromAddress(address); });
}

QFuture<Result<ResolvedLocation>> PlacesApi::resolveCoordinates(double latitude, double longitude) const {
    return onWorker(
        [latitude, longitude] { return LocationResolver().fromCoordinates(latitude, longitude); });
}

QFuture<Result<RelocationOptions>> PlacesApi::relocationOptions() const {
    return onData([db = m_db] { return RelocationService(*db).loadOptions(); });
}

QFuture<Result<std::optional<SeasonWindow>>> PlacesApi::seasonWindowAt(ResolvedLocation location) const {
    return onWorker([location = std::move(location)] {
        return RelocationService::bestEffortSeasonWindow(FrostDateService(), location);
    });
}

QFuture<Result<RelocationResult>> PlacesApi::relocate(RelocationRequest request) const {
    return onData(
        [db = m_db, request = std::move(request)] { return RelocationService(*db).execute(request); });
}

} // namespace vd
