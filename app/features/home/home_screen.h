#pragma once

#include "features/home/home_tab_set.h"
#include "shared/page_host.h"
#include "shared/providers/app_providers.h"
#include "shared/providers/providers.h"

#include <QPointer>
#include <QWidget>
#include <memory>
#include <vector>

class QHBoxLayout;
class QLabel;
class QPushButton;
class QScrollArea;
class QStackedWidget;
class QToolButton;
class QVBoxLayout;

namespace vd {

class AppLocalizations;
class HomeBanners;
class HomeNavigation;
class Navigator;
class Page;

// The home shell: the tabs of the profile's animals in a side rail (wide windows, one nested
// navigator for the chosen tab) or a bottom bar (below 720 px, every tab kept alive), the app
// bar with the brand title and its actions, and the banners above the tab content.
class HomeScreen : public QWidget, public PageHost {
    Q_OBJECT
public:
    // The preference-store key of the chosen tab, kept across restarts.
    static constexpr const char* kSelectedTabKey = "home_tab";

    explicit HomeScreen(const UserProfileData& profile, QWidget* parent = nullptr,
                        ProviderContainer* container = nullptr);
    ~HomeScreen() override;

    // Opens a page from the shell: inside the chosen tab on a wide window (the rail stays, the
    // app bar offers Back), else over the whole window on the root navigator.
    void pushPage(Page* page) override;
    // The same through the home screen that is showing; the root navigator when there is none.
    static void pushFromShell(Page* page);
    static HomeScreen* current();

    // For tests and diagnostics.
    const std::vector<HomeTabSpec>& tabs() const { return m_tabs; }
    int currentTab() const;
    bool isWide() const { return m_wide; }
    HomeNavigation* rail() const { return m_rail; }
    HomeNavigation* bottomBar() const { return m_bottomBar; }
    Navigator* nestedNavigator() const { return m_nested; }
    // The root widget of the chosen tab.
    QWidget* currentTabScreen() const;
    void selectTab(int index);
    void returnToTabRoot();
    // The manual refresh of the app bar.
    void refresh();
    // "Sync with paired devices": one pass at a time.
    void syncWithPairedDevices();

protected:
    void resizeEvent(QResizeEvent* event) override;
    bool eventFilter(QObject* watched, QEvent* event) override;
    void changeEvent(QEvent* event) override;

private:
    void buildUi();
    QWidget* buildAppBar();
    void setProfile(const UserProfileData& profile);
    void setTabs(std::vector<HomeTabSpec> tabs);
    void applyLayout(bool force);
    void setWide(bool wide);
    // The pages open over the current tab, taken off their navigator for a change of layout.
    std::vector<Page*> takeOpenPages();
    void rebuildContent();
    QWidget* makeTabScreen(HomeTab tab, QWidget* parent);
    void updateChrome();
    void placeFab();
    void followLanguage();
    void storeTab(int index);
    int storedTab() const;

    QPointer<ProviderContainer> m_container;
    std::vector<std::unique_ptr<ProviderSubscription>> m_subscriptions;
    UserProfileData m_profile;
    std::vector<HomeTabSpec> m_tabs;
    int m_selected = 0;
    bool m_wide = true;
    bool m_layoutKnown = false;
    bool m_severalLocations = false;

    QWidget* m_appBar = nullptr;
    QToolButton* m_back = nullptr;
    QLabel* m_brand = nullptr;
    QLabel* m_title = nullptr;
    QPushButton* m_addPlant = nullptr;
    QToolButton* m_refresh = nullptr;
    QToolButton* m_syncNow = nullptr;
    QWidget* m_syncRing = nullptr;
    bool m_syncing = false;
    QToolButton* m_settings = nullptr;
    QWidget* m_bandHolder = nullptr;
    QWidget* m_band = nullptr;
    QScrollArea* m_railScroll = nullptr;
    HomeNavigation* m_rail = nullptr;
    QWidget* m_divider = nullptr;
    HomeBanners* m_banners = nullptr;
    QWidget* m_contentHolder = nullptr;
    QHBoxLayout* m_contentRow = nullptr;
    QWidget* m_content = nullptr;
    Navigator* m_nested = nullptr;
    QStackedWidget* m_stack = nullptr;
    HomeNavigation* m_bottomBar = nullptr;
    QPushButton* m_fab = nullptr;
    bool m_refreshing = false;
    const AppLocalizations* m_builtFor = nullptr;
    Qt::LayoutDirection m_builtDirection = Qt::LeftToRight;
    bool m_languageCheckPending = false;
};

} // namespace vd
