/*
 * Keeps one process-wide set of factories and openers that areas fill and other code reads to open
 * their pages. The mount functions store a callable in a slot; the accessors hand back that slot,
 * empty while nothing is mounted, and the create functions call it or answer null. Most slots live
 * in the object behind registrations(), which ScopedForTesting empties and restores, while the
 * weekly digest and the first-frame hook go to HomeServices. The two push functions store nothing
 * and pass the page on. No lock guards the slots.
 */
#include "features/home/home_tab_pages.h"

#include "data/services/tasks/public/weekly_digest.h"
#include "features/home/home_screen.h"
#include "features/home/home_services.h"

#include "shared/navigator.h"
#include "shared/page.h"
#include "shared/page_host.h"

namespace vd {

// The object is built on the first call, so a mount that runs while another source file's statics
// are initialised finds it ready, whatever the order.
HomeTabPages::Registrations& HomeTabPages::registrations() {
    static Registrations r;
    return r;
}

// Mounting a tab again replaces its factory. The enum value is the array index without a bounds
// check, so kHomeTabCount has to cover the last value: tasks is 7 and the count is 8.
bool HomeTabPages::mount(HomeTab tab, Factory factory) {
    registrations().tabs[static_cast<int>(tab)] = std::move(factory);
    return true;
}

bool HomeTabPages::isMounted(HomeTab tab) {
    return static_cast<bool>(registrations().tabs[static_cast<int>(tab)]);
}

QWidget* HomeTabPages::create(HomeTab tab, const UserProfileData& profile, QWidget* parent) {
    const auto& factory = registrations().tabs[static_cast<int>(tab)];
    return factory ? factory(profile, parent) : nullptr;
}

bool HomeTabPages::mountAddPlant(PageFactory factory) {
    registrations().addPlant = std::move(factory);
    return true;
}

// The reference is to the slot itself, so a later mount shows through it. Calling an empty one
// throws std::bad_function_call, so it has to be tested first; the same holds for the other
// accessors that return a factory or opener.
const HomeTabPages::PageFactory& HomeTabPages::addPlant() {
    return registrations().addPlant;
}

bool HomeTabPages::mountSettings(ProfilePageFactory factory) {
    registrations().settings = std::move(factory);
    return true;
}

const HomeTabPages::ProfilePageFactory& HomeTabPages::settings() {
    return registrations().settings;
}

bool HomeTabPages::mountConnectedServices(ProfilePageFactory factory) {
    registrations().connectedServices = std::move(factory);
    return true;
}

const HomeTabPages::ProfilePageFactory& HomeTabPages::connectedServices() {
    return registrations().connectedServices;
}

bool HomeTabPages::mountPlanYearPage(PlanYearPageFactory factory) {
    registrations().planYearPage = std::move(factory);
    return true;
}

const HomeTabPages::PlanYearPageFactory& HomeTabPages::planYearPage() {
    return registrations().planYearPage;
}

bool HomeTabPages::mountHarvestEditPage(HarvestEditPageFactory factory) {
    registrations().harvestEditPage = std::move(factory);
    return true;
}

const HomeTabPages::HarvestEditPageFactory& HomeTabPages::harvestEditPage() {
    return registrations().harvestEditPage;
}

bool HomeTabPages::mountHiveListOf(HiveListOfFactory factory) {
    registrations().hiveListOf = std::move(factory);
    return true;
}

const HomeTabPages::HiveListOfFactory& HomeTabPages::hiveListOf() {
    return registrations().hiveListOf;
}

bool HomeTabPages::mountRecordPage(RecordPage page, RecordPageFactory factory) {
    registrations().recordPages[static_cast<int>(page)] = std::move(factory);
    return true;
}

const HomeTabPages::RecordPageFactory& HomeTabPages::recordPage(RecordPage page) {
    return registrations().recordPages[static_cast<int>(page)];
}

bool HomeTabPages::mountMarkPlanted(MarkPlantedOpener opener) {
    registrations().markPlanted = std::move(opener);
    return true;
}

const HomeTabPages::MarkPlantedOpener& HomeTabPages::markPlanted() {
    return registrations().markPlanted;
}

bool HomeTabPages::mountMarkBedSowed(MarkBedSowedOpener opener) {
    registrations().markBedSowed = std::move(opener);
    return true;
}

const HomeTabPages::MarkBedSowedOpener& HomeTabPages::markBedSowed() {
    return registrations().markBedSowed;
}

bool HomeTabPages::mountVarietyPage(VarietyPageFactory factory) {
    registrations().varietyPage = std::move(factory);
    return true;
}

const HomeTabPages::VarietyPageFactory& HomeTabPages::varietyPage() {
    return registrations().varietyPage;
}

bool HomeTabPages::mountPage(ShellPage page, PageFactory factory) {
    registrations().pages[static_cast<int>(page)] = std::move(factory);
    return true;
}

bool HomeTabPages::hasPage(ShellPage page) {
    return static_cast<bool>(registrations().pages[static_cast<int>(page)]);
}

Page* HomeTabPages::createPage(ShellPage page) {
    const auto& factory = registrations().pages[static_cast<int>(page)];
    return factory ? factory() : nullptr;
}

// Appends instead of replacing, so mounting an entry twice lists it twice. Growing the vector can
// also invalidate iterators taken from settingsEntries().
bool HomeTabPages::mountSettingsEntry(SettingsEntry entry) {
    registrations().settingsEntries.push_back(std::move(entry));
    return true;
}

const std::vector<HomeTabPages::SettingsEntry>& HomeTabPages::settingsEntries() {
    return registrations().settingsEntries;
}

bool HomeTabPages::mountFirstRun(RootPageFactory factory) {
    registrations().firstRun = std::move(factory);
    return true;
}

const HomeTabPages::RootPageFactory& HomeTabPages::firstRun() {
    return registrations().firstRun;
}

bool HomeTabPages::mountShell(RootPageFactory factory) {
    registrations().shell = std::move(factory);
    return true;
}

const HomeTabPages::RootPageFactory& HomeTabPages::shell() {
    return registrations().shell;
}

void HomeTabPages::pushFromShell(Page* page) {
    HomeScreen::pushFromShell(page);
}

void HomeTabPages::pushFrom(QWidget* from, Page* page) {
    PageHost::open(from, page);
}

bool HomeTabPages::mountAddSuccessionPlanting(SuccessionPageFactory factory) {
    registrations().addSuccessionPlanting = std::move(factory);
    return true;
}

const HomeTabPages::SuccessionPageFactory& HomeTabPages::addSuccessionPlanting() {
    return registrations().addSuccessionPlanting;
}

bool HomeTabPages::mountRestoreFromBackup(RestoreFlowOpener opener) {
    registrations().restoreFromBackup = std::move(opener);
    return true;
}

const HomeTabPages::RestoreFlowOpener& HomeTabPages::restoreFromBackup() {
    return registrations().restoreFromBackup;
}

bool HomeTabPages::mountAfterFirstFrame(std::function<void(QWidget* home)> hook) {
    HomeServices::instance().afterFirstFrame = std::move(hook);
    return true;
}

bool HomeTabPages::mountWeeklyDigest(std::function<QFuture<Result<WeeklyDigest>>(TasksApi& tasks)> digest) {
    // The adapter takes the digest over because it can be called after this function has returned.
    HomeServices::instance().thisWeekDigest = [digest = std::move(digest)](TasksApi& tasks) {
        // Without a context object or launch policy the continuation runs on the thread that
        // finishes the future, or at once if it has already finished. It works only on its
        // argument and touches no widget.
        return digest(tasks).then([](const Result<WeeklyDigest>& weekly) -> Result<ThisWeekDigest> {
            if (!weekly.ok())
                return weekly.failure();
            ThisWeekDigest out;
            // The priority crosses over by its number, so both enums have to give the same level
            // the same number: a 1 here becomes the Priority whose value is 1.
            for (const auto& e : weekly.value().entries)
                out.entries.push_back(
                    {ThisWeekEntry::Priority(static_cast<int>(e.priority)), e.iconName, e.title, e.detail});
            return out;
        });
    };
    return true;
}

// The copy has to be taken before the reset below. Nested scopes unwind in reverse, so each puts
// back what it found.
HomeTabPages::ScopedForTesting::ScopedForTesting()
    : m_saved(registrations()) {
    registrations() = {};
}
HomeTabPages::ScopedForTesting::~ScopedForTesting() {
    registrations() = m_saved;
}

} // namespace vd
