#include "features/wizard/wizard_screen.h"

#include "data/helpers/region_rules.h"
#include "data/repositories/active_property_repository.h"
#include "data/services/scheduler/periodic_cycle_runner.h"
#include "data/services/startup/public/startup_services.h"
#include "data/tables/properties_table.h"
#include "data/tables/user_profile_table.h"
#include "features/tasks/tasks_providers.h"
#include "features/wizard/location_step.h"
#include "shared/address_lookup_form.h"
#include "shared/place_card.h"
#include "shared/segmented_button.h"
#include "shared/setup/polygon_step.h"
#include "shared/setup/wizard_controller.h"
#include "support/place_screen_fixture.h"
#include "support/reminder_rows.h"

#include <QComboBox>
#include <QJsonArray>
#include <QJsonDocument>
#include <QLabel>
#include <QLineF>
#include <QPushButton>
#include <QScopeGuard>
#include <QToolButton>
#include <atomic>

namespace vd {
namespace {

using Hit = test::FakePlaceServices::Hit;

class WizardScreenTest : public test::PlaceScreenTest {
protected:
    void SetUp() override {
        PlaceScreenTest::SetUp();
        setDeviceLocaleNameForTesting(QStringLiteral("en_US.UTF-8"));
        auto* host = new Page();
        host->setAppBarVisible(false);
        m_screen = new WizardScreen(host, m_container.get());
        keepTilesLocal(polygonStep()->map());
        host->setBody(m_screen);
        showRoot(host);
    }
    void TearDown() override {
        setDeviceLocaleNameForTesting(std::nullopt);
        PlaceScreenTest::TearDown();
    }

    QWidget* page() const { return m_screen->page(m_screen->pageIndex()); }
    LocationStep* locationStep() const { return static_cast<LocationStep*>(m_screen->page(2)); }
    PolygonStep* polygonStep() const {
        return static_cast<PolygonStep*>(m_screen->page(WizardScreen::kFinishPage));
    }
    QString title() const { return find<QLabel>(m_screen, "AppBarTitle")->text(); }
    bool backShown() const { return !find<QToolButton>(m_screen, "wizardBack")->isHidden(); }
    const WizardData& record() { return m_container->read(wizardControllerProvider); }

    void next() { click(page(), "nextButton"); }
    void lookUp(const QString& text) {
        type(locationStep(), "addressField", text);
        click(locationStep(), "lookUpButton");
        ASSERT_TRUE(waitFor([&] { return !locationStep()->form()->isBusy(); }));
    }
    void useGps() {
        click(locationStep(), "useGpsButton");
        ASSERT_TRUE(waitFor([&] { return !locationStep()->form()->isBusy(); }));
    }
    // Taps the map at three points around its centre.
    void drawTriangle() {
        SlippyMap* map = polygonStep()->map();
        const QPointF c(map->width() / 2.0, map->height() / 2.0);
        for (const QPointF offset : {QPointF(-80, -60), QPointF(80, -60), QPointF(0, 70)}) {
            const QPointF at = c + offset;
            polygonStep()->handleTap(map->projection().toGeo(at), at);
        }
    }
    void finish() {
        click(polygonStep(), "finishButton");
        ASSERT_TRUE(waitFor([&] { return !m_screen->isBusy(); }, 60000));
    }
    std::optional<Property> place() {
        const auto places = db().properties().all();
        return places.empty() ? std::nullopt : std::optional<Property>(places.front());
    }

    WizardScreen* m_screen = nullptr;
};

TEST_F(WizardScreenTest, TitlesAndTheBackArrowFollowThePage) {
    EXPECT_EQ(title(), QStringLiteral("Setup (1/7)"));
    EXPECT_FALSE(backShown());
    click(page(), "setUpNewButton");
    EXPECT_EQ(title(), QStringLiteral("Setup (2/7)"));
    EXPECT_TRUE(backShown());
    next(); // the name is optional
    EXPECT_EQ(title(), QStringLiteral("Setup (3/7)"));
    find<QToolButton>(m_screen, "wizardBack")->click();
    EXPECT_EQ(title(), QStringLiteral("Setup (2/7)"));
    EXPECT_EQ(WizardScreen::titleFor(WizardScreen::kFinishPage), QStringLiteral("Setup (7/7)"));
    EXPECT_EQ(WizardScreen::titleFor(WizardScreen::kClosingPage), QStringLiteral("Getting started"));
}

TEST_F(WizardScreenTest, AUsHomesteadWithEveryAnswerGivenAndAnOutline) {
    m_services.search({39.74, -104.99, QStringLiteral("Denver, CO 80202, USA"), QStringLiteral("80202"),
                       QStringLiteral("us")});
    m_services.zip(QStringLiteral("80202"), QStringLiteral("6a"));
    m_services.climate.add(39.74, -104.99, synthetic::kNorthernFrost);

    click(page(), "setUpNewButton");
    type(page(), "displayNameField", QStringLiteral("  Sam "));
    find<SegmentedButton>(page(), "kindSegments")->segment(1)->click();
    find<SegmentedButton>(page(), "unitsSegments")->segment(1)->click();
    EXPECT_EQ(record().units, Units::metric);
    next();

    EXPECT_FALSE(find(page(), "nextButton")->isEnabled());
    lookUp(QStringLiteral("Denver"));
    PlaceCard* card = locationStep()->form()->placeCard();
    EXPECT_EQ(card->nameText(), QStringLiteral("Denver, CO 80202, USA"));
    EXPECT_EQ(card->coordinatesText(), QStringLiteral("Coordinates: 39.74000, -104.99000"));
    EXPECT_EQ(card->zoneText(), QStringLiteral("Hardiness zone: 6a"));
    // The field keeps what was typed.
    EXPECT_EQ(find<QLineEdit>(page(), "addressField")->text(), QStringLiteral("Denver"));
    next();

    click(find<QWidget>(page(), "beesTile"), "switch");
    click(find<QWidget>(page(), "poultryTile"), "switch");
    next();

    auto* types = find<QComboBox>(page(), "irrigationTypeList");
    EXPECT_EQ(types->currentText(), QStringLiteral("None / I don't irrigate"));
    EXPECT_TRUE(find<QWidget>(page(), "scheduleSection")->isHidden());
    Q_EMIT types->activated(3); // Sprinkler
    EXPECT_FALSE(find<QWidget>(page(), "scheduleSection")->isHidden());
    EXPECT_TRUE(find<QWidget>(page(), "handWaterCard")->isHidden());
    type(page(), "minutesField", QStringLiteral("20"));
    type(page(), "runsField", QStringLiteral("3"));
    Q_EMIT find<QComboBox>(page(), "soilTypeList")->activated(4); // Clay
    next();

    find<QWidget>(page(), "syntheticTile")->setFocus();
    QTest::mouseClick(find<QWidget>(page(), "syntheticTile"), Qt::LeftButton);
    EXPECT_EQ(record().fertilizerStyle, FertilizerStyle::synthetic);
    next();

    EXPECT_EQ(title(), QStringLiteral("Setup (7/7)"));
    EXPECT_FALSE(find(page(), "finishButton")->isEnabled());
    drawTriangle();
    EXPECT_EQ(find<QLabel>(page(), "cornerCount")->text(), QStringLiteral("3 corners"));
    finish();

    EXPECT_EQ(title(), QStringLiteral("Getting started"));
    EXPECT_FALSE(backShown());
    EXPECT_EQ(find<QLabel>(page(), "stepHeadline")->text(), QStringLiteral("Your homestead is set up."));
    const auto profile = db().userProfile().all();
    ASSERT_EQ(profile.size(), 1u);
    EXPECT_EQ(profile[0].displayName, QStringLiteral("Sam"));
    EXPECT_EQ(profile[0].kind, PropertyKind::homestead);
    EXPECT_EQ(profile[0].units, Units::metric);
    EXPECT_EQ(profile[0].weekStart, WeekStart::sunday);
    EXPECT_TRUE(profile[0].hasBees && profile[0].hasChickens);
    EXPECT_FALSE(profile[0].hasOtherAnimals);
    EXPECT_EQ(profile[0].fertilizerStyle, FertilizerStyle::synthetic);
    EXPECT_EQ(profile[0].hardinessZone, QStringLiteral("6a"));
    const auto p = place();
    ASSERT_TRUE(p);
    EXPECT_EQ(p->name, QStringLiteral("My Homestead"));
    EXPECT_EQ(p->countryCode, QStringLiteral("US"));
    EXPECT_EQ(p->hardinessZone, QStringLiteral("6a"));
    EXPECT_TRUE(p->extremeMinTempC.has_value());
    EXPECT_EQ(p->irrigationType, IrrigationType::sprinkler);
    EXPECT_EQ(p->irrigationMinutesPerRun, 20);
    EXPECT_EQ(p->irrigationRunsPerWeek, 3);
    EXPECT_EQ(p->soilType, SoilType::clay);
    ASSERT_TRUE(p->polygonJson);
    EXPECT_EQ(QJsonDocument::fromJson(p->polygonJson->toUtf8()).array().size(), 3);
    EXPECT_EQ(ActivePropertyRepository(db()).storedId(), p->id);
    EXPECT_GT(count("crops"), 0); // the catalogue was loaded

    click(page(), "doneButton");
    ASSERT_TRUE(waitFor([&] {
        const auto v = m_container->read(userProfileProvider);
        return v.hasValue() && v.value().has_value();
    }));
}

TEST_F(WizardScreenTest, AGardenInFranceFromThePositionWithEverythingSkipped) {
    m_location->answer = {LocationPlugin::Outcome::position, 48.8566, 2.3522, {}};
    m_services.reverse(
        {48.8566, 2.3522, QStringLiteral("Paris, France"), QStringLiteral("75001"), QStringLiteral("fr")});
    m_services.climate.add(48.8566, 2.3522, synthetic::kNorthernFrost);

    click(page(), "setUpNewButton");
    next();
    useGps();
    EXPECT_EQ(m_location->lastTimeoutMs, 15000);
    EXPECT_EQ(find<QLineEdit>(page(), "addressField")->text(), QStringLiteral("Paris, France"));
    EXPECT_TRUE(locationStep()->form()->placeCard()->zoneText().isEmpty());
    EXPECT_EQ(m_services.zipRequests(), 0);
    EXPECT_EQ(record().weekStart, WeekStart::monday);
    next();
    for (int i = 0; i < 3; ++i) {
        click(page(), "skipButton");
        EXPECT_EQ(snackText(), QStringLiteral("You can set this up later in Settings."));
    }
    drawTriangle();
    click(page(), "skipButton"); // the corners on the map are not kept
    ASSERT_TRUE(waitFor([&] { return !m_screen->isBusy(); }, 60000));
    ASSERT_EQ(m_screen->pageIndex(), WizardScreen::kClosingPage);

    const auto profile = db().userProfile().all();
    ASSERT_EQ(profile.size(), 1u);
    EXPECT_EQ(profile[0].kind, PropertyKind::garden);
    EXPECT_FALSE(profile[0].hasBees || profile[0].hasChickens || profile[0].hasOtherAnimals);
    EXPECT_EQ(profile[0].fertilizerStyle, FertilizerStyle::organic);
    EXPECT_EQ(profile[0].weekStart, WeekStart::monday);
    EXPECT_EQ(profile[0].displayName, std::nullopt);
    const auto p = place();
    ASSERT_TRUE(p);
    EXPECT_EQ(p->name, QStringLiteral("My Garden"));
    EXPECT_EQ(p->countryCode, QStringLiteral("FR"));
    EXPECT_EQ(p->hardinessZone, std::nullopt);
    EXPECT_EQ(p->polygonJson, std::nullopt);
    EXPECT_EQ(p->irrigationType, std::nullopt);
    EXPECT_EQ(p->irrigationMinutesPerRun, std::nullopt);
    EXPECT_EQ(p->irrigationRunsPerWeek, std::nullopt);
    EXPECT_EQ(p->soilType, std::nullopt);
}

TEST_F(WizardScreenTest, FinishingRunsTheFirstCycleAndItsRemindersReachTheTasksWithoutARefresh) {
    // The cycle writes from a worker on its own connection, as the real one does.
    const QString path = db().path();
    std::atomic<int> placesSeen{-1};
    PeriodicCycleRunner::instance().setCycleForTests([path, &placesSeen] {
        GardenDatabase cycleDb(path);
        placesSeen = static_cast<int>(cycleDb.properties().all().size());
        test::addReminder(cycleDb,
                          {.id = QStringLiteral("first"), .title = QStringLiteral("Water the beds")});
    });
    StartupServices::instance().runPeriodicCycle = [] {};
    const auto restore = qScopeGuard([] {
        PeriodicCycleRunner::instance().setCycleForTests(nullptr);
        StartupServices::instance().runPeriodicCycle = nullptr;
    });
    std::vector<Reminder> shown;
    auto tasks = m_container->listen(
        pendingRemindersProvider,
        [&shown](const AsyncValue<std::vector<Reminder>>& value) {
            if (value.hasValue())
                shown = value.value();
        },
        true);
    m_location->answer = {LocationPlugin::Outcome::position, 48.8566, 2.3522, {}};
    m_services.reverse(
        {48.8566, 2.3522, QStringLiteral("Paris, France"), QStringLiteral("75001"), QStringLiteral("fr")});
    click(page(), "setUpNewButton");
    next();
    useGps();
    next();
    for (int i = 0; i < 3; ++i)
        click(page(), "skipButton");
    EXPECT_EQ(placesSeen, -1) << "no cycle before the place is stored";
    click(page(), "skipButton");
    ASSERT_TRUE(waitFor([&] { return !m_screen->isBusy(); }, 60000));
    ASSERT_TRUE(waitFor([&] { return shown.size() == 1; }, 20000)) << "no reminder reached the Tasks";
    EXPECT_EQ(placesSeen, 1) << "the cycle ran over the stored place";
    EXPECT_EQ(shown.front().title, QStringLiteral("Water the beds"));
}

TEST_F(WizardScreenTest, TheOutlineMapKeepsItsSizeAndTheCornerItsPlaceAsTheFirstCornerIsPlaced) {
    m_services.geocoderOffline();
    click(page(), "setUpNewButton");
    next();
    lookUp(QStringLiteral("33.75, -84.39"));
    next();
    for (int i = 0; i < 3; ++i)
        click(page(), "skipButton");
    ASSERT_EQ(m_screen->pageIndex(), WizardScreen::kFinishPage);
    QTest::qWait(20);
    SlippyMap* map = polygonStep()->map();
    const QSize before = map->size();
    const QPointF at(map->width() / 2.0 + 40, map->height() / 2.0 + 30);
    polygonStep()->handleTap(map->projection().toGeo(at), at);
    QTest::qWait(20);
    EXPECT_EQ(map->size(), before);
    const auto corners = polygonStep()->corners();
    ASSERT_EQ(corners.size(), 1u);
    const QPointF drawn = map->projection().toScreen({corners[0].latitude, corners[0].longitude});
    EXPECT_LT(QLineF(drawn, at).length(), 1.0) << drawn.x() << "," << drawn.y();
}

TEST_F(WizardScreenTest, OfflineTheTypedCoordinatesCarryThePlace) {
    m_services.geocoderOffline();
    click(page(), "setUpNewButton");
    next();
    lookUp(QStringLiteral("Springfield"));
    EXPECT_TRUE(locationStep()->form()->errorText().startsWith(QStringLiteral("No network connection.")))
        << locationStep()->form()->errorText().toStdString();
    EXPECT_TRUE(locationStep()->form()->errorText().contains(QStringLiteral("latitude, longitude")));
    EXPECT_FALSE(find(page(), "nextButton")->isEnabled());

    lookUp(QStringLiteral("40.71, -74.01"));
    EXPECT_TRUE(locationStep()->form()->errorText().isEmpty());
    PlaceCard* card = locationStep()->form()->placeCard();
    EXPECT_EQ(card->coordinatesText(), QStringLiteral("Coordinates: 40.71000, -74.01000"));
    EXPECT_EQ(card->zoneText(), QStringLiteral("Hardiness zone: not found (you can set it manually later)"));
    EXPECT_EQ(record().addressText, QStringLiteral("40.71000, -74.01000"));
    EXPECT_TRUE(find(page(), "nextButton")->isEnabled());

    // A look-up that fails later drops the place found before: Next cannot save a place that no
    // longer answers what was typed.
    lookUp(QStringLiteral("Atlantis"));
    EXPECT_FALSE(record().hasCoordinates());
    EXPECT_TRUE(card->isHidden());
    EXPECT_FALSE(find(page(), "nextButton")->isEnabled());
}

TEST_F(WizardScreenTest, PositionFailuresSayWhatToDo) {
    struct Case {
        LocationPlugin::Outcome outcome;
        const char* text;
    };
    const Case cases[] = {
        {LocationPlugin::Outcome::serviceOff, "Location services are off. Turn them on in system settings."},
        {LocationPlugin::Outcome::permissionDenied, "Location permission denied."},
        {LocationPlugin::Outcome::timedOut,
         "No position came within 15 seconds. Try again, or type your address. Offline, type the "
         "coordinates as \"latitude, longitude\" (for example 40.71, -74.01)."},
        {LocationPlugin::Outcome::noService,
         "This device has no location service. Type your address, or your "
         "coordinates as \"latitude, longitude\"."},
        {LocationPlugin::Outcome::failed, "Couldn't load your location. Please try again."},
    };
    click(page(), "setUpNewButton");
    next();
    for (const Case& c : cases) {
        m_location->answer = {c.outcome, 0, 0, QStringLiteral("boom")};
        useGps();
        EXPECT_EQ(locationStep()->form()->errorText(), QString::fromUtf8(c.text));
        EXPECT_FALSE(record().hasCoordinates());
    }
    // No position source at all (most desktops).
    m_registry = PluginRegistry();
    useGps();
    EXPECT_TRUE(locationStep()->form()->errorText().startsWith(
        QStringLiteral("This device has no location service.")));
}

TEST_F(WizardScreenTest, AFailedFinishSaysSoAndASecondOneStoresOnce) {
    m_services.search({24.45, 54.38, QStringLiteral("Abu Dhabi, United Arab Emirates"), std::nullopt,
                       QStringLiteral("ae")});
    db().execute(QStringLiteral("CREATE TRIGGER refuse_place BEFORE INSERT ON properties BEGIN "
                                "SELECT RAISE(ABORT, 'disk full'); END"));
    click(page(), "setUpNewButton");
    next();
    lookUp(QStringLiteral("Abu Dhabi"));
    for (int i = 0; i < 4; ++i)
        next();
    click(polygonStep(), "skipButton");
    ASSERT_TRUE(waitFor([&] { return !m_screen->isBusy(); }, 60000));
    EXPECT_EQ(m_screen->pageIndex(), WizardScreen::kFinishPage);
    EXPECT_TRUE(snackText().startsWith(QStringLiteral("Couldn't save your profile and place (disk full)")))
        << snackText().toStdString();
    EXPECT_EQ(count("user_profile"), 0);

    db().execute(QStringLiteral("DROP TRIGGER refuse_place"));
    click(polygonStep(), "skipButton");
    ASSERT_TRUE(waitFor([&] { return !m_screen->isBusy(); }, 60000));
    EXPECT_EQ(m_screen->pageIndex(), WizardScreen::kClosingPage);
    EXPECT_EQ(count("user_profile"), 1);
    EXPECT_EQ(count("properties"), 1);
    // A Gulf place without a chosen soil gets the region's sandy default.
    EXPECT_EQ(place()->soilType, SoilType::sandy);
    EXPECT_EQ(record().weekStart, WeekStart::saturday);
}

TEST_F(WizardScreenTest, TheSkipMessageLeavesBackSkipAndNextClickable) {
    m_location->answer = {LocationPlugin::Outcome::position, 48.8566, 2.3522, {}};
    m_services.reverse(
        {48.8566, 2.3522, QStringLiteral("Paris, France"), QStringLiteral("75001"), QStringLiteral("fr")});
    m_services.climate.add(48.8566, 2.3522, synthetic::kNorthernFrost);
    // A short window, so the button row sits at the foot of it where the message shows.
    m_window.resize(700, 520);
    m_navigator->resize(m_window.size());
    click(page(), "setUpNewButton");
    next();
    useGps();
    next();
    click(page(), "skipButton");
    ASSERT_EQ(snackText(), QStringLiteral("You can set this up later in Settings."));
    QTest::qWait(600); // the next page has slid in under the message
    QWidget* bar = m_messenger->current();
    ASSERT_TRUE(bar);
    for (const char* name : {"backButton", "skipButton", "nextButton"}) {
        auto* button = find<QPushButton>(page(), name);
        ASSERT_TRUE(button) << name;
        const QPoint centre = button->mapTo(&m_window, button->rect().center());
        QWidget* hit = m_window.childAt(centre);
        EXPECT_TRUE(hit == button || button->isAncestorOf(hit))
            << name << " is under " << (hit ? hit->metaObject()->className() : "nothing") << " "
            << (hit ? hit->objectName().toStdString() : std::string()) << " at " << centre.x() << ","
            << centre.y() << " bar " << bar->geometry().y() << "+" << bar->height();
        EXPECT_FALSE(bar->geometry().contains(centre)) << name;
    }
    const int before = m_screen->pageIndex();
    click(page(), "nextButton");
    EXPECT_EQ(m_screen->pageIndex(), before + 1);
}

} // namespace
} // namespace vd
