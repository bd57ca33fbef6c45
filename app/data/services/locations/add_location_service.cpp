/*
 * Adds another place for a user who already has an active one. The season window and better names
 * for existing places are worked out first, and either may come back empty without stopping the
 * addition. One transaction then stores the place, its soil defaults, its window and the renames,
 * and finally makes it the active place.
 */
#include "data/services/locations/add_location_service.h"

#include "data/db/garden_database.h"
#include "data/errors.h"
#include "data/repositories/active_property_repository.h"
#include "data/repositories/season_window_repository.h"
#include "data/repositories/user_profile_repository.h"
#include "data/services/properties/public/property_naming.h"
#include "data/tables/properties_table.h"
#include "platform/clock.h"

#include <QUuid>

namespace vd {

namespace {
// Whitespace alone counts as missing, so the value_or chains below move on to their next choice: "
// " gives none and " Oak " gives "Oak".
std::optional<QString> trimmedNonEmpty(const std::optional<QString>& text) {
    if (!text || text->trimmed().isEmpty())
        return std::nullopt;
    return text->trimmed();
}
} // namespace

AddLocationService::AddLocationService(GardenDatabase& database)
    : AddLocationService(database, FrostDateService(), LocationResolver()) {}

AddLocationService::AddLocationService(GardenDatabase& database, FrostDateService frost,
                                       LocationResolver resolver)
    : m_db(database)
    , m_frost(std::move(frost))
    , m_resolver(std::move(resolver)) {}

// A standard exception from the lookup becomes no window, and the place is then stored without
// one.
std::optional<SeasonWindow>
AddLocationService::bestEffortSeasonWindow(const ResolvedLocation& location) const {
    try {
        return m_frost.forCoordinatesSeasonWindow(location.latitude, location.longitude);
    } catch (const std::exception&) {
        return std::nullopt;
    }
}

// Only collects pairs of place id and new name; execute does the writing.
std::vector<std::pair<QString, QString>> AddLocationService::namesForDefaultSiblings() const {
    std::vector<std::pair<QString, QString>> renames;
    const auto places = m_db.properties().select(QStringLiteral("\"status\" = 'active'"));
    for (const Property& place : places) {
        // A name that differs from the default for its kind is kept as it is. Without both
        // coordinates there is nothing to resolve.
        if (place.name != UserProfileRepository::defaultPropertyName(place.kind) || !place.latitude ||
            !place.longitude)
            continue;
        try {
            const ResolvedLocation resolved =
                m_resolver.fromCoordinates(*place.latitude, *place.longitude, place.addressText);
            // The resolved locality comes first, then one read from the address. The empty string
            // marks that neither was found and is dropped by the test below.
            const QString candidate =
                trimmedNonEmpty(resolved.locality)
                    .value_or(localityFromAddress(place.addressText).value_or(QString()));
            if (!candidate.isEmpty() && candidate != place.name)
                renames.emplace_back(place.id, candidate);
        } catch (const std::exception&) {
            // This place keeps its name; the others still get theirs.
        }
    }
    return renames;
}

AddLocationResult AddLocationService::execute(const AddLocationRequest& request) {
    UserProfileRepository profiles(m_db);
    const auto current = profiles.resolveActiveProperty();
    // The new row takes its userProfileId from the active property, so without one it would have
    // no owner.
    if (!current)
        throw StateError(QStringLiteral("No active property — onboard first"));

    const QString id = QUuid::createUuid().toString(QUuid::WithoutBraces);
    const QDateTime now = Clock::now();
    const ResolvedLocation& location = request.location;
    const auto window = bestEffortSeasonWindow(location);
    // The first name that isn't blank wins: the requested one, then the locality, then the default
    // for the kind. A blank request with locality "Elm Creek" is stored as "Elm Creek". A place
    // left with the default becomes a candidate for renaming when a later one is added.
    const QString name =
        trimmedNonEmpty(request.name)
            .value_or(trimmedNonEmpty(location.locality)
                          .value_or(UserProfileRepository::defaultPropertyName(request.kind)));
    // Resolved before the new row exists, so it is never a candidate.
    const auto renames = namesForDefaultSiblings();

    // An exception leaving this block undoes the whole addition, so no place is left half set up.
    m_db.transaction([&] {
        m_db.properties().insert(PropertiesCompanion{
            .id = id,
            .userProfileId = current->userProfileId,
            .name = name,
            .polygonJson = UserProfileRepository::polygonJson(request.polygon),
            .irrigationType = request.irrigationType,
            .irrigationMinutesPerRun = request.irrigationMinutesPerRun,
            .irrigationRunsPerWeek = request.irrigationRunsPerWeek,
            .soilType = request.soilType,
            .addressText = std::optional<QString>(location.displayName),
            .latitude = std::optional<double>(location.latitude),
            .longitude = std::optional<double>(location.longitude),
            .extremeMinTempC = location.extremeMinTempC,
            .countryCode = location.countryCode,
            .hardinessZone = location.hardinessZone,
            .kind = request.kind,
            .status = PropertyStatus::active,
            .createdAt = now,
            .updatedAt = now,
        });
        // Works on the id inserted above, so it has to follow the insert.
        profiles.maybeSeedGulfSoilDefaults(id);
        if (window)
            SeasonWindowRepository(m_db).save(location.latitude, location.longitude, enumName(window->model),
                                              enumName(window->detectedModel), window->openDoy,
                                              window->closeDoy, now, id);
        for (const auto& rename : renames) {
            // The catch sits inside the loop, so one failed rename neither stops the others nor
            // reaches the outer transaction, where it would cancel the new place.
            try {
                m_db.transaction([&] {
                    m_db.properties().update(PropertiesCompanion{.name = rename.second, .updatedAt = now},
                                             QStringLiteral("\"id\" = ?"), {rename.first});
                });
            } catch (const std::exception&) {
                // A sibling that cannot be renamed keeps its name.
            }
        }
        // Inside the same transaction as the insert, so a place that was rolled back is not left
        // as the active one.
        ActivePropertyRepository(m_db).store(id);
    });
    return AddLocationResult{id};
}

} // namespace vd
