#include "data/services/drought/drought_service.h"

#include "data/db/garden_database.h"
#include "data/tables/drought_sync_state_table.h"
#include "platform/clock.h"
#include "support/garden_rows.h"
#include "support/local_http_server.h"
#include "support/local_https_server.h"
#include "support/temp_database.h"
#include "support/test_certificate_authority.h"

#include <gtest/gtest.h>

namespace vd {

struct DroughtServiceTestAccess {
    static std::optional<QString> stateAbbrFromFips(const QString& stateCode) {
        return DroughtService::_stateAbbrFromFips(stateCode);
    }
};

namespace {

using test::LocalHttpServer;

const QDateTime kDroughtNow(QDate(2026, 5, 1), QTime(12, 0), Qt::UTC);
const QString kStatistics = QStringLiteral("/api/CountyStatistics/GetDroughtSeverityStatisticsByAreaPercent");
const QString kCounties = QStringLiteral("/geocoder/geographies/coordinates");
const QByteArray kCountyBody =
    R"({"result":{"geographies":{"Counties":[{"GEOID":"19169","BASENAME":"Story","STATE":"19"}]}}})";

nlohmann::ordered_json record(const char* json) {
    return nlohmann::ordered_json::parse(json);
}

TEST(DroughtRecords, IndexLevelAndDateFromOneRecord) {
    struct Case {
        const char* json;
        int dsci;
        DroughtLevel level;
    };
    const Case cases[] = {
        {R"({"D0":100,"D1":60,"D2":20,"D3":0,"D4":0})", 180, DroughtLevel::d1},
        {R"({"D0":40.5,"D1":0,"D2":0,"D3":0,"D4":0})", 41, DroughtLevel::d0},
        {R"({"D0":100,"D1":100,"D2":100,"D3":100,"D4":100})", 500, DroughtLevel::d4},
        {R"({"D0":100,"None":0})", 100, DroughtLevel::d0},
        {R"({"D0":100,"D1":1})", 101, DroughtLevel::d1},
        {R"({"D0":100,"D1":100,"D2":100,"D3":100})", 400, DroughtLevel::d3},
        {R"({"D0":100,"D1":100,"D2":100,"D3":100,"D4":1})", 401, DroughtLevel::d4},
        {R"({"None":100,"D0":0,"D1":0,"D2":0,"D3":0,"D4":0})", 0, DroughtLevel::none},
        {R"({"D0":"12.5","D1":"n/a","D2":null})", 13, DroughtLevel::d0},
        {R"({"d0":30,"d1":10,"none":70})", 40, DroughtLevel::d0},
    };
    for (const Case& c : cases) {
        const auto reading = DroughtService::readRecord(record(c.json));
        EXPECT_EQ(reading.dsci, c.dsci) << c.json;
        EXPECT_EQ(reading.level, c.level) << c.json;
        EXPECT_EQ(reading.unrecognized, std::nullopt) << c.json;
    }
    const auto unknown = DroughtService::readRecord(record(R"({"MapDate":"20260428","Area":"x"})"));
    EXPECT_EQ(unknown.unrecognized,
              QStringLiteral("USDM record had no recognizable D0-D4 fields; keys were: MapDate, Area"));

    const QDateTime day(QDate(2024, 1, 2), QTime(0, 0), Qt::UTC);
    EXPECT_EQ(DroughtService::readRecord(record(R"({"MapDate":"20240102"})")).reportDate, day);
    EXPECT_EQ(DroughtService::readRecord(record(R"({"mapdate":"2024-01-02T00:00:00Z"})")).reportDate, day);
    EXPECT_TRUE(DroughtService::readRecord(record(R"({"MapDate":"2024-01-02"})")).reportDate);
    EXPECT_EQ(DroughtService::readRecord(record(R"({"MapDate":20240102})")).reportDate, std::nullopt);
}

TEST(DroughtRecords, SeriesDropsUndatedRecordsAndSortsOldestFirst) {
    const auto weeks = parseUsdmSeries(record(R"([
        {"MapDate":"20240116","D0":100,"D1":100,"D2":10},
        {"D0":100},
        "junk",
        {"MapDate":"20240102","D0":0,"None":100},
        {"MapDate":"20240109","D0":50}])"));
    ASSERT_EQ(weeks.size(), 3u);
    EXPECT_EQ(weeks[0].date.date(), QDate(2024, 1, 2));
    EXPECT_EQ(weeks[0].level, DroughtLevel::none);
    EXPECT_EQ(weeks[1].level, DroughtLevel::d0);
    EXPECT_EQ(weeks[2].level, DroughtLevel::d2);
    EXPECT_TRUE(parseUsdmSeries(nullptr).empty());
    EXPECT_EQ(DroughtServiceTestAccess::stateAbbrFromFips(QStringLiteral("11")), QStringLiteral("DC"));
    EXPECT_EQ(DroughtServiceTestAccess::stateAbbrFromFips(QStringLiteral("78")), QStringLiteral("VI"));
    EXPECT_EQ(DroughtServiceTestAccess::stateAbbrFromFips(QStringLiteral("03")), std::nullopt);
    EXPECT_EQ(DroughtService::_isoDate(QDate(987, 3, 4)), QStringLiteral("0987-03-04"));
}

class DroughtSync : public ::testing::Test {
protected:
    void SetUp() override {
        test::addGardenProfile(db());
        test::addProperty(db(), QStringLiteral("home"));
        server.on(kCounties, {.body = kCountyBody});
        server.on(
            kStatistics,
            {.body = R"([{"MapDate":"20260421","D0":10},{"MapDate":"20260428","D0":100,"D1":60,"D2":20}])"});
    }
    GardenDatabase& db() { return temp.db(); }
    DroughtSyncStateData state() { return *db().droughtSyncState().findById(QStringLiteral("home")); }
    bool sync(bool force = false) { return DroughtService(db()).sync(42.0, -93.6, force); }
    void setState(const DroughtSyncStateCompanion& values) {
        db().droughtSyncState().update(values, QStringLiteral("\"id\" = ?"), {QStringLiteral("home")});
    }

    test::TempDatabase temp;
    ScopedClock clock{kDroughtNow};
    LocalHttpServer server;
    std::unique_ptr<ScopedServiceOverride> census =
        server.serve(QString::fromLatin1(DroughtService::kCensusService));
    std::unique_ptr<ScopedServiceOverride> usdm =
        server.serve(QString::fromLatin1(DroughtService::kUsdmService));
};

TEST_F(DroughtSync, ReadsTheCountyThenItsLatestWeek) {
    EXPECT_TRUE(sync());
    const auto row = state();
    EXPECT_EQ(row.propertyId, QStringLiteral("home"));
    EXPECT_EQ(row.countyFips, QStringLiteral("19169"));
    EXPECT_EQ(row.countyName, QStringLiteral("Story"));
    EXPECT_EQ(row.stateAbbreviation, QStringLiteral("IA"));
    EXPECT_EQ(row.droughtLevel, QStringLiteral("d1"));
    EXPECT_EQ(row.dsci, 180);
    EXPECT_EQ(row.usdmReportDate, QDateTime(QDate(2026, 4, 28), QTime(0, 0), Qt::UTC));
    EXPECT_EQ(row.lastFetchedAt, kDroughtNow);
    EXPECT_EQ(row.lastError, std::nullopt);

    const auto asked = server.lastRequest()->query;
    EXPECT_EQ(asked.queryItemValue(QStringLiteral("aoi")), QStringLiteral("19169"));
    EXPECT_EQ(asked.queryItemValue(QStringLiteral("startdate")), QStringLiteral("2026-04-17"));
    EXPECT_EQ(asked.queryItemValue(QStringLiteral("enddate")), QStringLiteral("2026-05-01"));
    EXPECT_EQ(asked.queryItemValue(QStringLiteral("statisticsType")), QStringLiteral("1"));

    EXPECT_TRUE(sync(true));
    EXPECT_EQ(server.count(kCounties), 1) << "the county is kept in the row";
    EXPECT_EQ(currentDroughtState(db())->droughtLevel, QStringLiteral("d1"));
}

TEST_F(DroughtSync, BackOffAndRefreshMatrix) {
    struct Case {
        const char* name;
        std::optional<qint64> errorAgo, fetchedAgo;
        bool force, result, fetches;
    };
    const qint64 h = 3600, d = 86400;
    const Case cases[] = {
        {"recent error blocks even a stale level", 2 * h, 10 * d, false, false, false},
        {"an old error does not", 7 * h, 10 * d, false, true, true},
        {"fresh level", std::nullopt, 2 * d, false, true, false},
        {"stale level", std::nullopt, 6 * d, false, true, true},
        {"never fetched", std::nullopt, std::nullopt, false, true, true},
        {"forced past a recent error", 2 * h, 2 * d, true, true, true},
        {"forced past a fresh level", std::nullopt, 1 * d, true, true, true},
    };
    ASSERT_TRUE(sync()); // creates the row and stores the county
    for (const Case& c : cases) {
        setState({.lastFetchedAt = c.fetchedAgo
                                       ? std::optional<QDateTime>(kDroughtNow.addSecs(-*c.fetchedAgo))
                                       : std::nullopt,
                  .lastErrorAt = c.errorAgo ? std::optional<QDateTime>(kDroughtNow.addSecs(-*c.errorAgo))
                                            : std::nullopt});
        server.clearRequests();
        EXPECT_EQ(sync(c.force), c.result) << c.name;
        EXPECT_EQ(server.count(kStatistics), c.fetches ? 1 : 0) << c.name;
    }
}

TEST_F(DroughtSync, FailuresKeepTheLevelAndStoreTheReason) {
    ASSERT_TRUE(sync());
    struct Case {
        const char* name;
        LocalHttpServer::Route statistics;
        const char* error; // contained in last_error
    };
    const Case cases[] = {
        {"no records", {.body = "[]"}, "No USDM record found for FIPS 19169."},
        {"an empty answer", {.body = ""}, "No USDM record found for FIPS 19169."},
        {"no D0-D4 fields",
         {.body = R"([{"MapDate":"20260428","Area":"Story"}])"},
         "USDM record had no recognizable D0-D4 fields; keys were: MapDate, Area"},
        {"a server error", {.status = 500, .body = "{}"}, "status 500"},
        {"not a list", {.body = R"({"D0":1})"}, "not a list"},
    };
    for (const Case& c : cases) {
        server.on(kStatistics, c.statistics);
        EXPECT_FALSE(sync(true)) << c.name;
        const auto row = state();
        EXPECT_TRUE(row.lastError && row.lastError->contains(QLatin1String(c.error)))
            << c.name << ": " << row.lastError.value_or("(none)").toStdString();
        EXPECT_EQ(row.lastErrorAt, kDroughtNow) << c.name;
        EXPECT_EQ(row.droughtLevel, QStringLiteral("d1")) << c.name << ": the level stays";
        EXPECT_EQ(row.dsci, 180) << c.name;
        EXPECT_EQ(row.lastFetchedAt, kDroughtNow) << c.name;
    }
    EXPECT_FALSE(sync()) << "backing off";
}

TEST_F(DroughtSync, AnUnresolvedCountyIsAFailedReading) {
    server.on(kCounties, {.body = R"({"result":{"geographies":{"Counties":[]}}})"});
    EXPECT_FALSE(sync());
    EXPECT_EQ(state().lastError, QStringLiteral("Could not resolve county from your coordinates."));
    EXPECT_EQ(state().droughtLevel, std::nullopt);
    EXPECT_EQ(server.count(kStatistics), 0);
}

// Offline, the county look-up (or the monitor) reaches nothing: the reason is stored, but no
// back-off, so the next cycle asks again; a service that answered wrongly still backs off.
TEST_F(DroughtSync, AServiceThatCouldNotBeReachedSetsNoBackOff) {
    struct Case {
        const char* name;
        LocalHttpServer::Route counties, statistics;
        bool backsOff;
    };
    const Case cases[] = {
        {"the county look-up's server closes without answering", {.drop = true}, {.body = "[]"}, false},
        {"the county look-up has no county",
         {.body = R"({"result":{"geographies":{"Counties":[]}}})"},
         {.body = "[]"},
         true},
        {"the monitor closes without answering", {.body = kCountyBody}, {.drop = true}, false},
        {"the monitor answers an error", {.body = kCountyBody}, {.status = 500, .body = "{}"}, true},
    };
    for (const Case& c : cases) {
        db().execute(QStringLiteral("DELETE FROM drought_sync_state"));
        server.on(kCounties, c.counties);
        server.on(kStatistics, c.statistics);
        EXPECT_FALSE(sync()) << c.name;
        EXPECT_TRUE(state().lastError) << c.name;
        EXPECT_EQ(state().lastErrorAt.has_value(), c.backsOff) << c.name;
        server.on(kCounties, {.body = kCountyBody});
        server.on(kStatistics, {.body = R"([{"MapDate":"20260428","D0":100}])"});
        EXPECT_EQ(sync(), !c.backsOff)
            << c.name << ": the next sync " << (c.backsOff ? "waits" : "asks again");
    }
}

TEST_F(DroughtSync, WithoutAPropertyTheSingletonRowIsUsed) {
    db().execute(QStringLiteral("UPDATE properties SET status = 'archived'"));
    EXPECT_TRUE(sync());
    const auto row = db().droughtSyncState().findById(QStringLiteral("singleton"));
    ASSERT_TRUE(row);
    EXPECT_EQ(row->propertyId, std::nullopt);
}

TEST_F(DroughtSync, SeverityHistoryUsesTheStoredCounty) {
    ASSERT_TRUE(sync());
    server.clearRequests();
    const auto weeks = DroughtService(db()).severitySeries(QDate(2026, 1, 1), QDate(2026, 5, 1), 42.0, -93.6);
    ASSERT_EQ(weeks.size(), 2u);
    EXPECT_EQ(weeks[0].level, DroughtLevel::d0);
    EXPECT_EQ(weeks[1].level, DroughtLevel::d1);
    EXPECT_EQ(server.count(kCounties), 0);
    EXPECT_EQ(server.lastRequest()->query.queryItemValue(QStringLiteral("startdate")),
              QStringLiteral("2026-01-01"));
    server.on(kStatistics, {.status = 500});
    EXPECT_TRUE(
        DroughtService(db()).severitySeries(QDate(2026, 1, 1), QDate(2026, 5, 1), 42.0, -93.6).empty());
}

// The monitor's client trusts one extra root: a server whose chain ends at a root of the test's
// own is trusted with that root passed in, and refused with the shipped one.
TEST_F(DroughtSync, TheMonitorIsReachedOverTlsWithTheExtraRoot) {
    const auto ca = test::TestCertificateAuthority::make();
    test::LocalHttpsServer tls(ca.serverPem, ca.serverKeyPem);
    tls.on(kStatistics, R"([{"MapDate":"20260428","D0":100,"D1":100,"D2":100,"D3":30}])");
    usdm.reset();
    ScopedServiceOverride scope(QString::fromLatin1(DroughtService::kUsdmService), tls.url());

    EXPECT_FALSE(
        DroughtService(db(), DroughtService::defaultCensusClient(), DroughtService::defaultUsdmClient())
            .sync(42.0, -93.6, true));
    EXPECT_TRUE(state().lastError && state().lastError->contains(QLatin1String("secure connection failed")))
        << state().lastError.value_or("(none)").toStdString();
    EXPECT_EQ(tls.count(kStatistics), 0) << "refused before any request";

    EXPECT_TRUE(DroughtService(db(), DroughtService::defaultCensusClient(),
                               DroughtService::defaultUsdmClient(ca.caPem))
                    .sync(42.0, -93.6, true));
    EXPECT_EQ(state().droughtLevel, QStringLiteral("d3"));
    EXPECT_EQ(state().dsci, 330);
    EXPECT_EQ(tls.count(kStatistics), 1);
    EXPECT_EQ(tls.lastQuery().queryItemValue(QStringLiteral("aoi")), QStringLiteral("19169"));

    // A root that cannot be read is left out; the system's roots stay.
    const QSslConfiguration fallback = DroughtService::tlsWithExtraRoot("not a certificate");
    EXPECT_EQ(fallback.caCertificates().size(), QSslConfiguration::systemCaCertificates().size());
}

} // namespace
} // namespace vd
