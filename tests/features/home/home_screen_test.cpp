#include "features/home/home_navigation.h"
#include "features/home/home_screen.h"
#include "features/home/home_tab_set.h"
#include "features/home/home_test_support.h"
#include "l10n/app_localizations.h"
#include "l10n/localization_scope.h"
#include "shared/dashboard_card.h"
#include "shared/navigator.h"
#include "shared/page.h"

#include <QAbstractButton>
#include <QLabel>
#include <QLineEdit>
#include <QPointer>
#include <QPushButton>
#include <QToolButton>

using namespace vd;

namespace {

QStringList labels(const std::vector<HomeTabSpec>& tabs) {
    QStringList out;
    for (const auto& t : tabs)
        out << t.label;
    return out;
}

class HomeScreenTest : public test::HomeFixture {
protected:
    std::unique_ptr<HomeScreen> open(int width, bool bees = false, bool chickens = false,
                                     bool others = false) {
        if (!db().selectFirst(QStringLiteral("SELECT id FROM user_profile")))
            addProfile(bees, chickens, others);
        auto home = std::make_unique<HomeScreen>(profile(), nullptr, &container());
        home->resize(width, 800);
        home->show();
        settle();
        return home;
    }
    static QToolButton* backButton(HomeScreen& home) {
        return home.findChild<QToolButton*>(QStringLiteral("homeBack"));
    }
    static QString titleOf(HomeScreen& home) {
        return home.findChild<QLabel*>(QStringLiteral("homeTitle"))->text();
    }
};

} // namespace

TEST(HomeTabSetTest, TabsFollowTheAnimalsKept) {
    struct Case {
        bool bees, chickens, others;
        QStringList tabs;
    } cases[] = {
        {false, false, false, {"Home", "Plants", "Insights", "Tasks"}},
        {true, false, false, {"Home", "Plants", "Hives", "Insights", "Tasks"}},
        {false, true, false, {"Home", "Plants", "Flock", "Insights", "Tasks"}},
        {false, false, true, {"Home", "Plants", "Livestock", "Insights", "Tasks"}},
        {true, true, false, {"Home", "Plants", "Hives", "Flock", "Insights", "Tasks"}},
        {true, false, true, {"Home", "Plants", "Hives", "Livestock", "Insights", "Tasks"}},
        {false, true, true, {"Home", "Plants", "Flock", "Livestock", "Insights", "Tasks"}},
        {true, true, true, {"Home", "Plants", "Hives", "Animals", "Insights", "Tasks"}},
    };
    for (const auto& c : cases)
        EXPECT_EQ(labels(homeTabsFor(c.bees, c.chickens, c.others)), c.tabs)
            << c.bees << c.chickens << c.others;
}

TEST_F(HomeScreenTest, TheWidthChoosesRailExtendedRailOrBottomBar) {
    struct Case {
        int width;
        bool rail;
        HomeNavigation::Shape railShape;
    } cases[] = {
        {719, false, HomeNavigation::Shape::rail},
        {720, true, HomeNavigation::Shape::rail},
        {1023, true, HomeNavigation::Shape::rail},
        {1024, true, HomeNavigation::Shape::extendedRail},
    };
    auto home = open(1280);
    for (const auto& c : cases) {
        home->resize(c.width, 800);
        settle(2);
        EXPECT_EQ(home->isWide(), c.rail) << c.width;
        EXPECT_EQ(home->rail()->isVisible(), c.rail) << c.width;
        EXPECT_EQ(home->bottomBar()->isVisible(), !c.rail) << c.width;
        EXPECT_EQ(home->nestedNavigator() != nullptr, c.rail) << c.width;
        if (c.rail) {
            EXPECT_EQ(home->rail()->shape(), c.railShape) << c.width;
        }
    }
}

TEST_F(HomeScreenTest, ATabWithoutItsPartSaysSoAndAMountedPageIsShown) {
    HomeTabPages::mount(HomeTab::plants, [](const UserProfileData&, QWidget* parent) {
        auto* w = new QLabel(QStringLiteral("plant list"), parent);
        w->setObjectName(QStringLiteral("fakePlantList"));
        return w;
    });
    auto home = open(1280, true);
    home->selectTab(1);
    settle();
    EXPECT_EQ(titleOf(*home), QStringLiteral("Plants"));
    EXPECT_EQ(home->currentTabScreen()->objectName(), QStringLiteral("fakePlantList"));
    home->selectTab(2);
    settle();
    EXPECT_EQ(titleOf(*home), QStringLiteral("Hives"));
    QWidget* page = home->currentTabScreen();
    ASSERT_TRUE(page);
    EXPECT_EQ(page->objectName(), QStringLiteral("notAvailablePage"));
    // Its line sits in the middle of the tab, not at the top.
    auto* line = page->findChild<QLabel*>(QStringLiteral("notAvailableText"));
    const int middle = line->mapTo(page, line->rect().center()).y();
    EXPECT_NEAR(middle, page->height() / 2, page->height() / 8);
}

TEST_F(HomeScreenTest, BackWithinATabReturnsToItsRootScreen) {
    HomeTabPages::mountSettings([](const UserProfileData&) {
        auto* page = new Page(QStringLiteral("Settings"));
        page->setBody(new QLabel(QStringLiteral("settings body")));
        return page;
    });
    auto home = open(1280);
    auto* settings = home->findChild<QToolButton*>(QStringLiteral("homeSettings"));
    ASSERT_TRUE(settings && settings->isVisible());
    EXPECT_FALSE(backButton(*home)->isVisible());
    (settings)->click();
    settle();
    EXPECT_EQ(home->nestedNavigator()->depth(), 2);
    EXPECT_TRUE(home->rail()->isVisible()) << "the page opens inside the tab";
    ASSERT_TRUE(backButton(*home)->isVisible());
    (backButton(*home))->click();
    settle();
    EXPECT_EQ(home->nestedNavigator()->depth(), 1);
    EXPECT_FALSE(backButton(*home)->isVisible());
}

// A page pushed over a tab names the bar, and the tab's own "+ Add plant" goes while it shows.
TEST_F(HomeScreenTest, APushedPageNamesTheBarAndHidesTheTabsActions) {
    HomeTabPages::mountAddPlant([] { return new Page(QStringLiteral("Add plant")); });
    auto home = open(1280);
    home->selectTab(1); // Plants
    settle();
    auto* add = home->findChild<QPushButton*>(QStringLiteral("addPlantButton"));
    ASSERT_TRUE(add);
    EXPECT_TRUE(add->isVisible());
    EXPECT_EQ(titleOf(*home), QStringLiteral("Plants"));
    add->click();
    settle();
    ASSERT_EQ(home->nestedNavigator()->depth(), 2);
    EXPECT_EQ(titleOf(*home), QStringLiteral("Add plant")) << "not the tab's name over another page";
    EXPECT_FALSE(add->isVisible()) << "a second form could be opened over the first";
    backButton(*home)->click();
    settle();
    EXPECT_EQ(titleOf(*home), QStringLiteral("Plants"));
    EXPECT_TRUE(add->isVisible());
}

// Areas open each other's pages through the shell's factories: inside the tab on a wide window,
// and on the navigator of the page around the caller outside the shell.
TEST_F(HomeScreenTest, PagesOpenedThroughTheShellFactoriesLandWhereTheShellSays) {
    auto home = open(1280);
    HomeTabPages::pushFromShell(new Page(QStringLiteral("From another area")));
    settle();
    EXPECT_EQ(home->nestedNavigator()->depth(), 2);
    HomeTabPages::pushFrom(home->currentTabScreen(), new Page(QStringLiteral("From a tab")));
    settle();
    EXPECT_EQ(home->nestedNavigator()->depth(), 3);

    Navigator* root = Navigator::root();
    ASSERT_TRUE(root);
    auto* over = new Page(QStringLiteral("Over the window"));
    root->push(over);
    settle();
    const int depth = root->depth();
    HomeTabPages::pushFrom(new QLabel(over), new Page(QStringLiteral("From over the window")));
    settle();
    EXPECT_EQ(root->depth(), depth + 1);
    EXPECT_EQ(home->nestedNavigator()->depth(), 3);
}

// An area that pushes on the tab's navigator itself (not through pushFromShell) gets the same:
// one Back, the shell's, not a second one in the page's own app bar.
TEST_F(HomeScreenTest, APagePushedInsideATabLeavesBackToTheShell) {
    auto home = open(1280);
    auto* detail = new Page(QStringLiteral("Detail"));
    home->nestedNavigator()->push(detail);
    settle();
    EXPECT_TRUE(backButton(*home)->isVisible());
    for (auto* b : detail->findChildren<QToolButton*>())
        EXPECT_FALSE(b->isVisible() && b->toolTip() == QStringLiteral("Back"))
            << "the page's own back is hidden";
}

// The profile's language is applied after the shell is built (the root routes first): the tab
// screens follow it, and the shell's own texts move to the right-hand side.
TEST_F(HomeScreenTest, TheTabScreensFollowALanguageAppliedLater) {
    const auto todayTitle = [](HomeScreen& home) {
        for (auto* card : home.currentTabScreen()->findChildren<SectionCard*>())
            if (card->accessibleName() == QStringLiteral("todayCard"))
                return card->titleLabel()->text();
        return QString();
    };
    for (const int width : {1280, 700}) {
        LocalizationScope::install(QStringLiteral("en"));
        auto home = open(width);
        ASSERT_EQ(todayTitle(*home), QStringLiteral("TODAY"));
        LocalizationScope::install(QStringLiteral("ar"));
        // The Arabic table carries the English wording; what changes is the reading direction.
        EXPECT_TRUE(settleUntil([&] {
            return home->currentTabScreen()->layoutDirection() == Qt::RightToLeft;
        })) << width;
        EXPECT_EQ(todayTitle(*home),
                  lookupAppLocalizations(QStringLiteral("ar")).dashboardTodayTitle().toUpper());
        // The title stands at the reading edge, beside the brand mark on the right.
        EXPECT_TRUE(settleUntil([&] {
            return bool(home->findChild<QLabel*>(QStringLiteral("homeTitle"))->alignment() & Qt::AlignRight);
        })) << width;
        // The tab labels follow too.
        EXPECT_EQ(titleOf(*home), lookupAppLocalizations(QStringLiteral("ar")).homeTabHome()) << width;
    }
}

// The Home button while a page is open over the dashboard leads back to the dashboard.
TEST_F(HomeScreenTest, ClickingTheOpenTabAgainReturnsToItsFirstPage) {
    auto home = open(1024);
    QWidget* dashboard = home->currentTabScreen();
    home->pushPage(new Page(QStringLiteral("Finances")));
    home->pushPage(new Page(QStringLiteral("Deeper")));
    settle();
    ASSERT_EQ(home->nestedNavigator()->depth(), 3);
    QAbstractButton* homeButton = home->rail()->item(0);
    ASSERT_TRUE(homeButton);
    homeButton->click();
    settle();
    EXPECT_EQ(home->nestedNavigator()->depth(), 1);
    EXPECT_EQ(home->currentTabScreen(), dashboard) << "the same dashboard, not a new one";
    EXPECT_FALSE(backButton(*home)->isVisible());
}

TEST_F(HomeScreenTest, SwitchingTabsDropsPagesWhenWideAndKeepsTabsWhenNarrow) {
    HomeTabPages::mountSettings([](const UserProfileData&) { return new Page(QStringLiteral("Settings")); });
    auto home = open(1280);
    home->pushPage(new Page(QStringLiteral("Deeper")));
    EXPECT_EQ(home->nestedNavigator()->depth(), 2);
    home->selectTab(1);
    settle();
    EXPECT_EQ(home->nestedNavigator()->depth(), 1);
    EXPECT_EQ(home->nestedNavigator()->objectName(), QStringLiteral("home-tab-1"));

    home->resize(700, 800);
    settle();
    home->selectTab(0);
    settle();
    QWidget* dashboard = home->currentTabScreen();
    home->selectTab(2);
    home->selectTab(0);
    settle();
    EXPECT_EQ(home->currentTabScreen(), dashboard) << "every tab keeps its screen in the narrow layout";
}

// Crossing the narrow width keeps the pages open over the tab, with what was typed in them: wide
// they stand in the tab, narrow over the whole window (on the root navigator, over the page that
// holds the shell), and back again.
TEST_F(HomeScreenTest, PagesOpenOverATabSurviveAChangeOfLayoutWithWhatTheyHold) {
    if (!db().selectFirst(QStringLiteral("SELECT id FROM user_profile")))
        addProfile(false, false, false);
    Navigator* root = Navigator::root();
    ASSERT_TRUE(root);
    auto* host = new Page;
    auto* home = new HomeScreen(profile(), host, &container());
    host->setBody(home);
    root->setRootPage(host);
    root->resize(1280, 800);
    root->window()->resize(1280, 800);
    root->window()->show();
    settle();
    ASSERT_TRUE(home->nestedNavigator());
    auto* form = new Page(QStringLiteral("Irrigation zone"));
    auto* field = new QLineEdit(form);
    form->setBody(field);
    QPointer<Page> alive(form);
    home->pushPage(form);
    field->setText(QStringLiteral("Drip line, bed 3"));
    settle();
    ASSERT_EQ(home->nestedNavigator()->depth(), 2);

    root->window()->resize(700, 800);
    root->resize(700, 800);
    settle();
    ASSERT_TRUE(alive) << "the narrow layout dropped the open page";
    EXPECT_EQ(root->top(), form);
    EXPECT_EQ(field->text(), QStringLiteral("Drip line, bed 3"));
    EXPECT_TRUE(form->isVisible());

    // Widened while it covers the shell, it stays over the window until Back.
    root->window()->resize(1280, 800);
    root->resize(1280, 800);
    settle();
    ASSERT_TRUE(alive) << "widening dropped the open page";
    EXPECT_EQ(root->top(), form);
    EXPECT_EQ(field->text(), QStringLiteral("Drip line, bed 3"));
    root->pop();
    settle();
    EXPECT_EQ(root->top(), host);
    ASSERT_TRUE(home->nestedNavigator()) << "the shell is wide again";

    // Open in the wide tab, narrowed and widened while it shows: in the tab again.
    form = new Page(QStringLiteral("Irrigation zone"));
    field = new QLineEdit(form);
    form->setBody(field);
    alive = form;
    home->pushPage(form);
    field->setText(QStringLiteral("Sprinkler"));
    settle();
    root->window()->resize(700, 800);
    root->resize(700, 800);
    settle();
    ASSERT_TRUE(alive);
    ASSERT_EQ(root->top(), form);
    EXPECT_TRUE(form->findChild<QLabel*>(QStringLiteral("AppBarTitle"))->isVisible())
        << "over the window the page shows its own bar";
    root->setRootPage(new Page);
    settle();
}

TEST_F(HomeScreenTest, TheChosenTabIsKeptAcrossARestart) {
    {
        auto home = open(1280, true, true);
        home->selectTab(3);
        settle();
        EXPECT_EQ(titleOf(*home), QStringLiteral("Flock"));
    }
    auto again = open(1280);
    EXPECT_EQ(again->currentTab(), 3);
    EXPECT_EQ(titleOf(*again), QStringLiteral("Flock"));
}

TEST_F(HomeScreenTest, AStoredTabBeyondTheTabsShowsHome) {
    m_platform.preferences->setString(QString::fromLatin1(HomeScreen::kSelectedTabKey), QStringLiteral("5"));
    auto home = open(1280);
    EXPECT_EQ(home->currentTab(), 0);
    EXPECT_EQ(titleOf(*home), QStringLiteral("Home"));
    EXPECT_EQ(m_platform.preferences->getString(QString::fromLatin1(HomeScreen::kSelectedTabKey)),
              QStringLiteral("5"))
        << "the stored value itself stays";
}

TEST_F(HomeScreenTest, TurningAnAnimalOffRebuildsTheTabs) {
    addProfile(true, true, true);
    auto home = open(1280);
    EXPECT_EQ(labels(home->tabs()), (QStringList{"Home", "Plants", "Hives", "Animals", "Insights", "Tasks"}));
    home->selectTab(5);
    db().execute(QStringLiteral("UPDATE user_profile SET has_bees = 0"));
    container().invalidate(userProfileProvider);
    ASSERT_TRUE(settleUntil(
        [&] { return home->tabs().size() == 6 && home->tabs()[2].label == QStringLiteral("Flock"); }));
    EXPECT_EQ(labels(home->tabs()),
              (QStringList{"Home", "Plants", "Flock", "Livestock", "Insights", "Tasks"}));
}

TEST_F(HomeScreenTest, ActionsWithoutTheirPartAreHidden) {
    auto home = open(1280);
    EXPECT_FALSE(home->findChild<QToolButton*>(QStringLiteral("homeSettings"))->isVisible());
    EXPECT_FALSE(home->findChild<QToolButton*>(QStringLiteral("homeRefresh"))->isVisible());
    EXPECT_FALSE(home->findChild<QWidget*>(QStringLiteral("addPlantButton")));
}

namespace vd {
namespace {

// "Sync with paired devices": the ring while a pass runs, one pass at a time.
TEST_F(HomeScreenTest, TheSyncActionRunsOnePassAtATimeAndShowsARingMeanwhile) {
    auto& slot = HomeServices::instance().syncWithPairedDevices;
    const auto kept = slot;
    int passes = 0;
    std::function<void()> finish;
    slot = [&](QWidget*, std::function<void()> done) {
        ++passes;
        finish = std::move(done);
    };
    auto home = open(1280);
    auto* sync = home->findChild<QToolButton*>(QStringLiteral("homeSyncNow"));
    auto* ring = home->findChild<QWidget*>(QStringLiteral("homeSyncing"));
    ASSERT_TRUE(sync && ring);
    EXPECT_EQ(sync->toolTip(), QStringLiteral("Sync with paired devices"));
    sync->click();
    EXPECT_EQ(passes, 1);
    EXPECT_FALSE(sync->isVisible());
    EXPECT_TRUE(ring->isVisible());
    home->syncWithPairedDevices();
    EXPECT_EQ(passes, 1);
    finish();
    EXPECT_TRUE(sync->isVisible());
    EXPECT_FALSE(ring->isVisible());
    home.reset();
    slot = kept;
}

} // namespace
} // namespace vd

namespace {

// The labels in `root` that show `text` now.
int timesShown(QWidget* root, const QString& text) {
    int shown = 0;
    for (auto* label : root->findChildren<QLabel*>())
        if (label->isVisible() && label->text() == text)
            ++shown;
    return shown;
}

} // namespace

// Inside a wide tab the shell's bar names the page; the page's own bar keeps its actions without a
// second title, whether the page had its title when pushed, got it later or was renamed.
TEST_F(HomeScreenTest, APageInsideATabShowsItsTitleOnceAndKeepsItsActions) {
    auto home = open(1280);
    const struct {
        const char* name;
        QString pushedTitle;
        QString laterTitle;
        bool withAction;
    } cases[] = {
        {"titled, with an action", QStringLiteral("Soil tests"), {}, true},
        {"titled, no action", QStringLiteral("Journal"), {}, false},
        {"titled once loaded", {}, QStringLiteral("Front drip"), true},
        {"renamed", QStringLiteral("Bed 1"), QStringLiteral("Bed 1 north"), true},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        auto* page = new Page(c.pushedTitle);
        QToolButton* action = nullptr;
        if (c.withAction) {
            action = new QToolButton;
            action->setText(QStringLiteral("Act"));
            page->addAction(action);
        }
        page->setBody(new QLabel(QStringLiteral("body"), page));
        home->pushPage(page);
        settle();
        if (!c.laterTitle.isEmpty()) {
            page->setTitle(c.laterTitle);
            settle();
        }
        const QString title = c.laterTitle.isEmpty() ? c.pushedTitle : c.laterTitle;
        EXPECT_EQ(titleOf(*home), title);
        EXPECT_EQ(timesShown(home.get(), title), 1) << "the title shows in the shell's bar alone";
        if (action) {
            EXPECT_TRUE(action->isVisible()) << "the page's action stays reachable";
        }
        backButton(*home)->click();
        settle();
    }
}
