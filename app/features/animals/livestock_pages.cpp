// Where the livestock screens enter the shell: the Animals and Livestock tabs, and the event form
// the reminders open by an animal's id.
#include "features/animals/animals_screen.h"
#include "features/animals/livestock_breed_guide_screen.h"
#include "features/animals/livestock_list_screen.h"
#include "features/animals/log_livestock_event_screen.h"
#include "features/home/home_tab_pages.h"

namespace vd {
namespace {

const bool kLivestockEventMounted = HomeTabPages::mountRecordPage(
    RecordPage::livestockEvent, [](const QString& livestockId, ProviderContainer* container) -> Page* {
        return new LogLivestockEventScreen(livestockId, std::nullopt, std::nullopt, std::nullopt, container);
    });
const bool kBreedGuideMounted =
    HomeTabPages::mountPage(ShellPage::livestockBreedGuide, [] { return new LivestockBreedGuideScreen(); });
const bool kAnimalsTabMounted =
    HomeTabPages::mount(HomeTab::animals, [](const UserProfileData& profile, QWidget* parent) -> QWidget* {
        return new AnimalsScreen(profile, nullptr, parent);
    });
const bool kLivestockTabMounted =
    HomeTabPages::mount(HomeTab::livestock, [](const UserProfileData&, QWidget* parent) -> QWidget* {
        return new LivestockListScreen(std::nullopt, true, nullptr, parent);
    });

} // namespace
} // namespace vd
