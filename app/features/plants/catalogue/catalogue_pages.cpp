// The catalogue's pages other areas open: the planning hub's cards and a suggestion's variety.

#include "features/home/home_tab_pages.h"
#include "features/plants/catalogue/catalog_browser_screen.h"
#include "features/plants/catalogue/seed_catalog_screen.h"
#include "features/plants/catalogue/suggest_natives_screen.h"
#include "features/plants/catalogue/variety_detail_screen.h"
#include "shared/navigator.h"

namespace vd {

namespace {
const bool kCataloguePagesMounted = [] {
    HomeTabPages::mountPage(ShellPage::catalogBrowser, [] { return new CatalogBrowserScreen(false); });
    HomeTabPages::mountPage(ShellPage::catalogWishlist, [] { return new CatalogBrowserScreen(true); });
    HomeTabPages::mountPage(ShellPage::seedCatalog, [] { return new SeedCatalogScreen(); });
    HomeTabPages::mountPage(ShellPage::suggestNatives, [] { return new SuggestNativesScreen(); });
    HomeTabPages::mountVarietyPage(
        [](const Crop& crop, const Variety& variety) { return new VarietyDetailScreen(crop, variety); });
    return true;
}();
} // namespace

} // namespace vd
