#pragma once

#include "data/services/climate/frost_date_service.h"
#include "data/services/locations/location_resolver.h"
#include "data/services/locations/public/address_correction.h"

namespace vd {

class GardenDatabase;

// Moves the active place to a corrected address: its location and climate columns as the
// look-up found them (the time zone and the climate statistics are cleared; they are worked
// out again later for the new coordinates), then the growing season of the new coordinates.
// Blocking: run it off the UI thread.
class CorrectAddressService {
public:
    explicit CorrectAddressService(GardenDatabase& database);
    CorrectAddressService(GardenDatabase& database, FrostDateService frost);

    // The place's columns are written in one transaction, before the archive is asked; the
    // season window is stored after it, on its own. Throws NoActivePlaceError without an active
    // place and lets database failures through; either way the place is left as it was.
    AddressCorrection execute(const ResolvedLocation& location);

private:
    GardenDatabase& m_db;
    FrostDateService m_frost;
};

} // namespace vd
