/*
 * Runs the iNaturalist sync against a temporary database and a local HTTP server with scripted
 * answers, while the clock stands still. The fixture seeds one property and a default answer for
 * the calls a plain run makes; a test then swaps in its own observations, routes or stored sync
 * state, starts the sync, and reads back the report, the rows and the state. Routes and stored
 * state have to be in place before the sync starts, because it reads both while it runs. The
 * observation lists are shared between the test and the server's handler, so both sides take the
 * same mutex.
 */
#include "data/services/inaturalist/inaturalist_sync.h"

#include "data/services/inaturalist/inat_fakes.h"
#include "data/services/inaturalist/inaturalist_service.h"
#include "data/tables/inat_observations_table.h"
#include "data/tables/inat_sync_state_table.h"
#include "platform/http_error.h"
#include "support/garden_rows.h"
#include "support/temp_database.h"

#include <QMutex>
#include <gtest/gtest.h>

namespace vd {

// Forwards to the underscore-named box function, so the padding around a polygon can be checked
// without reading it out of a request. It sits outside the unnamed namespace below, which gives it
// a name that other files can refer to.
struct INaturalistSyncTestAccess {
    static InatBbox bboxFromPolygon(const std::optional<BoundaryPolygon>& polygon, double latitude,
                                    double longitude) {
        return INaturalistSync::_bboxFromPolygon(polygon, latitude, longitude);
    }
};

namespace {

using test::InatFakes;
using test::results;

// The fixed present for every age in these tests. It falls on 9 June 2026, so the observation date
// of 2026-05-01 written by obs() lies well inside the 730 days the sync asks for.
const QDateTime kSyncNow = QDateTime::fromSecsSinceEpoch(1'781'000'000);

// Builds one observation as the service would return it. Location is a single "latitude,longitude"
// string, so 45.0 and -93.0 become "45,-93".
QJsonObject obs(int id, int taxon, std::optional<double> lat = std::nullopt,
                std::optional<double> lon = std::nullopt, bool obscured = false) {
    QJsonObject o{{QStringLiteral("id"), id},
                  {QStringLiteral("observed_on"), QStringLiteral("2026-05-01")},
                  {QStringLiteral("taxon"),
                   QJsonObject{{QStringLiteral("id"), taxon},
                               {QStringLiteral("name"), QStringLiteral("Taxon %1").arg(taxon)},
                               {QStringLiteral("iconic_taxon_name"), QStringLiteral("Aves")}}}};
    // Half a coordinate pair is dropped: without both numbers the record has no location key at
    // all, which is how a test makes an observation of unknown position.
    if (lat && lon)
        o[QStringLiteral("location")] = QStringLiteral("%1,%2").arg(*lat).arg(*lon);
    // The key is absent, not "open", for ordinary observations.
    if (obscured)
        o[QStringLiteral("geoprivacy")] = QStringLiteral("obscured");
    return o;
}

// Holds the database, the fake server and the lists it serves. The route for observations captures
// the fixture itself, so a test can change what is served after the route was registered.
class InatSync : public ::testing::Test {
protected:
    // The body runs once all members are built, so the handlers registered here may use the mutex
    // and the lists. A test that registers the same path again replaces the answer given here.
    InatSync() {
        test::addGardenProfile(db());
        test::addProperty(db(), QStringLiteral("home"));
        // The entry with admin level 20 ends up as the county (901) and the one with level 10 as
        // the state (38).
        m_fakes.json(
            QStringLiteral("/places/nearby"),
            QJsonObject{
                {QStringLiteral("results"),
                 QJsonObject{
                     {QStringLiteral("standard"),
                      QJsonArray{QJsonObject{{QStringLiteral("id"), 901},
                                             {QStringLiteral("admin_level"), 20},
                                             {QStringLiteral("name"), QStringLiteral("Hennepin")}},
                                 QJsonObject{{QStringLiteral("id"), 38},
                                             {QStringLiteral("admin_level"), 10},
                                             {QStringLiteral("name"), QStringLiteral("Minnesota")}}}}}}});
        // One answer serves the county and the state request alike, so both counts read 500.
        m_fakes.json(QStringLiteral("/observations/species_counts"),
                     QJsonObject{{QStringLiteral("total_results"), 500}});
        // Two observers with 300 and 120 species, which the sync stores as the text "[300,120]".
        m_fakes.json(QStringLiteral("/observations/observers"),
                     results({QJsonObject{{QStringLiteral("species_count"), 300}},
                              QJsonObject{{QStringLiteral("species_count"), 120}}}));
        // Wild and captive observations come from the same path and differ in the captive
        // parameter. The page parameter is ignored, so the lists must stay below a full page of
        // 200; a full one would be served again for page 2.
        m_fakes.handle(QStringLiteral("/observations"), [this](const test::LocalHttpServer::Request& r) {
            QMutexLocker lock(&m_mutex);
            const bool captive = r.query.queryItemValue(QStringLiteral("captive")) == QLatin1String("true");
            return InatFakes::body(results(captive ? m_captive : m_wild));
        });
        // Of the taxa used in these tests, 7 alone has an answer by default.
        m_fakes.handle(QStringLiteral("/taxa/7"), [](const test::LocalHttpServer::Request&) {
            return InatFakes::body(
                test::object(R"({"results":[{"establishment_means":{"establishment_means":"native"}}]})"));
        });
    }
    GardenDatabase& db() { return m_db.db(); }
    // Replaces both lists. Leaving out the second argument empties the captive list, so nothing
    // stays behind from an earlier call.
    void observations(QJsonArray wild, QJsonArray captive = {}) {
        QMutexLocker lock(&m_mutex);
        m_wild = std::move(wild);
        m_captive = std::move(captive);
    }
    // Syncs "home" at 45.0, -93.0. The service and the sync object are new for each call, so two
    // calls in one test share no more than the database, the clock and the fake server.
    INaturalistSyncReport sync(std::optional<BoundaryPolygon> polygon = std::nullopt) {
        const INaturalistService service;
        return INaturalistSync(db(), service)
            .sync(polygon, QStringLiteral("home"), QStringLiteral("ana"), 45.0, -93.0);
    }
    // Dereferences the lookup unchecked, so a state row for "home" must exist, either inserted by
    // the test or left by a sync.
    InatSyncStateData state() { return *db().inatSyncState().findById(QStringLiteral("home")); }
    // Sorted by observation id, which makes rows()[0] the lowest id whatever order the rows were
    // written in.
    std::vector<InatObservation> rows() {
        return db().inatObservations().select({}, {}, QStringLiteral("inat_id"));
    }

    // Declared first, so time is already fixed while the database and the server are set up, and
    // stays fixed until they are gone.
    ScopedClock m_clock{kSyncNow};
    test::TempDatabase m_db;
    InatFakes m_fakes;
    // Guards the two lists below.
    QMutex m_mutex;
    QJsonArray m_wild;
    QJsonArray m_captive;
};

// Without a polygon the area is left to the query's box; nothing is filtered again by position
// after the answer arrives.
TEST_F(InatSync, WithoutABoundaryTheBoxIsThePointAndEveryObservationIsKept) {
    QJsonObject kept = obs(3, 8, 45.0, -93.0);
    kept[QStringLiteral("captive")] = true;
    // Observation 1 lies far outside the box and observation 2 has no location, yet both are kept.
    // The third comes through the captive list, so a fetched count of 3 also proves that both
    // requests were made.
    observations({obs(1, 7, 50.0, -80.0), obs(2, 7)}, {kept});
    const auto report = sync();
    EXPECT_EQ(report.fetched, 3);
    EXPECT_EQ(report.kept, 3);
    QUrlQuery q;
    // Keeps the query of the last matching request. Had there been none, the query would stay
    // empty and the comparisons below would fail. The server sees the path with its "/v1" prefix,
    // while routes are registered without it.
    for (const auto& r : m_fakes.server().requests())
        if (r.path == QLatin1String("/v1/observations"))
            q = r.query;
    // The box reaches 0.15 degrees from the point: 45.0 + 0.15 = 45.15 to the north and -93.0 -
    // 0.15 = -93.15 to the west.
    EXPECT_EQ(q.queryItemValue(QStringLiteral("nelat")), QStringLiteral("45.15"));
    EXPECT_EQ(q.queryItemValue(QStringLiteral("swlng")), QStringLiteral("-93.15"));
    // Computed rather than written out, because the local date of the same instant depends on the
    // machine's time zone.
    EXPECT_EQ(q.queryItemValue(QStringLiteral("d1")),
              kSyncNow.addDays(-730).toLocalTime().date().toString(Qt::ISODate));
    ASSERT_EQ(rows().size(), 3u);
    EXPECT_EQ(rows()[0].propertyId, QStringLiteral("home"));
    // This value is not part of the observation; it comes from the separate request for taxon 7.
    EXPECT_EQ(rows()[0].establishment, QStringLiteral("native"));
    EXPECT_TRUE(rows()[2].captive);

    const auto s = state();
    EXPECT_EQ(s.countyPlaceId, 901);
    EXPECT_EQ(s.stateName, QStringLiteral("Minnesota"));
    EXPECT_EQ(s.countySpeciesCount, 500);
    EXPECT_EQ(s.countyObserverSpeciesCountsJson, QStringLiteral("[300,120]"));
    EXPECT_EQ(s.lastSyncedAt, kSyncNow);
    EXPECT_EQ(s.benchmarkRefreshedAt, kSyncNow);
    EXPECT_FALSE(s.lastError);
}

// With a real polygon the answer is filtered a second time, since the box around it is larger than
// the polygon.
TEST_F(InatSync, ABoundaryKeepsWhatLiesInsideAndWhatHasNoTruePosition) {
    // Corners are latitude first, then longitude.
    const BoundaryPolygon square{{44.9, -93.1}, {44.9, -92.9}, {45.1, -92.9}, {45.1, -93.1}};
    // The first lies inside. The second is 0.001 degrees east of the edge at -92.9 and is dropped.
    // The third looks far away, but its position is obscured and proves nothing, so it stays, as
    // does the fourth, which has no position.
    observations({obs(1, 7, 45.0, -93.0), obs(2, 7, 45.0, -92.899), obs(3, 7, 46.0, -80.0, true), obs(4, 7)});
    const auto report = sync(square);
    EXPECT_EQ(report.fetched, 4);
    EXPECT_EQ(report.kept, 3);
    std::vector<std::int64_t> ids;
    for (const auto& r : rows())
        ids.push_back(r.inatId);
    EXPECT_EQ(ids, (std::vector<std::int64_t>{1, 3, 4}));
    // The zeros show that the point is ignored once there is a polygon: 44.9 - 0.15 = 44.75 and
    // -92.9 + 0.15 = -92.75. Had the point been used, the box would lie around 0, 0.
    const auto box = INaturalistSyncTestAccess::bboxFromPolygon(square, 0, 0);
    EXPECT_DOUBLE_EQ(box.south, 44.75);
    EXPECT_DOUBLE_EQ(box.east, -92.75);
}

// No corners and two corners enclose no area. Such a polygon counts as no boundary, instead of
// dropping every observation that has a position.
TEST_F(InatSync, ABoundaryOfFewerThanThreeCornersFiltersNothing) {
    observations({obs(1, 7, 45.0, -93.0), obs(2, 7, 45.5, -93.5)});
    // The second pass meets the rows of the first and must still report 2 kept, so already stored
    // observations count as well.
    for (const BoundaryPolygon& polygon : {BoundaryPolygon{}, BoundaryPolygon{{45.0, -93.0}, {45.1, -93.1}}})
        EXPECT_EQ(sync(polygon).kept, 2) << polygon.size();
}

TEST_F(InatSync, StoredPlacesAreNotAskedAgainAndAMissingCountyIsANote) {
    // Both place ids are present, which is what spares the lookup.
    db().inatSyncState().insert(InatSyncStateCompanion{.id = QStringLiteral("home"),
                                                       .propertyId = QStringLiteral("home"),
                                                       .countyPlaceId = 5,
                                                       .statePlaceId = 6});
    sync();
    EXPECT_EQ(m_fakes.count(QStringLiteral("/places/nearby")), 0);

    // An explicit nullopt writes null, while fields left out keep their value, so the state id is
    // still 6 here. One missing id is enough to ask for the places again.
    db().inatSyncState().update(
        InatSyncStateCompanion{.countyPlaceId = std::nullopt, .stateName = QStringLiteral("Kept")},
        QStringLiteral("id = 'home'"));
    // The new answer has no county, and its state has no name.
    m_fakes.json(QStringLiteral("/places/nearby"),
                 QJsonObject{{QStringLiteral("results"),
                              QJsonObject{{QStringLiteral("standard"),
                                           QJsonArray{QJsonObject{{QStringLiteral("id"), 99},
                                                                  {QStringLiteral("admin_level"), 10}}}}}}});
    sync();
    const auto s = state();
    // The state id moves from 6 to 99, but the stored name survives, because an answer without a
    // name does not erase one. The missing county ends up in the error text and does not stop the
    // run.
    EXPECT_FALSE(s.countyPlaceId);
    EXPECT_EQ(s.statePlaceId, 99);
    EXPECT_EQ(s.stateName, QStringLiteral("Kept"));
    EXPECT_TRUE(s.lastError && s.lastError->contains(QLatin1String("no county admin_level=20")));
}

// Six days is still fresh and eight is stale, so the two passes stand on either side of the
// seven-day limit.
TEST_F(InatSync, TheBenchmarkIsRefreshedWhenAWeekOld) {
    for (const int daysAgo : {6, 8}) {
        // Each pass starts with no state row and an empty request log; otherwise the second insert
        // would reuse the id "home" and the count would include the first pass.
        db().inatSyncState().deleteWhere();
        m_fakes.server().clearRequests();
        db().inatSyncState().insert(
            InatSyncStateCompanion{.id = QStringLiteral("home"),
                                   .propertyId = QStringLiteral("home"),
                                   .countyPlaceId = 901,
                                   .statePlaceId = 38,
                                   .countySpeciesCount = 10,
                                   .benchmarkRefreshedAt = kSyncNow.addDays(-daysAgo)});
        sync();
        // A refresh asks for species counts twice, once for the county and once for the state.
        EXPECT_EQ(m_fakes.count(QStringLiteral("/observations/species_counts")), daysAgo > 7 ? 2 : 0)
            << daysAgo;
        EXPECT_EQ(state().benchmarkRefreshedAt, daysAgo > 7 ? kSyncNow : kSyncNow.addDays(-daysAgo));
        EXPECT_EQ(state().countySpeciesCount, daysAgo > 7 ? 500 : 10);
    }
}

// A failed benchmark is recorded as text and the sync still completes, unlike a failed page of
// observations, which throws.
TEST_F(InatSync, FailingBenchmarkCallsAreNotesAndLeaveTheRefreshTimeAlone) {
    // Stored place ids keep the place lookup out of the error text, so the exact comparison below
    // sees benchmark notes alone.
    db().inatSyncState().insert(InatSyncStateCompanion{.id = QStringLiteral("home"),
                                                       .propertyId = QStringLiteral("home"),
                                                       .countyPlaceId = 901,
                                                       .statePlaceId = 38});
    m_fakes.on(QStringLiteral("/observations/species_counts"), {.status = 500});
    m_fakes.on(QStringLiteral("/observations/observers"), {.status = 500});
    sync();
    const auto s = state();
    // The notes follow the order of the calls: the county count, the county's observers, the
    // state's observers as the fallback, then the state count.
    EXPECT_EQ(s.lastError,
              QStringLiteral("benchmark: species_count(county=901) returned null, observers(county) empty, "
                             "observers(state) also empty, species_count(state=38) returned null"));
    // Left null so that the next sync tries again at once and does not wait a week on an empty
    // benchmark.
    EXPECT_FALSE(s.benchmarkRefreshedAt);
    EXPECT_EQ(s.countyObserverSpeciesCountsJson, QStringLiteral("[]"));

    m_fakes.json(QStringLiteral("/observations/species_counts"),
                 QJsonObject{{QStringLiteral("total_results"), 5}});
    m_fakes.json(QStringLiteral("/observations/observers"),
                 results({QJsonObject{{QStringLiteral("species_count"), 1}}}));
    // The retry works, and a run without notes clears the text left by the one before.
    sync();
    EXPECT_FALSE(state().lastError);
}

// The sync replaces stored rows, so whatever the service does not know, or was already asked, has
// to be carried over from the old row.
TEST_F(InatSync, APlantingLinkAndAKnownEstablishmentSurviveWithoutARequest) {
    observations({obs(1, 9, 45.0, -93.0)});
    db().inatSyncState().insert(InatSyncStateCompanion{.id = QStringLiteral("home"),
                                                       .propertyId = QStringLiteral("home"),
                                                       .countyPlaceId = 901,
                                                       .statePlaceId = 38});
    // Same observation id and taxon as the one served above, but with a planting link and an
    // establishment that differs from the "native" given for taxon 7.
    db().inatObservations().insert(InatObservationsCompanion{.id = QStringLiteral("old"),
                                                             .propertyId = QStringLiteral("home"),
                                                             .inatId = 1,
                                                             .taxonId = 9,
                                                             .scientificName = QStringLiteral("Taxon 9"),
                                                             .establishment = QStringLiteral("introduced"),
                                                             .observedOn = kSyncNow.addDays(-3),
                                                             .plantingId = QStringLiteral("planting-1")});
    sync();
    ASSERT_EQ(rows().size(), 1u);
    EXPECT_EQ(rows()[0].plantingId, QStringLiteral("planting-1"));
    EXPECT_EQ(rows()[0].establishment, QStringLiteral("introduced"));
    // A new row id shows that the row was written afresh, so the two values above were copied
    // across and did not simply stay in place.
    EXPECT_NE(rows()[0].id, QStringLiteral("old"));
    EXPECT_EQ(m_fakes.count(QStringLiteral("/taxa/9")), 0);
}

// Every page has to arrive before the old rows are replaced; a failure halfway must not cost the
// user what was stored.
TEST_F(InatSync, AFailingObservationPageRaisesBeforeAnyRowIsTouched) {
    db().inatObservations().insert(InatObservationsCompanion{.id = QStringLiteral("old"),
                                                             .propertyId = QStringLiteral("home"),
                                                             .inatId = 1,
                                                             .taxonId = 9,
                                                             .scientificName = QStringLiteral("Taxon 9"),
                                                             .observedOn = kSyncNow.addDays(-3)});
    // 200 observations make a full page, which leads the sync to ask for page 2.
    QJsonArray full;
    for (int i = 0; i < 200; ++i)
        full.append(obs(100 + i, 7));
    // Page 1 succeeds and page 2 answers 502, so the failure comes when usable data is already in
    // hand.
    m_fakes.handle(QStringLiteral("/observations"), [full](const test::LocalHttpServer::Request& r) {
        if (r.query.queryItemValue(QStringLiteral("page")) == QLatin1String("2"))
            return test::LocalHttpServer::Route{.status = 502};
        return InatFakes::body(results(full));
    });
    EXPECT_THROW(sync(), HttpError);
    ASSERT_EQ(rows().size(), 1u);
    EXPECT_EQ(rows()[0].id, QStringLiteral("old"));
    // The sync time stays null, so the failed run cannot pass for a completed one.
    EXPECT_FALSE(state().lastSyncedAt);
}

// SQLite lets one connection write at a time. If the sync held its write transaction during these
// requests, every other writer would have to wait for the network.
TEST_F(InatSync, EstablishmentsAreAskedWhileOtherWritesCanGoOn) {
    observations({obs(1, 7, 45.0, -93.0)});
    bool wrote = false;
    const QString path = m_db.path();
    // Runs in the middle of the sync and writes through a second connection to the same file.
    m_fakes.handle(QStringLiteral("/taxa/7"), [&wrote, path](const test::LocalHttpServer::Request&) {
        // Another writer while the sync waits for this answer: it must not wait for the sync.
        GardenDatabase other(path);
        other.execute(QStringLiteral("INSERT INTO kv_cache (key, value, updated_at) VALUES ('x', '1', 0)"));
        // Reached once the insert has gone through; an exception on the line before leaves the
        // flag false.
        wrote = true;
        return InatFakes::body(
            test::object(R"({"results":[{"establishment_means":{"establishment_means":"native"}}]})"));
    });
    // Short limits of 2 seconds to receive and 3 seconds in all, so that a sync and a handler
    // waiting for each other end in a quick failure. The fixture's sync() builds its own service,
    // hence the direct call below.
    HttpClientOptions quick = INaturalistService::defaultOptions();
    quick.receiveTimeoutMs = 2000;
    quick.deadlineMs = 3000;
    const INaturalistService service{HttpClient(quick)};
    INaturalistSync(db(), service)
        .sync(std::nullopt, QStringLiteral("home"), QStringLiteral("ana"), 45.0, -93.0);
    EXPECT_TRUE(wrote);
    ASSERT_EQ(rows().size(), 1u);
    EXPECT_EQ(rows()[0].establishment, QStringLiteral("native"));
}

} // namespace
} // namespace vd
