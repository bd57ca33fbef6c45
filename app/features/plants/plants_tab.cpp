/*
 * Registers the plant screens with the home shell as factories, so the shell can open them without
 * this code creating a widget itself. A constant in the unnamed namespace runs the mounting while
 * the program loads, and calling mountPlantScreens again repeats the same registrations. Each
 * lambda builds a fresh page per call, and the record pages get the id and container handed in by
 * the caller.
 */
#include "features/plants/plants_tab.h"

#include "data/services/tasks/public/succession_sowing.h"
#include "features/home/home_tab_pages.h"
#include "features/plants/add_plant_screen.h"
#include "features/plants/catalogue/catalogue_entry.h"
#include "features/plants/plant_detail_screen.h"
#include "features/plants/plant_list_screen.h"
#include "features/plants/plot_detail_screen.h"
#include "features/plants/plots/mark_bed_sowed_sheet.h"
#include "features/plants/plots/mark_planted_sheet.h"
#include "shared/navigator.h"

namespace vd {

void mountPlantScreens() {
    HomeTabPages::mount(HomeTab::plants, [](const UserProfileData&, QWidget* parent) -> QWidget* {
        auto* list = new PlantListScreen(nullptr, parent);
        list->setShowsAddButton(false); // the shell's app bar (wide) or floating button (narrow) adds
        // The list is both the button's constructor argument and the place it is shown, so the
        // list has to exist first.
        list->addHeaderAction(catalogueEntryButton(list));
        return list;
    });
    HomeTabPages::mountAddPlant([]() -> Page* { return new AddPlantScreen(); });
    HomeTabPages::mountAddSuccessionPlanting([](const SuccessionSowing& sowing, ProviderContainer* container,
                                                std::function<void()> onSaved) -> Page* {
        auto* screen = new AddPlantScreen(
            {.initialPlotIds = sowing.plotIds, .initialCrop = sowing.crop, .initialVariety = sowing.variety},
            container);
        // onSaved is captured by copy because the page outlives this factory call. With the screen
        // as context object, the connection ends when the screen is destroyed.
        QObject::connect(screen, &AddPlantScreen::saved, screen, [onSaved] { onSaved(); });
        return screen;
    });
    HomeTabPages::mountRecordPage(RecordPage::planting, [](const QString& id, ProviderContainer* container) {
        return new PlantDetailScreen(id, container);
    });
    HomeTabPages::mountRecordPage(RecordPage::plot, [](const QString& id, ProviderContainer* container) {
        return new PlotDetailScreen(id, container);
    });
    HomeTabPages::mountMarkPlanted(&showMarkPlantedSheet);
    HomeTabPages::mountMarkBedSowed(&showMarkBedSowedSheet);
}

namespace {
// The value is never read; its initializer is what matters, since it runs before main. That early,
// no QApplication exists yet, so mountPlantScreens may store factories but must not create
// widgets.
const bool kPlantsTabMounted = [] {
    mountPlantScreens();
    return true;
}();
} // namespace

} // namespace vd
