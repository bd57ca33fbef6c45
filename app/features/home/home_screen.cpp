#include "features/home/home_screen.h"

#include "data/services/startup/public/startup_services.h"
#include "features/home/dashboard_screen.h"
#include "features/home/home_banners.h"
#include "features/home/home_navigation.h"
#include "features/home/home_providers.h"
#include "features/home/home_services.h"
#include "l10n/app_localizations.h"
#include "l10n/localization_scope.h"
#include "platform/platform.h"
#include "platform/preferences.h"
#include "shared/brand_image.h"
#include "shared/buttons.h"
#include "shared/elided_label.h"
#include "shared/icons.h"
#include "shared/navigator.h"
#include "shared/page.h"
#include "shared/progress_ring.h"
#include "shared/properties/property_location_band.h"
#include "shared/providers/app_providers.h"
#include "shared/providers/lan_sync_providers.h"
#include "shared/snack_bar.h"
#include "shared/surface_role.h"
#include "shared/theme.h"
#include "shared/type_label.h"
#include "shared/ui_metrics.h"
#include "shared/unsaved_input.h"

#include <QEvent>
#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QScrollArea>
#include <QShortcut>
#include <QStackedWidget>
#include <QTimer>
#include <QToolButton>
#include <QVBoxLayout>

namespace vd {

namespace {

constexpr int kExtendedRailWidth = 1024;
constexpr int kMaxContentWidth = 1100;

QPointer<HomeScreen>& currentHome() {
    static QPointer<HomeScreen> home;
    return home;
}

const AppLocalizations& homeTexts(const QObject* view) {
    const auto* l = AppLocalizations::of(view);
    return l ? *l : lookupAppLocalizations(QStringLiteral("en"));
}

// The short page of a tab whose part of the program is not built yet.
QWidget* notAvailablePage(const HomeTabSpec& spec, QWidget* parent) {
    const auto& c = activeColorScheme();
    auto* page = new QWidget(parent);
    page->setObjectName(QStringLiteral("notAvailablePage"));
    auto* column = new QVBoxLayout(page);
    column->setContentsMargins(spacing::xl, spacing::xl, spacing::xl, spacing::xl);
    column->setSpacing(spacing::m);
    // Equal stretches above and below centre it (a stretch of 0 would take no room).
    column->addStretch(1);
    column->addWidget(Icons::label(spec.icon, 48, c.outline, page), 0, Qt::AlignHCenter);
    auto* title = typeLabel(spec.label, TypeRole::titleLarge, c.onSurface, page);
    title->setAlignment(Qt::AlignHCenter);
    column->addWidget(title);
    auto* text =
        typeLabel(homeTexts(page).homeNotAvailableYet(), TypeRole::bodyLarge, c.onSurfaceVariant, page);
    text->setAlignment(Qt::AlignHCenter);
    text->setObjectName(QStringLiteral("notAvailableText"));
    column->addWidget(text);
    column->addStretch(1);
    return page;
}

bool sameAnimals(const UserProfileData& a, const UserProfileData& b) {
    return a.hasBees == b.hasBees && a.hasChickens == b.hasChickens && a.hasOtherAnimals == b.hasOtherAnimals;
}

} // namespace

HomeScreen::HomeScreen(const UserProfileData& profile, QWidget* parent, ProviderContainer* container)
    : QWidget(parent)
    , m_container(container ? container : ProviderContainer::current())
    , m_profile(profile) {
    setObjectName(QStringLiteral("homeScreen"));
    currentHome() = this;
    m_selected = storedTab();
    m_builtFor = LocalizationScope::current();
    m_builtDirection = layoutDirection();
    buildUi();
    setTabs(homeTabsFor(profile.hasBees, profile.hasChickens, profile.hasOtherAnimals));
    // Built at once for the usual wide window; the first resize corrects it.
    setWide(true);

    auto* refreshKey = new QShortcut(QKeySequence::Refresh, this);
    connect(refreshKey, &QShortcut::activated, this, [this] {
        if (refreshAvailable())
            refresh();
    });

    // After the first frame: whatever the hook shows sits over a drawn home screen.
    QTimer::singleShot(0, this, [this] {
        if (const auto& hook = HomeServices::instance().afterFirstFrame; hook && isVisible())
            hook(this);
    });

    if (!m_container)
        return;
    // The first read makes the owner of the sync listener, which then lives for the run and
    // listens while sync is on.
    try {
        m_container->read(lanSyncManagerProvider);
    } catch (const std::exception&) {
    }
    m_subscriptions.push_back(m_container->listen(
        userProfileProvider,
        [this](const AsyncValue<std::optional<UserProfileData>>& v) {
            if (v.kind() == AsyncValue<std::optional<UserProfileData>>::Kind::data && v.value())
                setProfile(*v.value());
        },
        true));
    m_subscriptions.push_back(m_container->listen(
        activePropertiesProvider,
        [this](const AsyncValue<std::vector<Property>>& v) {
            m_severalLocations = v.hasValue() && v.value().size() > 1;
            updateChrome();
        },
        true));
}

HomeScreen::~HomeScreen() {
    if (currentHome() == this)
        currentHome() = nullptr;
}

HomeScreen* HomeScreen::current() {
    return currentHome();
}

void HomeScreen::pushFromShell(Page* page) {
    if (auto* home = current()) {
        home->pushPage(page);
        return;
    }
    if (auto* root = Navigator::root())
        root->push(page);
    else
        delete page;
}

void HomeScreen::pushPage(Page* page) {
    if (m_wide && m_nested) {
        page->setBackButtonAllowed(false);
        m_nested->push(page);
        return;
    }
    if (auto* root = Navigator::root())
        root->push(page);
    else
        delete page;
}

void HomeScreen::buildUi() {
    setSurfaceRole(this, SurfaceRole::surface, 0);
    auto* root = new QVBoxLayout(this);
    root->setContentsMargins(0, 0, 0, 0);
    root->setSpacing(0);
    m_appBar = buildAppBar();
    root->addWidget(m_appBar);

    m_bandHolder = new QWidget(this);
    auto* band = new QVBoxLayout(m_bandHolder);
    band->setContentsMargins(0, 0, 0, 0);
    m_band = new PropertyLocationBand(m_bandHolder, m_container);
    m_band->setObjectName(QStringLiteral("homeLocationBand"));
    band->addWidget(m_band);
    m_bandHolder->hide();

    auto* body = new QHBoxLayout;
    body->setContentsMargins(0, 0, 0, 0);
    body->setSpacing(0);
    m_rail = new HomeNavigation(HomeNavigation::Shape::rail, this);
    m_rail->setObjectName(QStringLiteral("homeRail"));
    connect(m_rail, &HomeNavigation::destinationSelected, this, &HomeScreen::selectTab);
    m_railScroll = new QScrollArea(this);
    m_railScroll->setObjectName(QStringLiteral("homeRailScroll"));
    m_railScroll->setWidget(m_rail);
    m_railScroll->setWidgetResizable(true);
    m_railScroll->setFrameShape(QFrame::NoFrame);
    m_railScroll->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    m_railScroll->setSizePolicy(QSizePolicy::Fixed, QSizePolicy::Expanding);
    body->addWidget(m_railScroll);
    m_divider = new QWidget(this);
    m_divider->setFixedWidth(1);
    setSurfaceRole(m_divider, SurfaceRole::surfaceVariant, 0);
    body->addWidget(m_divider);

    auto* column = new QVBoxLayout;
    column->setContentsMargins(0, 0, 0, 0);
    column->setSpacing(0);
    m_banners = new HomeBanners(this, m_container);
    column->addWidget(m_banners);
    // In the content column, so the rail starts at the same height on every tab.
    column->addWidget(m_bandHolder);
    m_contentHolder = new QWidget(this);
    m_contentHolder->setObjectName(QStringLiteral("homeContent"));
    m_contentRow = new QHBoxLayout(m_contentHolder);
    m_contentRow->setContentsMargins(0, 0, 0, 0);
    m_contentRow->setSpacing(0);
    column->addWidget(m_contentHolder, 1);
    body->addLayout(column, 1);
    root->addLayout(body, 1);

    m_bottomBar = new HomeNavigation(HomeNavigation::Shape::bottomBar, this);
    m_bottomBar->setObjectName(QStringLiteral("homeBottomBar"));
    connect(m_bottomBar, &HomeNavigation::destinationSelected, this, &HomeScreen::selectTab);
    root->addWidget(m_bottomBar);

    if (HomeTabPages::addPlant()) {
        m_fab = kitButton(ButtonRole::fab, homeTexts(this).homeAddPlant(), m_contentHolder,
                          QStringLiteral("add"), QStringLiteral("addPlantFab"));
        connect(m_fab, &QPushButton::clicked, this, [] {
            if (auto* root = Navigator::root())
                root->push(HomeTabPages::addPlant()());
        });
        m_contentHolder->installEventFilter(this);
        m_fab->hide();
    }
}

QWidget* HomeScreen::buildAppBar() {
    const auto& c = activeColorScheme();
    auto* bar = new QWidget(this);
    bar->setObjectName(QStringLiteral("homeAppBar"));
    bar->setAttribute(Qt::WA_StyledBackground); // the theme draws #homeAppBar
    bar->setFixedHeight(64);
    auto* row = new QHBoxLayout(bar);
    row->setContentsMargins(spacing::s, 0, spacing::s, 0);
    row->setSpacing(spacing::xs);

    m_back = iconButton(layoutDirection() == Qt::RightToLeft ? QStringLiteral("arrow_forward")
                                                             : QStringLiteral("arrow_back"),
                        homeTexts(this).homeBack(), QStringLiteral("homeBack"), bar, c.onSurface);
    connect(m_back, &QToolButton::clicked, this, [this] {
        if (!m_nested || !m_nested->canPop())
            return;
        // A half-filled form asks first.
        leaveIfAllowed(m_nested->top(), [nested = QPointer<Navigator>(m_nested)] {
            if (nested && nested->canPop())
                nested->pop();
        });
    });
    m_back->hide();
    row->addWidget(m_back);
    row->addSpacing(spacing::s);

    m_brand = new QLabel(bar);
    m_brand->setObjectName(QStringLiteral("homeBrand"));
    m_brand->setFixedSize(26, 26);
    m_brand->setPixmap(BrandImage::pixmap(26, c.onSurface, devicePixelRatioF()));
    row->addWidget(m_brand);
    row->addSpacing(10);
    auto* title = new ElidedLabel(QString(), bar);
    title->setObjectName(QStringLiteral("homeTitle"));
    QFont f = typeFont(TypeRole::titleLarge);
    f.setPixelSize(19);
    f.setWeight(QFont::DemiBold);
    title->setFont(f);
    title->setAlignment(startAlignment() | Qt::AlignVCenter);
    m_title = title;
    row->addWidget(m_title, 1);

    if (HomeTabPages::addPlant()) {
        m_addPlant = kitButton(ButtonRole::tonal, homeTexts(this).homeAddPlant(), bar, QStringLiteral("add"),
                               QStringLiteral("addPlantButton"));
        connect(m_addPlant, &QPushButton::clicked, this, [this] { pushPage(HomeTabPages::addPlant()()); });
        m_addPlant->hide();
        row->addWidget(m_addPlant);
        row->addSpacing(spacing::s);
    }
    if (HomeTabPages::hasPage(ShellPage::assistant)) {
        auto* ask =
            iconButton(QStringLiteral("smart_toy"), AppLocalizations::ofOrTemplate().assistantAskTooltip(),
                       QStringLiteral("homeAskAssistant"), bar);
        connect(ask, &QToolButton::clicked, this, [this] {
            if (Page* page = HomeTabPages::createPage(ShellPage::assistant))
                pushPage(page);
        });
        row->addWidget(ask);
    }
    if (HomeServices::instance().syncWithPairedDevices) {
        m_syncNow = iconButton(QStringLiteral("sync"), AppLocalizations::ofOrTemplate().syncHomeAction(),
                               QStringLiteral("homeSyncNow"), bar);
        connect(m_syncNow, &QToolButton::clicked, this, &HomeScreen::syncWithPairedDevices);
        row->addWidget(m_syncNow);
        auto* ring = new ProgressRing(bar, 20, 2);
        ring->setObjectName(QStringLiteral("homeSyncing"));
        ring->hide();
        m_syncRing = ring;
        row->addWidget(ring);
    }
    m_refresh = iconButton(QStringLiteral("refresh"), homeTexts(this).homeRefreshTooltip(),
                           QStringLiteral("homeRefresh"), bar);
    connect(m_refresh, &QToolButton::clicked, this, &HomeScreen::refresh);
    row->addWidget(m_refresh);
    m_settings = iconButton(QStringLiteral("settings"), homeTexts(this).homeSettingsTooltip(),
                            QStringLiteral("homeSettings"), bar);
    connect(m_settings, &QToolButton::clicked, this, [this] {
        if (const auto& make = HomeTabPages::settings())
            pushPage(make(m_profile));
    });
    row->addWidget(m_settings);
    return bar;
}

int HomeScreen::currentTab() const {
    return m_selected >= 0 && m_selected < static_cast<int>(m_tabs.size()) ? m_selected : 0;
}

QWidget* HomeScreen::currentTabScreen() const {
    if (m_wide && m_nested && m_nested->depth() > 0)
        return m_nested->widget(0) ? static_cast<Page*>(m_nested->widget(0))->body() : nullptr;
    if (!m_wide && m_stack)
        return m_stack->currentWidget();
    return nullptr;
}

void HomeScreen::setProfile(const UserProfileData& profile) {
    const bool retab = !sameAnimals(profile, m_profile);
    m_profile = profile;
    if (retab)
        setTabs(homeTabsFor(profile.hasBees, profile.hasChickens, profile.hasOtherAnimals));
}

void HomeScreen::setTabs(std::vector<HomeTabSpec> tabs) {
    m_tabs = std::move(tabs);
    std::vector<HomeNavigation::Destination> destinations;
    for (const auto& t : m_tabs)
        destinations.push_back({t.icon, t.label});
    m_rail->setDestinations(destinations);
    m_bottomBar->setDestinations(destinations);
    m_rail->setCurrentIndex(currentTab());
    m_bottomBar->setCurrentIndex(currentTab());
    if (m_layoutKnown)
        rebuildContent();
    updateChrome();
}

void HomeScreen::selectTab(int index) {
    if (index < 0 || index >= static_cast<int>(m_tabs.size()))
        return;
    m_rail->setCurrentIndex(index);
    m_bottomBar->setCurrentIndex(index);
    if (index == currentTab() && m_selected == index) {
        returnToTabRoot();
        return;
    }
    m_selected = index;
    storeTab(index);
    if (m_wide)
        rebuildContent();
    else if (m_stack)
        m_stack->setCurrentIndex(index);
    updateChrome();
}

void HomeScreen::returnToTabRoot() {
    // The tab's own button again: back to the tab's first page, a half-filled form asking first.
    if (!m_wide || !m_nested || !m_nested->canPop())
        return;
    leaveIfAllowed(m_nested->top(), [nested = QPointer<Navigator>(m_nested)] {
        if (nested)
            nested->popToRoot();
    });
}

void HomeScreen::resizeEvent(QResizeEvent* event) {
    QWidget::resizeEvent(event);
    applyLayout(false);
}

bool HomeScreen::eventFilter(QObject* watched, QEvent* event) {
    if (watched == m_contentHolder && event->type() == QEvent::Resize)
        placeFab();
    return QWidget::eventFilter(watched, event);
}

void HomeScreen::changeEvent(QEvent* event) {
    QWidget::changeEvent(event);
    if (event->type() != QEvent::LanguageChange && event->type() != QEvent::LayoutDirectionChange)
        return;
    // Both arrive, for every widget, when the profile's language is applied: check once.
    if (m_languageCheckPending)
        return;
    m_languageCheckPending = true;
    QTimer::singleShot(0, this, &HomeScreen::followLanguage);
}

// The tab screens take their homeTexts and their sides when they are built: build them again in the
// new language (a language switch is rare; on a wide window it returns the tab to its root).
void HomeScreen::followLanguage() {
    m_languageCheckPending = false;
    if (LocalizationScope::current() == m_builtFor && layoutDirection() == m_builtDirection)
        return;
    m_builtFor = LocalizationScope::current();
    m_builtDirection = layoutDirection();
    const auto& c = activeColorScheme();
    m_back->setIcon(Icons::icon(layoutDirection() == Qt::RightToLeft ? QStringLiteral("arrow_forward")
                                                                     : QStringLiteral("arrow_back"),
                                24, c.onSurface));
    m_title->setAlignment(startAlignment() | Qt::AlignVCenter);
    const AppLocalizations& t = homeTexts(this);
    m_back->setToolTip(t.homeBack());
    m_refresh->setToolTip(t.homeRefreshTooltip());
    if (m_syncNow)
        m_syncNow->setToolTip(AppLocalizations::ofOrTemplate(this).syncHomeAction());
    m_settings->setToolTip(t.homeSettingsTooltip());
    for (QPushButton* add : {m_addPlant, m_fab})
        if (add)
            add->setText(t.homeAddPlant());
    m_banners->retranslate();
    // The tab labels too; setTabs builds the tab screens again.
    setTabs(homeTabsFor(m_profile.hasBees, m_profile.hasChickens, m_profile.hasOtherAnimals));
}

void HomeScreen::placeFab() {
    if (!m_fab)
        return;
    m_fab->resize(m_fab->sizeHint().width(), 56);
    const int x = layoutDirection() == Qt::RightToLeft
                      ? spacing::l
                      : m_contentHolder->width() - m_fab->width() - spacing::l;
    m_fab->move(x, m_contentHolder->height() - m_fab->height() - spacing::l);
}

void HomeScreen::applyLayout(bool force) {
    const int w = width();
    const bool wide = w >= kNarrowWidth;
    m_rail->setShape(w >= kExtendedRailWidth ? HomeNavigation::Shape::extendedRail
                                             : HomeNavigation::Shape::rail);
    m_railScroll->setFixedWidth(m_rail->minimumWidth());
    if (!force && m_layoutKnown && wide == m_wide)
        return;
    setWide(wide);
}

void HomeScreen::setWide(bool wide) {
    // The pages open over the tab (an import review, a half-filled form) move to where the new
    // layout opens pages, with what they hold, instead of going with the old layout.
    const std::vector<Page*> open = m_layoutKnown && wide != m_wide ? takeOpenPages() : std::vector<Page*>{};
    m_wide = wide;
    m_layoutKnown = true;
    m_railScroll->setVisible(wide);
    m_divider->setVisible(wide);
    m_bottomBar->setVisible(!wide);
    rebuildContent();
    for (Page* page : open) {
        if (!wide) {
            // Over the whole window the page shows its own bar again, with its own Back.
            page->setBackButtonAllowed(true);
            page->setTitleShownAbove(false);
        }
        pushPage(page);
    }
    updateChrome();
}

std::vector<Page*> HomeScreen::takeOpenPages() {
    if (m_wide)
        return m_nested ? m_nested->takePagesAbove() : std::vector<Page*>{};
    // Narrow, they stand on the root navigator over the page that holds the shell.
    Navigator* root = Navigator::root();
    if (!root)
        return {};
    for (QWidget* w = parentWidget(); w; w = w->parentWidget())
        if (auto* host = qobject_cast<Page*>(w); host && host->navigator() == root)
            return root->takePagesAbove(host);
    return {};
}

QWidget* HomeScreen::makeTabScreen(HomeTab tab, QWidget* parent) {
    if (tab == HomeTab::home)
        return new DashboardScreen(parent, m_container);
    if (QWidget* page = HomeTabPages::create(tab, m_profile, parent))
        return page;
    return notAvailablePage(homeTabSpec(tab), parent);
}

void HomeScreen::rebuildContent() {
    if (m_content) {
        m_contentRow->removeWidget(m_content);
        m_content->hide();
        m_content->deleteLater();
        m_content = nullptr;
        m_nested = nullptr;
        m_stack = nullptr;
    }
    while (m_contentRow->count() > 0)
        delete m_contentRow->takeAt(0);
    const int current = currentTab();
    if (m_wide) {
        m_nested = new Navigator(m_contentHolder);
        // A fresh navigator per tab: a tab change drops the pages opened in the previous one.
        m_nested->setObjectName(QStringLiteral("home-tab-%1").arg(current));
        auto* root = new Page;
        root->setBody(makeTabScreen(m_tabs[current].tab, root));
        m_nested->push(root);
        connect(m_nested, &Navigator::pushed, this, [this](Page* page) {
            // Whoever pushed it, the shell's app bar offers Back inside a tab, and shows the
            // page's title; the page's own bar stays only for its actions, without the title.
            if (page) {
                connect(page, &Page::titleChanged, this, &HomeScreen::updateChrome, Qt::UniqueConnection);
                page->setBackButtonAllowed(false);
                page->setTitleShownAbove(true);
            }
            updateChrome();
        });
        connect(m_nested, &Navigator::popped, this, &HomeScreen::updateChrome);
        m_content = m_nested;
    } else {
        m_stack = new QStackedWidget(m_contentHolder);
        m_stack->setObjectName(QStringLiteral("homeTabStack"));
        for (const auto& t : m_tabs)
            m_stack->addWidget(makeTabScreen(t.tab, m_stack));
        m_stack->setCurrentIndex(current);
        m_content = m_stack;
    }
    m_content->setMaximumWidth(kMaxContentWidth);
    m_contentRow->addStretch(0);
    m_contentRow->addWidget(m_content, 1);
    m_contentRow->addStretch(0);
    m_content->show();
    if (m_fab)
        m_fab->raise();
}

void HomeScreen::updateChrome() {
    if (m_tabs.empty())
        return;
    const HomeTab tab = m_tabs[currentTab()].tab;
    // A page pushed over the tab (Settings, Add plant) names the bar; the tab's own actions go
    // while it shows, so "+ Add plant" cannot open a second form over the first.
    const Page* pushed = m_wide && m_nested && m_nested->depth() > 1 ? m_nested->top() : nullptr;
    static_cast<ElidedLabel*>(m_title)->setFullText(
        pushed && !pushed->title().isEmpty() ? pushed->title() : m_tabs[currentTab()].label);
    m_back->setVisible(pushed != nullptr);
    if (m_addPlant)
        m_addPlant->setVisible(m_wide && tab == HomeTab::plants && !pushed);
    if (m_fab) {
        m_fab->setVisible(!m_wide && tab == HomeTab::plants);
        m_fab->raise();
    }
    m_bandHolder->setVisible(m_band && tab == HomeTab::home && m_severalLocations);
    m_refresh->setVisible(refreshAvailable());
    m_settings->setVisible(static_cast<bool>(HomeTabPages::settings()));
}

void HomeScreen::refresh() {
    if (!m_container)
        return;
    auto* messenger = SnackBarMessenger::root();
    SnackBar polling;
    polling.text = homeTexts(this).homeRefreshPolling();
    // Stays while the refresh runs (its services are bounded by their deadlines); the outcome
    // replaces it.
    polling.durationMs = 90000;
    showSnackBarNow(messenger, polling);
    QPointer<HomeScreen> self(this);
    // Each step says itself while it runs; the outcome replaces the last.
    const auto onStep = [self](RefreshStep step) {
        if (!self)
            return;
        const AppLocalizations& t = homeTexts(self);
        SnackBar running;
        running.text =
            t.homeRefreshStep(QString::number(int(step) + 1), QString::number(kRefreshStepCount),
                              step == RefreshStep::weatherAndReminders ? t.homeRefreshStepWeather()
                                                                       : t.homeRefreshStepDroughtAlerts());
        running.durationMs = 90000;
        showSnackBarNow(SnackBarMessenger::root(), running);
    };
    runRefreshCycle(*m_container, onStep).then(this, [self](RefreshOutcome outcome) {
        if (!self)
            return;
        const AppLocalizations& t = homeTexts(self);
        const QString text = outcome.succeeded()
                                 ? t.homeRefreshDone()
                                 : t.homeRefreshIncomplete(outcome.failedSteps.join(QStringLiteral(", ")));
        showSnackBarNow(SnackBarMessenger::root(), text);
    });
}

void HomeScreen::syncWithPairedDevices() {
    const auto& sync = HomeServices::instance().syncWithPairedDevices;
    if (m_syncing || !sync)
        return;
    m_syncing = true;
    m_syncNow->hide();
    m_syncRing->show();
    QPointer<HomeScreen> self(this);
    sync(this, [self] {
        if (!self)
            return;
        self->m_syncing = false;
        self->m_syncRing->hide();
        self->m_syncNow->show();
    });
}

void HomeScreen::storeTab(int index) {
    try {
        if (auto prefs = Platform::get<Preferences>())
            prefs->setString(QString::fromLatin1(kSelectedTabKey), QString::number(index));
    } catch (...) {
    }
}

int HomeScreen::storedTab() const {
    try {
        if (auto prefs = Platform::get<Preferences>())
            if (const auto stored = prefs->getString(QString::fromLatin1(kSelectedTabKey))) {
                bool ok = false;
                const int index = stored->toInt(&ok);
                if (ok && index >= 0)
                    return index;
            }
    } catch (...) {
    }
    return 0;
}

namespace {
// The root view shows the shell once a profile exists.
const bool kHomeRouted = [] {
    // The profile provider's first value (already loaded by the time home is routed) fills it in.
    return HomeTabPages::mountShell([](ProviderContainer& container, QWidget* parent) -> QWidget* {
        return new HomeScreen(UserProfileData{}, parent, &container);
    });
}();
} // namespace

} // namespace vd
