#include "features/apiary/breeding_stock_screen.h"
#include "features/apiary/buckets_screen.h"
#include "features/apiary/hive_detail_screen.h"
#include "features/apiary/hive_list_screen.h"
#include "features/apiary/honey_harvest_form_screen.h"
#include "features/apiary/inspection_form_screen.h"
#include "features/home/home_tab_pages.h"

namespace vd {

namespace {
const bool kHivesTabMounted =
    HomeTabPages::mount(HomeTab::hives, [](const UserProfileData&, QWidget* parent) -> QWidget* {
        return new HiveListScreen(parent);
    });
// The list of a reminder's hives only, with a way back to all of them.
const bool kHiveListOfMounted =
    HomeTabPages::mountHiveListOf([](const QStringList& hiveIds, QWidget* parent) -> QWidget* {
        return new HiveListScreen(parent, nullptr, hiveIds);
    });
// A hive's page by its id: the hive link of a printed tag opens it.
const bool kHivePageMounted =
    HomeTabPages::mountRecordPage(RecordPage::hive, [](const QString& id, ProviderContainer* container) {
        return new HiveDetailScreen(id, container);
    });
// A new inspection of a hive: the reminders of a hive and the quick log open it.
const bool kInspectionPageMounted = HomeTabPages::mountRecordPage(
    RecordPage::hiveInspection, [](const QString& id, ProviderContainer* container) {
        return new InspectionFormScreen(id, std::nullopt, container);
    });
// A new honey harvest of a hive: its production reminders open it.
const bool kHarvestPageMounted = HomeTabPages::mountRecordPage(
    RecordPage::honeyHarvest, [](const QString& id, ProviderContainer* container) {
        return new HoneyHarvestFormScreen(id, std::nullopt, container);
    });
// A stored honey harvest, to correct it: the honey report's harvest rows open it.
const bool kHarvestEditPageMounted =
    HomeTabPages::mountHarvestEditPage([](const HoneyHarvest& harvest, ProviderContainer* container) {
        return new HoneyHarvestFormScreen(harvest.hiveId, harvest, container);
    });
// The saved honey buckets, from the settings' beekeeping tools.
const bool kBucketsPageMounted =
    HomeTabPages::mountPage(ShellPage::buckets, [] { return new BucketsScreen(); });
// The Bees tab of the breeding stock page of all animals.
const bool kBeesBreedingTabMounted =
    HomeTabPages::mountPage(ShellPage::hiveBreedingStockTab, [] { return new BreedingStockScreen(true); });
} // namespace

} // namespace vd
