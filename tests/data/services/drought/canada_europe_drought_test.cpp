#include "data/services/drought/canada_drought_service.h"
#include "data/services/drought/europe_drought_service.h"

#include "data/db/garden_database.h"
#include "data/tables/drought_sync_state_table.h"
#include "platform/clock.h"
#include "support/garden_rows.h"
#include "support/local_http_server.h"
#include "support/temp_database.h"

#include <gtest/gtest.h>

namespace vd {
namespace {

using test::LocalHttpServer;

const QDateTime kCanadaEuropeNow(QDate(2026, 5, 1), QTime(12, 0), Qt::UTC);
const QString kIdentify =
    QStringLiteral("/imagery-images/rest/services/canadian_drought_monitor/ImageServer/identify");
const QString kQuery =
    QStringLiteral("/imagery-images/rest/services/canadian_drought_monitor/ImageServer/query");
const QString kHistory = QStringLiteral("/services/webmap/hst");

TEST(CanadaDroughtLevel, ClassTextToLevel) {
    const std::pair<const char*, DroughtLevel> cases[] = {
        {"0", DroughtLevel::d0},     {"2", DroughtLevel::d2},        {" 4 ", DroughtLevel::d4},
        {"2.0", DroughtLevel::d2},   {"2.5", DroughtLevel::none},    {"5", DroughtLevel::none},
        {"-1", DroughtLevel::none},  {"NoData", DroughtLevel::none}, {"", DroughtLevel::none},
        {"two", DroughtLevel::none},
    };
    for (const auto& [text, level] : cases)
        EXPECT_EQ(canadaDroughtLevelFromCdmValue(QString::fromLatin1(text)), level) << text;
}

TEST(EuropeDroughtLevel, IndicatorToLevel) {
    const std::pair<int, DroughtLevel> cases[] = {
        {0, DroughtLevel::none}, {1, DroughtLevel::d0},   {2, DroughtLevel::d2},   {3, DroughtLevel::d4},
        {4, DroughtLevel::none}, {5, DroughtLevel::none}, {6, DroughtLevel::none},
    };
    for (const auto& [value, level] : cases)
        EXPECT_EQ(europeDroughtLevelFromCdi(value), level) << value;
}

class OtherDroughtSources : public ::testing::Test {
protected:
    void SetUp() override {
        test::addGardenProfile(db());
        test::addProperty(db(), QStringLiteral("home"));
        // A row a US sync left behind: its county goes with the next reading.
        db().droughtSyncState().insert(DroughtSyncStateCompanion{.id = QStringLiteral("home"),
                                                                 .propertyId = QStringLiteral("home"),
                                                                 .countyFips = QStringLiteral("19169"),
                                                                 .countyName = QStringLiteral("Story"),
                                                                 .stateAbbreviation = QStringLiteral("IA"),
                                                                 .droughtLevel = QStringLiteral("d1"),
                                                                 .dsci = 180});
        server.on(kIdentify, {.body = R"({"value":"2.0"})"});
        server.on(kQuery, {.body = R"({"features":[{"attributes":{"dateEnd":1777593600000}}]})"});
        server.on(kHistory, {.body = R"({"dates":["2026-04-11","2026-04-21"],"cdiad":[1,2.7]})"});
    }
    GardenDatabase& db() { return temp.db(); }
    DroughtSyncStateData state() { return *db().droughtSyncState().findById(QStringLiteral("home")); }
    bool canada(bool force = false) { return CanadaDroughtService(db()).sync(50.0, -75.7, force); }
    bool europe(bool force = false) { return EuropeDroughtService(db()).sync(52.5, 13.4, force); }

    test::TempDatabase temp;
    ScopedClock clock{kCanadaEuropeNow};
    LocalHttpServer server;
    std::unique_ptr<ScopedServiceOverride> cdm =
        server.serve(QString::fromLatin1(CanadaDroughtService::kService));
    std::unique_ptr<ScopedServiceOverride> edo =
        server.serve(QString::fromLatin1(EuropeDroughtService::kService));
};

TEST_F(OtherDroughtSources, CanadaStoresTheClassAndClearsTheCounty) {
    EXPECT_TRUE(canada());
    const auto row = state();
    EXPECT_EQ(row.droughtLevel, QStringLiteral("d2"));
    EXPECT_EQ(row.countyFips, std::nullopt);
    EXPECT_EQ(row.countyName, std::nullopt);
    EXPECT_EQ(row.stateAbbreviation, std::nullopt);
    EXPECT_EQ(row.dsci, std::nullopt);
    EXPECT_EQ(row.usdmReportDate, QDateTime::fromMSecsSinceEpoch(1777593600000, Qt::UTC));
    EXPECT_EQ(row.lastFetchedAt, kCanadaEuropeNow);
    const auto identify = server.requests().front().query;
    EXPECT_EQ(identify.queryItemValue(QStringLiteral("geometry"), QUrl::FullyDecoded),
              QStringLiteral(R"({"x":-75.7,"y":50.0,"spatialReference":{"wkid":4326}})"));
    EXPECT_EQ(identify.queryItemValue(QStringLiteral("renderingRule"), QUrl::FullyDecoded),
              QStringLiteral(R"({"rasterFunction":"canadian_drought_monitor"})"));

    server.on(kQuery, {.status = 500});
    EXPECT_TRUE(canada(true)) << "a missing report date does not fail the reading";
    EXPECT_EQ(state().usdmReportDate, std::nullopt);

    server.on(kIdentify, {.body = R"({"name":"x"})"});
    EXPECT_FALSE(canada(true));
    EXPECT_EQ(state().lastError, QStringLiteral("Could not read CDM drought class for your point."));
    EXPECT_EQ(state().droughtLevel, QStringLiteral("d2"));

    server.on(kIdentify, {.status = 503});
    EXPECT_FALSE(canada(true));
    EXPECT_TRUE(state().lastError->contains(QLatin1String("status 503")));
}

TEST_F(OtherDroughtSources, EuropeStoresTheLatestIndicator) {
    EXPECT_TRUE(europe());
    EXPECT_EQ(state().droughtLevel, QStringLiteral("d2")) << "2.7 is truncated to 2";
    EXPECT_EQ(state().usdmReportDate->toUTC().date(), QDate(2026, 4, 21));
    EXPECT_EQ(state().countyFips, std::nullopt);
    const auto query = server.lastRequest()->query;
    EXPECT_EQ(query.queryItemValue(QStringLiteral("date_ini")), QStringLiteral("2026-03-17"));
    EXPECT_EQ(query.queryItemValue(QStringLiteral("date_end")), QStringLiteral("2026-05-01"));
    EXPECT_EQ(query.queryItemValue(QStringLiteral("srvs")), QStringLiteral("cdiad"));

    for (const char* body :
         {R"({"dates":["2026-04-11","soon"],"cdiad":[1,2]})", R"({"dates":[],"cdiad":[1]})",
          R"({"dates":["2026-04-11"],"cdiad":["2"]})", ""}) {
        server.on(kHistory, {.body = body});
        EXPECT_FALSE(europe(true)) << body;
        EXPECT_EQ(state().lastError, QStringLiteral("Could not read CDI drought class for your point."))
            << body;
    }
}

TEST_F(OtherDroughtSources, RefreshPeriodsDiffer) {
    db().droughtSyncState().update(DroughtSyncStateCompanion{.lastFetchedAt = kCanadaEuropeNow.addDays(-10)},
                                   QStringLiteral("\"id\" = 'home'"));
    EXPECT_TRUE(canada());
    EXPECT_EQ(server.count(kIdentify), 0) << "twenty days for the Canadian monitor";
    EXPECT_TRUE(europe());
    EXPECT_EQ(server.count(kHistory), 1) << "eight days for the European one";

    db().droughtSyncState().update(DroughtSyncStateCompanion{.lastErrorAt = kCanadaEuropeNow.addSecs(-3600)},
                                   QStringLiteral("\"id\" = 'home'"));
    EXPECT_FALSE(canada());
    EXPECT_FALSE(europe());
    EXPECT_TRUE(canada(true)) << "forced past the back-off";
}

} // namespace
} // namespace vd
