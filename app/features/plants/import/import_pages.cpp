#include "features/home/home_tab_pages.h"
#include "features/plants/import/import_plants_screen.h"

namespace vd {

namespace {
// The settings hub's "Import plants" row opens the same screen as the plant list's button.
const bool kImportPageMounted =
    HomeTabPages::mountPage(ShellPage::importPlants, [] { return new ImportPlantsScreen(); });
} // namespace

} // namespace vd
