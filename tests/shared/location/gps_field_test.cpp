/*
 * Drives the GPS field as a user would, through its search box, its buttons and clicks on its map,
 * and checks what it reports and shows. The field reports a pair through its callback, and the
 * fixture hands it back with setPoint, as a form does. Address searches go to a local HTTP server,
 * and positions come from a fake source whose answers the test releases itself. make() has to come
 * before anything else that touches the field.
 */
#include "shared/location/gps_field.h"

#include "data/services/locations/geocoding_service.h"
#include "shared/map/slippy_map.h"
#include "shared/providers/provider_container.h"
#include "support/fake_location.h"
#include "support/local_http_server.h"

#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QSignalSpy>
#include <QTest>
#include <QToolButton>
#include <gtest/gtest.h>

using namespace vd;
using vd::test::FakeLocation;
using vd::test::LocalHttpServer;

namespace {

// One pair as the callback delivered it; both values are empty after the pin is cleared.
struct Reported {
    std::optional<double> latitude;
    std::optional<double> longitude;
};

class GpsFieldTest : public ::testing::Test {
protected:
    // The search reaches the geocoder through the current scope's façades.
    void SetUp() override { ProviderContainer::setCurrent(&scope); }
    // The scope is a member of the fixture, so the current pointer is reset before the scope is
    // destroyed.
    void TearDown() override { ProviderContainer::setCurrent(nullptr); }
    void make(std::optional<double> lat, std::optional<double> lon) {
        // The callback uses the field member, which is assigned only after the constructor has
        // returned, so it counts on no report arriving during construction.
        field =
            std::make_unique<GpsField>(lat, lon, [this](std::optional<double> a, std::optional<double> b) {
                reports.push_back({a, b});
                field->setPoint(a, b); // the form hands the pair back
            });
        field->setLocationSource(location);
        field->resize(640, 600);
        field->show();
    }
    // Null when no child of that type has the name. The tests use the result without a check, so
    // the names here and in the field must agree.
    template <class T> T* child(const char* name) const {
        return field->findChild<T*>(QString::fromLatin1(name));
    }
    QString status() const { return child<QLabel>("gpsStatusText")->text(); }
    // isHidden() looks at the block's own state, whatever the state of its parents.
    bool mapShown() const { return !child<QWidget>("gpsMapBlock")->isHidden(); }
    void searchFor(const QString& text) {
        child<QLineEdit>("gpsSearchBox")->setText(text);
        // Attached before the click, because typed coordinates can finish during it; a later spy
        // would miss that signal.
        QSignalSpy done(field.get(), &GpsField::searchFinished);
        child<QToolButton>("gpsSearchButton")->click();
        // Typed coordinates can be read before the click returns; an address waits for the geocoder.
        if (done.isEmpty()) {
            ASSERT_TRUE(field->isSearching());
            // A failed ASSERT leaves only this helper, and the calling test goes on to its own
            // checks.
            ASSERT_TRUE(done.wait(5000));
        }
        EXPECT_FALSE(field->isSearching());
    }

    ProviderContainer scope;
    std::shared_ptr<FakeLocation> location = std::make_shared<FakeLocation>();
    std::unique_ptr<GpsField> field;
    std::vector<Reported> reports;
    LocalHttpServer server;
    // Kept as a member so that it lasts for the whole test. Members are destroyed in reverse
    // order, so it goes before the server and the scope.
    std::unique_ptr<ScopedServiceOverride> geocoder =
        server.serve(QString::fromLatin1(GeocodingService::kService));
};

TEST_F(GpsFieldTest, ShowsThePointOnlyWhenBothValuesAreSet) {
    struct Case {
        std::optional<double> lat, lon;
        const char* text;
        bool map;
    };
    // One value alone does not make a point: the text, the map and the clear button all need both.
    for (const Case& c :
         {Case{51.5, -0.12, "51.50000, -0.12000", true}, Case{51.5, std::nullopt, "No GPS pin set", false},
          Case{std::nullopt, -0.12, "No GPS pin set", false},
          Case{std::nullopt, std::nullopt, "No GPS pin set", false}}) {
        make(c.lat, c.lon);
        EXPECT_EQ(status(), QString::fromUtf8(c.text));
        EXPECT_EQ(mapShown(), c.map);
        EXPECT_EQ(child<QToolButton>("gpsClearButton")->isVisibleTo(field.get()), c.map);
    }
}

TEST_F(GpsFieldTest, TheMapOpensOnThePointAndLaterPointsMoveOnlyThePin) {
    make(51.5, -0.12);
    SlippyMap* map = field->map();
    ASSERT_TRUE(map);
    EXPECT_DOUBLE_EQ(map->zoom(), 19);
    EXPECT_DOUBLE_EQ(map->minZoom(), 12);
    EXPECT_DOUBLE_EQ(map->maxZoom(), 20);
    EXPECT_EQ(map->height(), 280);
    field->setPoint(51.6, -0.2);
    // The camera stays at 51.5 while the pin goes to 51.6. That difference lets the drop-pin check
    // below show that the camera's centre is reported and not the old pin.
    EXPECT_NEAR(map->center().latitude, 51.5, 1e-9);
    EXPECT_NEAR(map->pin()->latitude, 51.6, 1e-9);

    // "Drop pin at center" gives the camera's centre; a tap gives the tapped point.
    child<QPushButton>("gpsDropPinButton")->click();
    ASSERT_EQ(reports.size(), 1u);
    EXPECT_NEAR(*reports.back().latitude, 51.5, 1e-9);
    EXPECT_NEAR(*reports.back().longitude, -0.12, 1e-9);
    // With no delay the tap is reported during the click itself, so the test can check it without
    // waiting.
    map->setTapDelay(0);
    // 40 px right of the centre and 30 px above it, so the expected point differs from the centre
    // reported just before.
    const QPoint spot(map->width() / 2 + 40, map->height() / 2 - 30);
    const GeoPoint expected = map->projection().toGeo(spot);
    QTest::mouseClick(map, Qt::LeftButton, {}, spot);
    ASSERT_EQ(reports.size(), 2u);
    EXPECT_NEAR(*reports.back().latitude, expected.latitude, 1e-9);
    EXPECT_NEAR(*reports.back().longitude, expected.longitude, 1e-9);
}

TEST_F(GpsFieldTest, ClearingRemovesTheMapAndKeepsCurrentLocation) {
    make(51.5, -0.12);
    child<QToolButton>("gpsClearButton")->click();
    ASSERT_EQ(reports.size(), 1u);
    // Clearing is reported too, as a pair of empty values, so the form learns that the pin is
    // gone.
    EXPECT_FALSE(reports.back().latitude);
    EXPECT_FALSE(reports.back().longitude);
    EXPECT_FALSE(mapShown());
    EXPECT_EQ(status(), "No GPS pin set");
    EXPECT_TRUE(child<QPushButton>("gpsCurrentLocationButton")->isEnabled());
}

TEST_F(GpsFieldTest, SearchSetsThePointOrSaysWhy) {
    make(std::nullopt, std::nullopt);
    server.on(QStringLiteral("/search"),
              {.body = R"([{"lat":"48.8566","lon":"2.3522","display_name":"Paris"}])"});
    searchFor(QStringLiteral("  Paris  "));
    ASSERT_EQ(reports.size(), 1u);
    EXPECT_NEAR(*reports.back().latitude, 48.8566, 1e-9);
    // The blanks around the typed text are removed before the request is sent.
    EXPECT_EQ(server.lastRequest()->query.queryItemValue(QStringLiteral("q")), "Paris");
    ASSERT_TRUE(field->map());
    EXPECT_NEAR(field->map()->center().latitude, 48.8566, 1e-9);
    // A search result opens the map at 18, one level further out than the 19 used for a point
    // given at the start.
    EXPECT_DOUBLE_EQ(field->map()->zoom(), 18);
    EXPECT_FALSE(field->isSearching());

    server.on(QStringLiteral("/search"), {.body = "[]"});
    searchFor(QStringLiteral(" Nowhere at all "));
    // Still the one report from Paris: a search without a match leaves the point alone, as the
    // status text below confirms.
    EXPECT_EQ(reports.size(), 1u);
    EXPECT_EQ(field->errorText(), QStringLiteral("No match for \"Nowhere at all\"."));
    EXPECT_EQ(status(), "48.85660, 2.35220");

    server.on(QStringLiteral("/search"), {.status = 500});
    searchFor(QStringLiteral("secret street 12"));
    EXPECT_TRUE(field->errorText().startsWith(QStringLiteral("Search failed: ")))
        << field->errorText().toStdString();
    EXPECT_FALSE(field->errorText().contains(QStringLiteral("secret"))) << "no query in the error text";

    // A dropped connection brings no HTTP status, so the text speaks of not reaching the service.
    server.on(QStringLiteral("/search"), {.drop = true});
    searchFor(QStringLiteral("Paris"));
    EXPECT_EQ(field->errorText(), "Search failed: could not reach the address search service.");
}

TEST_F(GpsFieldTest, TypedCoordinatesNeedNoSearchAndBlankStartsNothing) {
    make(std::nullopt, std::nullopt);
    child<QLineEdit>("gpsSearchBox")->setText(QStringLiteral("   "));
    // Clicked directly, because searchFor() expects a search to finish or to be running, and blank
    // text starts none.
    child<QToolButton>("gpsSearchButton")->click();
    EXPECT_FALSE(field->isSearching());
    EXPECT_FALSE(child<QWidget>("gpsSearchSpinner")->isVisibleTo(field.get()));
    searchFor(QStringLiteral("51.5° N, 0.12° W"));
    ASSERT_EQ(reports.size(), 1u);
    EXPECT_NEAR(*reports.back().longitude, -0.12, 1e-9);
    // No request arrived, so the coordinates were read without the geocoder.
    EXPECT_EQ(server.count(), 0);
}

TEST_F(GpsFieldTest, CurrentPositionOutcomes) {
    using O = LocationPlugin::Outcome;
    struct Case {
        O outcome;
        const char* error;
    };
    // "device busy" comes with each answer below but is shown only for failed; the other outcomes
    // have fixed texts.
    const std::vector<Case> cases{
        {O::position, ""},
        {O::serviceOff, "Turn on location services first."},
        {O::permissionDenied, "Location permission denied."},
        {O::timedOut, "GPS failed: no position within 15 seconds."},
        {O::failed, "GPS failed: device busy"},
        {O::noService,
         "This computer has no location service. Search an address or type coordinates such as 51.5, -0.12."},
    };
    for (const Case& c : cases) {
        // make() replaces the field but keeps the list, so without this the reports of earlier
        // rows would be counted again.
        reports.clear();
        make(std::nullopt, std::nullopt);
        location->answer = {c.outcome, 40.7, -74.0, QStringLiteral("device busy")};
        // Holds the answer back until answerNow(), so that the waiting state can be checked:
        // capturing is on and the button is disabled.
        location->deferred = true;
        child<QPushButton>("gpsCurrentLocationButton")->click();
        EXPECT_TRUE(field->isCapturing());
        EXPECT_FALSE(child<QPushButton>("gpsCurrentLocationButton")->isEnabled());
        location->answerNow();
        EXPECT_FALSE(field->isCapturing());
        EXPECT_TRUE(child<QPushButton>("gpsCurrentLocationButton")->isEnabled());
        EXPECT_EQ(field->errorText(), QString::fromUtf8(c.error));
        // The coordinates are set in each answer, even for failures, so a field that ignored the
        // outcome would report once too often here.
        EXPECT_EQ(reports.size(), c.outcome == O::position ? 1u : 0u);
    }
    // The same 15 seconds that the timeout text names, so the two have to change together.
    EXPECT_EQ(location->lastTimeoutMs, 15000);
}

TEST_F(GpsFieldTest, WithoutAPositionSourceItSaysSoAtOnce) {
    make(std::nullopt, std::nullopt);
    // Takes away the source that make() has set. The button must then show the error within the
    // click and never start capturing.
    field->setLocationSource(nullptr);
    child<QPushButton>("gpsCurrentLocationButton")->click();
    EXPECT_FALSE(field->isCapturing());
    EXPECT_TRUE(field->errorText().startsWith(QStringLiteral("This computer has no location service.")));
}

} // namespace
