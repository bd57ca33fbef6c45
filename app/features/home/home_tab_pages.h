#pragma once

// The slots the shell fills from other areas (the week's digest, the refresh, the banners'
// sources) come with this header: an area needs nothing else of features/home.
#include "features/home/home_services.h"

#include <QStringList>
#include <QWidget>
#include <array>
#include <functional>
#include <map>
#include <optional>
#include <vector>

namespace vd {

class TasksApi;
struct UserProfileData;
class GardenDatabase;
class Page;
class ProviderContainer;
struct SuccessionSowing;
struct WeeklyDigest;
struct Crop;
struct Variety;
struct HoneyHarvest;

// The pages areas open through HomeTabPages::createPage. The compiler knows every one; a test
// checks that each page built so far has its factory.
enum class ShellPage {
    addLocation,
    correctAddress,
    relocation,
    archivedLocations,
    soilSettings,
    irrigationSettings,
    soilTests,
    importPlants,
    syncDevices,
    manageCrops,
    compost,
    equipment,
    journal,
    hiveAlertSettings,
    buckets,
    restorePoints,
    recentlyDeleted,
    planningAndPrep,
    catalogBrowser,
    catalogWishlist,
    planYear,
    nursery,
    seedCatalog,
    perennialPlans,
    finances,
    assistant,
    livestockBreedGuide,
    poultryBreedCatalog,
    // The hives as breeding stock without an app bar of its own, for a tab of another page; its
    // rows open their hives.
    hiveBreedingStockTab,
    // The reports hub and the reports it opens.
    reports,
    financeReport,
    cropIntelligenceReport,
    varroaReport,
    honeyYieldReport,
    apiaryReport,
    eggProductionReport,
    livestockProductionReport,
    seasonInReview,
    // The native plants worth adding to the active place.
    suggestNatives,
};
inline constexpr int kShellPageCount = 39;
static_assert(static_cast<int>(ShellPage::suggestNatives) + 1 == kShellPageCount);

// A page's name, as the object names of the rows that open it carry it ("hubCard_nursery").
inline QString shellPageName(ShellPage page) {
    static const char* const kNames[kShellPageCount] = {
        "addLocation",
        "correctAddress",
        "relocation",
        "archivedLocations",
        "soilSettings",
        "irrigationSettings",
        "soilTests",
        "importPlants",
        "syncDevices",
        "manageCrops",
        "compost",
        "equipment",
        "journal",
        "hiveAlertSettings",
        "buckets",
        "restorePoints",
        "recentlyDeleted",
        "planningAndPrep",
        "catalogBrowser",
        "catalogWishlist",
        "planYear",
        "nursery",
        "seedCatalog",
        "perennialPlans",
        "finances",
        "assistant",
        "livestockBreedGuide",
        "poultryBreedCatalog",
        "hiveBreedingStockTab",
        "reports",
        "financeReport",
        "cropIntelligenceReport",
        "varroaReport",
        "honeyYieldReport",
        "apiaryReport",
        "eggProductionReport",
        "livestockProductionReport",
        "seasonInReview",
        "suggestNatives",
    };
    return QString::fromLatin1(kNames[static_cast<int>(page)]);
}

// The pages declared for areas still to come: their rows and buttons stay hidden until mounted.
inline constexpr std::array<ShellPage, 0> kShellPagesToCome{};

// The pages of one record areas open through HomeTabPages::recordPage: a planting's or a plot's
// page, the forms that log a flock's eggs and a flock event (a new one, given the flock's id), and
// the form that logs an animal's event (given the animal's id), and a new inspection or honey
// harvest of a hive (given the hive's id).
enum class RecordPage {
    planting,
    plot,
    hive,
    eggLog,
    flockEvent,
    livestockEvent,
    hiveInspection,
    honeyHarvest,
};
inline constexpr int kRecordPageCount = 8;
static_assert(static_cast<int>(RecordPage::honeyHarvest) + 1 == kRecordPageCount);

// The tabs of the home shell. Which of them show depends on the animals the profile keeps.
enum class HomeTab { home, plants, hives, animals, flock, livestock, insights, tasks };
inline constexpr int kHomeTabCount = 8;

// Where an area mounts its screen into a tab of the home shell, and the one way an area opens
// another's pages: no area includes another's headers. A tab without a page shows a one-line
// "This part of Verdamira is not available yet." page; nothing else has to change in the shell.
//
// To mount a page, add one small file to the area (for example app/features/tasks/tasks_tab.cpp)
// that includes this header and the area's own screen, and registers its factory at load time:
//
//     namespace vd {
//     namespace {
//     const bool kMounted = HomeTabPages::mount(HomeTab::tasks,
//         [](const UserProfileData&, QWidget* parent) -> QWidget* { return new RemindersScreen(parent); });
//     } // namespace
//     } // namespace vd
//
// - The factory runs on the UI thread each time the shell builds the tab (a change of the
//   animals the profile keeps, a switch between the wide and the narrow layout, and on a wide
//   window each time the tab is chosen); the shell owns the widget and deletes it with the tab.
// - The page reads its providers from ProviderContainer::current() (the root's container).
// - The shell draws the app bar with the tab's label, so the page is the body only: a Page
//   subclass should leave its own title empty (its app bar then stays hidden).
// - To open a further page from the tab, call HomeTabPages::pushFromShell(page): on a wide
//   window it opens inside the tab and the shell's app bar offers Back (the page's own back
//   button is hidden); on a narrow window it opens over the whole window.
// - Tests: HomeTabPages::ScopedForTesting starts from no registrations.
//
// Optional hooks an area registers the same way:
//   - mountAddPlant: the "Add plant" action of the Plants tab (a button in the app bar on wide
//     windows, a floating button on narrow ones); without it the action is hidden.
//   - mountSettings: the settings page behind the app bar's gear; without it the gear is hidden.
//   - mountFirstRun / mountShell: the pages the root view shows while no profile is stored (the
//     first-run wizard) and once one is (the shell itself); without them it shows placeholders.
class HomeTabPages {
public:
    using Factory = std::function<QWidget*(const UserProfileData& profile, QWidget* parent)>;
    using PageFactory = std::function<Page*()>;
    using RootPageFactory = std::function<QWidget*(ProviderContainer& container, QWidget* parent)>;

    // Registers the tab's page; returns true so that it can initialise a static.
    static bool mount(HomeTab tab, Factory factory);
    static bool isMounted(HomeTab tab);
    // The registered page, or nullptr when the tab has none.
    static QWidget* create(HomeTab tab, const UserProfileData& profile, QWidget* parent);

    // The add-plant page, pushed through pushFromShell (or on the root navigator when narrow).
    static bool mountAddPlant(PageFactory factory);
    static const PageFactory& addPlant();
    // The settings page opened from the app bar with the profile; hidden while none is mounted.
    using ProfilePageFactory = std::function<Page*(const UserProfileData& profile)>;
    static bool mountSettings(ProfilePageFactory factory);
    static const ProfilePageFactory& settings();
    // The same page scrolled to its connected services (the wizard's "connect services" row).
    static bool mountConnectedServices(ProfilePageFactory factory);
    static const ProfilePageFactory& connectedServices();
    // Pages one area offers others by name (see ShellPage); the row or button that opens one
    // stays hidden while nothing is mounted under its name.
    // The catalogue's page of one variety (suggestions open it); none while the catalogue has not
    // mounted it.
    using VarietyPageFactory = std::function<Page*(const Crop& crop, const Variety& variety)>;
    static bool mountVarietyPage(VarietyPageFactory factory);
    static const VarietyPageFactory& varietyPage();
    // Next season's plan opened on one of its tabs (0 what to grow, 1 the plots, 2 the timeline),
    // handing the plots tab the plots to bring into view; none while it is not mounted.
    using PlanYearPageFactory = std::function<Page*(int initialTab, const QStringList& focusZoneIds)>;
    static bool mountPlanYearPage(PlanYearPageFactory factory);
    static const PlanYearPageFactory& planYearPage();
    // The page of one record (a planting, a plot, a hive) by its id; none while nothing is mounted under
    // the name.
    using RecordPageFactory = std::function<Page*(const QString& id, ProviderContainer* container)>;
    static bool mountRecordPage(RecordPage page, RecordPageFactory factory);
    static const RecordPageFactory& recordPage(RecordPage page);
    // The honey harvest form on one stored harvest, to correct it (the honey report's harvest rows
    // open it); none while the hives area has not mounted it.
    using HarvestEditPageFactory =
        std::function<Page*(const HoneyHarvest& harvest, ProviderContainer* container)>;
    static bool mountHarvestEditPage(HarvestEditPageFactory factory);
    static const HarvestEditPageFactory& harvestEditPage();
    // The Hives tab's list showing only these hives, with a way back to all of them (a reminder
    // for several hives opens it); none while the hives area has not mounted it.
    using HiveListOfFactory = std::function<QWidget*(const QStringList& hiveIds, QWidget* parent)>;
    static bool mountHiveListOf(HiveListOfFactory factory);
    static const HiveListOfFactory& hiveListOf();
    // The plant screens' sheets that place plantings, opened over the context's window: "Mark
    // planted" for a nursery planting, "Mark bed as sowed" for a plot's reserved crops (only one
    // with `onlyPlantingId`). Each answers true once it wrote; empty until the plant screens
    // registered theirs.
    using MarkPlantedOpener =
        std::function<bool(QWidget* context, ProviderContainer& container, const QString& plantingId)>;
    using MarkBedSowedOpener =
        std::function<bool(QWidget* context, ProviderContainer& container, const QString& plotId,
                           const QString& plotName, const std::optional<QString>& onlyPlantingId)>;
    static bool mountMarkPlanted(MarkPlantedOpener opener);
    static const MarkPlantedOpener& markPlanted();
    static bool mountMarkBedSowed(MarkBedSowedOpener opener);
    static const MarkBedSowedOpener& markBedSowed();
    static bool mountPage(ShellPage page, PageFactory factory);
    static bool hasPage(ShellPage page);
    // A new page, or nullptr when none is mounted under the name.
    static Page* createPage(ShellPage page);
    // A row of the settings page that opens another area's page (the soil tests, ...), listed in
    // the order mounted. Its texts are read from the catalogue each time the row is made, so the
    // row follows the language.
    struct SettingsEntry {
        QString icon;
        std::function<QString()> title;
        std::function<QString()> subtitle;
        QString objectName;
        PageFactory open;
    };
    static bool mountSettingsEntry(SettingsEntry entry);
    static const std::vector<SettingsEntry>& settingsEntries();
    static bool mountFirstRun(RootPageFactory factory);
    static const RootPageFactory& firstRun();
    static bool mountShell(RootPageFactory factory);
    static const RootPageFactory& shell();

    // Opens a page from the shell: inside the chosen tab on a wide window (the rail stays, the
    // app bar offers Back), else over the whole window on the root navigator.
    static void pushFromShell(Page* page);
    // Opens a page from `from`: through the shell when `from` sits inside the home screen, else
    // on the navigator of the page around `from` (the root navigator without one).
    static void pushFrom(QWidget* from, Page* page);
    // The add-plant page of a succession sowing, started from its crop and plots; `onSaved` runs
    // once it saved. Without one a succession reminder opens nothing.
    using SuccessionPageFactory = std::function<Page*(
        const SuccessionSowing& sowing, ProviderContainer* container, std::function<void()> onSaved)>;
    static bool mountAddSuccessionPlanting(SuccessionPageFactory factory);
    static const SuccessionPageFactory& addSuccessionPlanting();
    // The weekly digest behind the dashboard's this-week card (a call of the tasks face); the card
    // stays hidden while none is mounted.
    static bool mountWeeklyDigest(std::function<QFuture<Result<WeeklyDigest>>(TasksApi& tasks)> digest);
    // Called with the home screen once after its first frame, while it is shown.
    static bool mountAfterFirstFrame(std::function<void(QWidget* home)> hook);
    // Restoring the whole garden from a backup file the user picks, started from `page` (the
    // settings hub's "Restore from backup" row); the row is hidden while none is mounted.
    using RestoreFlowOpener = std::function<void(QWidget* page, ProviderContainer* container)>;
    static bool mountRestoreFromBackup(RestoreFlowOpener opener);
    static const RestoreFlowOpener& restoreFromBackup();

    struct Registrations {
        std::array<Factory, kHomeTabCount> tabs;
        PageFactory addPlant;
        ProfilePageFactory settings;
        ProfilePageFactory connectedServices;
        std::array<PageFactory, kShellPageCount> pages;
        std::array<RecordPageFactory, kRecordPageCount> recordPages;
        MarkPlantedOpener markPlanted;
        MarkBedSowedOpener markBedSowed;
        VarietyPageFactory varietyPage;
        PlanYearPageFactory planYearPage;
        HarvestEditPageFactory harvestEditPage;
        HiveListOfFactory hiveListOf;
        RootPageFactory firstRun;
        RootPageFactory shell;
        SuccessionPageFactory addSuccessionPlanting;
        std::vector<SettingsEntry> settingsEntries;
        RestoreFlowOpener restoreFromBackup;
    };
    // Tests: starts from no registrations and puts the previous ones back when it ends.
    class ScopedForTesting {
    public:
        ScopedForTesting();
        ~ScopedForTesting();
        ScopedForTesting(const ScopedForTesting&) = delete;
        ScopedForTesting& operator=(const ScopedForTesting&) = delete;

    private:
        Registrations m_saved;
    };

private:
    static Registrations& registrations();
};

} // namespace vd
