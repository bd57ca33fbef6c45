#pragma once

#include <QWidget>
#include <array>
#include <functional>

namespace vd {

struct UserProfileData;
class Page;

// The tabs of the home shell. Which of them show depends on the animals the profile keeps.
enum class HomeTab { home, plants, hives, animals, flock, livestock, insights, tasks };
inline constexpr int kHomeTabCount = 8;

// Where an area mounts its screen into a tab of the home shell. A tab without a page shows a
// short "not available yet" page; nothing else has to change in the shell.
//
// To mount a page, register its factory once from the area's own source file, for example at
// the bottom of app/features/plants/plant_list_screen.cpp:
//
//     namespace {
//     const bool kMounted = vd::HomeTabPages::mount(vd::HomeTab::plants,
//         [](const vd::UserProfileData&, QWidget* parent) { return new vd::PlantListScreen(parent); });
//     }
//
// The factory runs on the UI thread each time the shell builds the tab (a profile change, a
// switch between the wide and the narrow layout, or on a wide window each time the tab is
// chosen); the shell owns the widget. The shell draws the app bar: the page is the body only.
// To open a further page from it, call HomeScreen::pushFromShell(page) (see home_screen.h).
//
// Optional hooks an area may register the same way:
//   - mountAddPlant: the "Add plant" action of the Plants tab (button on wide windows, floating
//     button on narrow ones); without it the action is hidden.
class HomeTabPages {
public:
    using Factory = std::function<QWidget*(const UserProfileData& profile, QWidget* parent)>;
    using PageFactory = std::function<Page*()>;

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

    struct Registrations {
        std::array<Factory, kHomeTabCount> tabs;
        PageFactory addPlant;
        ProfilePageFactory settings;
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
