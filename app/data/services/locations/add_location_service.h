#pragma once

#include "data/services/climate/frost_date_service.h"
#include "data/services/locations/location_resolver.h"
#include "data/services/locations/public/add_location_request.h"

#include <QString>
#include <optional>
#include <utility>
#include <vector>

namespace vd {

class GardenDatabase;

// Adds a further place to the household and makes it the active property. The network work (the
// season window, re-resolving default-named sibling places) runs first; every write then happens
// in one transaction, so a failure leaves no half-made place. Blocking: run it off the UI thread.
class AddLocationService {
public:
    explicit AddLocationService(GardenDatabase& database);
    AddLocationService(GardenDatabase& database, FrostDateService frost, LocationResolver resolver);

    // Throws StateError "No active property — onboard first" without an active property, and
    // lets database failures through (nothing is written then).
    AddLocationResult execute(const AddLocationRequest& request);

private:
    std::optional<SeasonWindow> bestEffortSeasonWindow(const ResolvedLocation& location) const;
    // New names for other active places that still carry their kind's default name.
    std::vector<std::pair<QString, QString>> namesForDefaultSiblings() const;

    GardenDatabase& m_db;
    FrostDateService m_frost;
    LocationResolver m_resolver;
};

} // namespace vd
