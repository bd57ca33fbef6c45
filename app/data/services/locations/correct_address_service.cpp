/*
 * Stores a corrected address in two stages: the location columns of the active property in a
 * transaction, then the season window for the new coordinates. The id returned by the transaction
 * ties the second stage to the same place. A failure in the first stage reaches the caller, while
 * one in the second does not undo the address.
 */
#include "data/services/locations/correct_address_service.h"

#include "data/db/garden_database.h"
#include "data/repositories/season_window_repository.h"
#include "data/repositories/user_profile_repository.h"
#include "data/services/locations/no_active_place_error.h"

namespace vd {

CorrectAddressService::CorrectAddressService(GardenDatabase& database)
    : m_db(database) {}

CorrectAddressService::CorrectAddressService(GardenDatabase& database, FrostDateService frost)
    : m_db(database)
    , m_frost(std::move(frost)) {}

AddressCorrection CorrectAddressService::execute(const ResolvedLocation& location) {
    AddressCorrection out;
    out.propertyId = m_db.transaction([&] {
        UserProfileRepository profiles(m_db);
        const auto place = profiles.resolveActiveProperty();
        if (!place)
            throw NoActivePlaceError();
        // The last two fields are passed as empty values on purpose: a time zone and statistics
        // worked out for the old coordinates must not stay with the new ones.
        profiles.updatePropertyLocation(place->id,
                                        PropertyLocationUpdate{
                                            .addressText = std::optional<QString>(location.displayName),
                                            .latitude = std::optional<double>(location.latitude),
                                            .longitude = std::optional<double>(location.longitude),
                                            .extremeMinTempC = location.extremeMinTempC,
                                            .countryCode = location.countryCode,
                                            .hardinessZone = location.hardinessZone,
                                            .timeZoneName = std::optional<QString>(),
                                            .climateStatsComputedAt = std::optional<QDateTime>(),
                                        });
        return place->id;
    });
    // Offline or without an answer there is no window, and the old one stays.
    std::optional<SeasonWindow> window;
    try {
        // Asked only after the transaction has ended, so a slow answer does not hold it open.
        window = m_frost.forCoordinatesSeasonWindow(location.latitude, location.longitude);
    } catch (const std::exception&) {
    }
    if (!window)
        return out;
    try {
        SeasonWindowRepository(m_db).save(location.latitude, location.longitude, enumName(window->model),
                                          enumName(window->detectedModel), window->openDoy, window->closeDoy,
                                          std::nullopt, out.propertyId);
        out.seasonWindowStored = true;
    } catch (...) {
        // Kept for the caller instead of thrown, because the address is already stored. The result
        // thus tells three cases apart: stored is true; stored is false with an exception here;
        // stored is false with none, when no window was found.
        out.seasonWindowFailure = std::current_exception();
    }
    return out;
}

} // namespace vd
