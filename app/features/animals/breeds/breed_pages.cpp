// Where the poultry breed screens enter the shell: the catalogue other areas open by name (the
// first-run wizard's "Poultry breeds").
#include "features/animals/breeds/breed_catalog_screen.h"
#include "features/home/home_tab_pages.h"

namespace vd {
namespace {

const bool kPoultryBreedCatalogMounted = HomeTabPages::mountPage(
    ShellPage::poultryBreedCatalog, [] { return new BreedCatalogScreen(QStringLiteral("chicken")); });

} // namespace
} // namespace vd
