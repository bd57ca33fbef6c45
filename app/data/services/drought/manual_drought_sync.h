#pragma once

namespace vd {

class GardenDatabase;

// The manual drought refresh of the active location, forced past the services' refresh periods
// and back-off: the US monitor inside the US boxes, else the Canadian one inside Canada, else the
// European one inside Europe. False outside those regions, without a location with coordinates,
// or when the service failed.
bool syncDroughtNow();
bool syncDroughtNow(GardenDatabase& database);
// The same for a caller that already holds off the periodic cycles.
bool _syncDroughtHeld(GardenDatabase& database);

} // namespace vd
