// The first moves of the closing page that exist in this build.

#include "features/home/home_tab_pages.h"
#include "features/wizard/getting_started_step.h"
#include "shared/navigator.h"
#include "shared/page.h"

namespace vd {

namespace {
const bool kLinked = [] {
    // The plants area mounts its add-plant page with the shell; it opens over the wizard.
    GettingStartedEntries::instance().openAddPlant = [](QWidget*) {
        const auto& make = HomeTabPages::addPlant();
        if (Navigator* root = Navigator::root(); root && make)
            root->push(make());
    };
    // Settings opens over the wizard, scrolled to the connected services.
    GettingStartedEntries::instance().openConnectedServices = [](QWidget*, const UserProfileData& profile) {
        const auto& make = HomeTabPages::connectedServices();
        if (Navigator* root = Navigator::root(); root && make)
            root->push(make(profile));
    };
    // The livestock breed guide, when the animal screens mounted it.
    GettingStartedEntries::instance().openLivestockBreeds = [](QWidget*) {
        Navigator* root = Navigator::root();
        if (Page* page = root ? HomeTabPages::createPage(ShellPage::livestockBreedGuide) : nullptr)
            root->push(page);
    };
    // The poultry breed catalogue, when the animal screens mounted it (it opens on chickens).
    GettingStartedEntries::instance().openPoultryBreeds = [](QWidget*, const QString&) {
        Navigator* root = Navigator::root();
        if (Page* page = root ? HomeTabPages::createPage(ShellPage::poultryBreedCatalog) : nullptr)
            root->push(page);
    };
    GettingStartedEntries::instance().openManageCrops = [](QWidget*) {
        if (Navigator* root = Navigator::root(); root && HomeTabPages::hasPage(ShellPage::manageCrops))
            root->push(HomeTabPages::createPage(ShellPage::manageCrops));
    };
    return true;
}();
} // namespace

} // namespace vd
