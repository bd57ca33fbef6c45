// The places' screens other areas open (the settings screen's Location rows).

#include "features/home/home_tab_pages.h"
#include "features/locations/add_location_screen.h"
#include "features/locations/archived_locations_screen.h"
#include "features/locations/correct_address_screen.h"
#include "features/locations/relocation_screen.h"
#include "shared/navigator.h"

namespace vd {

namespace {
// Runs during static initialisation, so the pages are registered without any call from elsewhere;
// the bool only gives the lambda something to initialise. Each factory builds a new screen when it
// is called, and passes no container.
const bool kLocationPagesMounted = [] {
    HomeTabPages::mountPage(ShellPage::addLocation, [] { return new AddLocationScreen(); });
    HomeTabPages::mountPage(ShellPage::correctAddress, [] { return new CorrectAddressScreen(); });
    HomeTabPages::mountPage(ShellPage::relocation, [] { return new RelocationScreen(); });
    HomeTabPages::mountPage(ShellPage::archivedLocations, [] { return new ArchivedLocationsScreen(); });
    return true;
}();
} // namespace

} // namespace vd
