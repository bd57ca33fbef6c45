/*
 * Checks the zone look-ups over HTTP against local servers that stand in for the real services.
 * ZoneService turns a postal code into a zone; HardinessZoneService asks FloraAPI first and
 * Perenual second for a plant's range. The last tests follow a found range into the varieties
 * table, through fillZones and fillVarietyZonesAfterSave. Each fixture redirects its services for
 * the length of one test, and request counts show when no call was made.
 */
#include "data/services/climate/hardiness_zone_service.h"
#include "data/services/climate/variety_zone_fill.h"
#include "data/services/climate/zone_service.h"

#include "data/db/garden_database.h"
#include "data/tables/crops_table.h"
#include "data/tables/varieties_table.h"
#include "platform/clock.h"
#include "support/local_http_server.h"
#include "support/temp_database.h"

#include <gtest/gtest.h>

namespace vd {
namespace {

using test::LocalHttpServer;

class ZipZoneTest : public ::testing::Test {
protected:
    // The server is declared before the scope that redirects to it: members are built in this
    // order and destroyed in reverse, so the redirect ends while the server still exists.
    LocalHttpServer server;
    std::unique_ptr<ScopedServiceOverride> scope = server.serve(QString::fromLatin1(ZoneService::kService));
    ZoneService zones;
};

TEST_F(ZipZoneTest, AsksForTheFirstFiveDigits) {
    // Only the five-digit path has an answer, so sending the full code with its suffix would miss
    // it.
    server.on(QStringLiteral("/10001.json"), {.body = R"({"zone":"7b","temperature_range":"5 to 10"})"});
    EXPECT_EQ(zones.lookupByZip(QStringLiteral("10001-1234")), QStringLiteral("7b"));
    EXPECT_EQ(server.lastRequest()->path, QStringLiteral("/10001.json"));
    EXPECT_EQ(server.lastRequest()->header("accept"), "application/json");
}

TEST_F(ZipZoneTest, ShortCodesAndMissesGiveNone) {
    EXPECT_FALSE(zones.lookupByZip(QStringLiteral("1234")));
    EXPECT_FALSE(zones.lookupByZip(std::nullopt));
    // Counted before the next look-up: a code that is too short or absent must be turned down
    // without a request.
    EXPECT_EQ(server.count(), 0);
    EXPECT_FALSE(zones.lookupByZip(QStringLiteral("99999"))); // 404
    // Valid JSON that is not an object counts as no zone, not as an error. A numeric zone, as in
    // the next answer, is turned into text.
    server.on(QStringLiteral("/10002.json"), {.body = "[]"});
    EXPECT_FALSE(zones.lookupByZip(QStringLiteral("10002")));
    server.on(QStringLiteral("/10003.json"), {.body = R"({"zone":6})"});
    EXPECT_EQ(zones.lookupByZip(QStringLiteral("10003")), QStringLiteral("6"));
}

TEST_F(ZipZoneTest, ServerErrorsAndBrokenBodiesRaise) {
    server.on(QStringLiteral("/10001.json"), {.status = 500});
    EXPECT_THROW(zones.lookupByZip(QStringLiteral("10001")), HttpError);
    server.on(QStringLiteral("/10001.json"), {.body = "{zone"});
    EXPECT_THROW(zones.lookupByZip(QStringLiteral("10001")), HttpError);
    // A rate limit gives no zone instead of an error, and the valid zone in its body is not used.
    // Setting the same path again replaces the earlier answer.
    server.on(QStringLiteral("/10001.json"), {.status = 429, .body = R"({"zone":"7b"})"});
    EXPECT_FALSE(zones.lookupByZip(QStringLiteral("10001")));
}

// Both services get their own server and path prefix, so a test can tell which was asked. As
// above, the servers must be declared before their scopes.
class PlantZoneTest : public ::testing::Test {
protected:
    LocalHttpServer flora;
    LocalHttpServer perenual;
    std::unique_ptr<ScopedServiceOverride> floraScope =
        flora.serve(QString::fromLatin1(HardinessZoneService::kFloraService), QStringLiteral("/v1"));
    std::unique_ptr<ScopedServiceOverride> perenualScope =
        perenual.serve(QString::fromLatin1(HardinessZoneService::kPerenualService), QStringLiteral("/api"));
    HardinessZoneService service;
    const std::optional<QString> floraKey = QStringLiteral("flora-key");
    const std::optional<QString> perenualKey = QStringLiteral("perenual-key");
};

TEST_F(PlantZoneTest, FloraApiFindsTheSpeciesThenItsRange) {
    // The search yields an id, which the second request uses as a single path segment. Its slash
    // must therefore be sent as %2F, as rawPath shows; the server matches its answers on the
    // decoded path.
    flora.on(QStringLiteral("/v1/plants/"), {.body = R"({"results":[{"id":"ab/12"}]})"});
    flora.on(QStringLiteral("/v1/species/ab/12/"),
             {.body = R"({"hardiness_zone_min":"5a","hardiness_zone_max":9})"});
    EXPECT_EQ(service.lookupZones(QStringLiteral("Rosemary"), floraKey, QStringLiteral("Salvia rosmarinus"),
                                  perenualKey),
              (ZoneRange{QStringLiteral("5a"), QStringLiteral("9")}));
    // The first request is the search, and it uses the Latin name in preference to the common one.
    EXPECT_EQ(flora.requests().front().query.queryItemValue(QStringLiteral("name")),
              QStringLiteral("Salvia rosmarinus"));
    EXPECT_EQ(flora.lastRequest()->rawPath, "/v1/species/ab%2F12/");
    EXPECT_EQ(perenual.count(), 0);
}

// Being rate limited is not treated as a plain failure: it is thrown to the caller with the
// service's name, and Perenual is not tried even though its key is present.
TEST_F(PlantZoneTest, RateLimitStopsBeforePerenual) {
    flora.on(QStringLiteral("/v1/plants/"), {.status = 429});
    try {
        service.lookupZones(QStringLiteral("Rosemary"), floraKey, std::nullopt, perenualKey);
        FAIL();
    } catch (const ZoneLookupRateLimited& e) {
        EXPECT_EQ(e.service(), QStringLiteral("floraapi"));
        EXPECT_STREQ(e.what(), "ZoneLookupRateLimited(floraapi)");
    }
    EXPECT_EQ(perenual.count(), 0);
}

TEST_F(PlantZoneTest, FloraFailuresFallThroughToPerenual) {
    // FloraAPI unreachable: its base address points at a closed port.
    quint16 closed = 0;
    {
        LocalHttpServer gone;
        closed = gone.port();
    }
    // This redirect replaces the fixture's one for FloraAPI and, being local, ends before it.
    ScopedServiceOverride down(QString::fromLatin1(HardinessZoneService::kFloraService),
                               QUrl(QStringLiteral("http://127.0.0.1:%1/v1").arg(closed)));
    perenual.on(QStringLiteral("/api/species-list"), {.body = R"({"data":[{"hardiness":{"min":5}}]})"});
    // With no Latin name the common name is searched. The answer has only a minimum, so the
    // maximum stays empty and the range still counts as found.
    EXPECT_EQ(service.lookupZones(QStringLiteral("Sage"), floraKey, std::nullopt, perenualKey),
              (ZoneRange{QStringLiteral("5"), std::nullopt}));
    EXPECT_EQ(perenual.lastRequest()->query.queryItemValue(QStringLiteral("q")), QStringLiteral("Sage"));

    perenual.on(QStringLiteral("/api/species-list"), {.status = 429});
    EXPECT_THROW(service.lookupZones(QStringLiteral("Sage"), floraKey, std::nullopt, perenualKey),
                 ZoneLookupRateLimited);
    // Perenual would still answer 429 and cause a throw, so an empty result shows that it was not
    // asked without a name.
    EXPECT_FALSE(service.lookupZones(std::nullopt, floraKey, std::nullopt, perenualKey));
}

TEST_F(PlantZoneTest, FillZonesWritesOnlyTheRange) {
    test::TempDatabase temp;
    GardenDatabase& db = temp.db();
    db.crops().insert(CropsCompanion{.id = QStringLiteral("crop-sage"), .name = QStringLiteral("Sage")});
    db.varieties().insert(VarietiesCompanion{.id = QStringLiteral("variety-sage"),
                                             .cropId = QStringLiteral("crop-sage"),
                                             .name = QStringLiteral("Common sage")});
    const Variety before = *db.varieties().findById(QStringLiteral("variety-sage"));
    perenual.on(QStringLiteral("/api/species-list"), {.body = R"({"data":[{"hardiness":{"min":5}}]})"});
    // The clock is fixed only after the rows are inserted, so a matching updatedAt must come from
    // fillZones and not from the insert.
    ScopedClock clock(QDateTime(QDate(2026, 3, 1), QTime(9, 0)));
    EXPECT_TRUE(
        service.fillZones(QStringLiteral("Sage"), db, std::nullopt, std::nullopt, perenualKey, before.id));
    const auto after = db.varieties().findById(before.id);
    ASSERT_TRUE(after);
    EXPECT_EQ(after->hardinessZoneMin, QStringLiteral("5"));
    EXPECT_FALSE(after->hardinessZoneMax);
    EXPECT_EQ(after->updatedAt, Clock::now());
    EXPECT_EQ(after->name, before.name);

    // An empty result list is a normal miss: fillZones returns false and does not throw.
    perenual.on(QStringLiteral("/api/species-list"), {.body = R"({"data":[]})"});
    EXPECT_FALSE(
        service.fillZones(QStringLiteral("Sage"), db, std::nullopt, std::nullopt, perenualKey, before.id));
}

// After a save: only a variety without either bound is looked up, and only with a key.
TEST_F(PlantZoneTest, AfterASaveOnlyAVarietyWithoutZonesIsLookedUp) {
    test::TempDatabase temp;
    GardenDatabase& db = temp.db();
    db.crops().insert(CropsCompanion{.id = QStringLiteral("fig"),
                                     .name = QStringLiteral("Fig"),
                                     .latinName = QStringLiteral("Ficus carica")});
    db.varieties().insert(VarietiesCompanion{.id = QStringLiteral("brown"),
                                             .cropId = QStringLiteral("fig"),
                                             .name = QStringLiteral("Brown Turkey")});
    // One known bound is enough to skip the look-up, so the missing minimum of this row is not
    // filled in.
    db.varieties().insert(VarietiesCompanion{.id = QStringLiteral("known"),
                                             .cropId = QStringLiteral("fig"),
                                             .name = QStringLiteral("Chicago Hardy"),
                                             .hardinessZoneMax = QStringLiteral("10")});
    perenual.on(QStringLiteral("/api/species-list"),
                {.body = R"({"data":[{"hardiness":{"min":7,"max":11}}]})"});

    // A key made only of spaces counts as no key.
    EXPECT_FALSE(
        fillVarietyZonesAfterSave(db, QStringLiteral("brown"), std::nullopt, QStringLiteral(" "), service))
        << "no key: no look-up";
    EXPECT_FALSE(fillVarietyZonesAfterSave(db, QStringLiteral("known"), std::nullopt, perenualKey, service))
        << "a bound already known";
    EXPECT_EQ(perenual.count(), 0);

    EXPECT_TRUE(fillVarietyZonesAfterSave(db, QStringLiteral("brown"), std::nullopt, perenualKey, service));
    const auto filled = db.varieties().findById(QStringLiteral("brown"));
    EXPECT_EQ(filled->hardinessZoneMin, QStringLiteral("7"));
    EXPECT_EQ(filled->hardinessZoneMax, QStringLiteral("11"));
    // The server still has an answer ready, so the false result comes from the missing variety
    // row.
    EXPECT_FALSE(fillVarietyZonesAfterSave(db, QStringLiteral("gone"), std::nullopt, perenualKey, service));
}

} // namespace
} // namespace vd
