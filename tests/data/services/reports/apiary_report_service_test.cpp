#include "data/services/reports/apiary_report_service.h"

#include "data/services/apiary/public/mite_threshold.h"

#include "data/repositories/season_window_repository.h"
#include "data/services/climate/frost_date_service.h"
#include "data/tables/apiaries_table.h"
#include "data/tables/hive_events_table.h"
#include "data/tables/hive_inspections_table.h"
#include "data/tables/hives_table.h"
#include "data/tables/honey_harvests_table.h"
#include "data/tables/queens_table.h"
#include "data/tables/treatment_types_table.h"
#include "data/tables/treatments_table.h"
#include "platform/asset_folder.h"
#include "support/garden_rows.h"
#include "support/local_http_server.h"
#include "synthetic/synthetic_apiary.h"
#include "tests/data/services/reports/report_fixture.h"

#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QFileInfo>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <algorithm>
#include <map>

namespace vd {
namespace {

using namespace vd::test;

// Fifteen years of days: 70 °F and dry on odd days, 40 °F and wet on even ones.
QByteArray fifteenYears() {
    QJsonArray time, maxes, rain;
    for (QDate d(2010, 1, 1); d <= QDate(2024, 12, 31); d = d.addDays(1)) {
        time.append(d.toString(Qt::ISODate));
        maxes.append(d.day() % 2 ? 70.0 : 40.0);
        rain.append(d.day() % 2 ? 0.0 : 0.2);
    }
    return QJsonDocument(QJsonObject{{"daily", QJsonObject{{"time", time},
                                                           {"temperature_2m_max", maxes},
                                                           {"precipitation_sum", rain}}}})
        .toJson(QJsonDocument::Compact);
}

class ApiaryReportServiceTest : public ReportFixture {
protected:
    ApiaryReportServiceTest() {
        addGardenProfile(db());
        addProperty(db(), QStringLiteral("home"));
        server.on(QStringLiteral("/v1/archive"), {.body = fifteenYears()});
    }

    HttpClient client(const char* service) const {
        return HttpClient({.service = QString::fromLatin1(service),
                           .defaultBaseUrl = QStringLiteral("http://127.0.0.1:9/v1"),
                           .connectTimeoutMs = 800,
                           .receiveTimeoutMs = 300,
                           .deadlineMs = 800,
                           .accept = {},
                           .maxBodyBytes = ApiaryClimateService::kMaxArchiveBytes});
    }
    ApiaryReportData build(const QDateTime& now, std::optional<double> latitude = std::nullopt,
                           std::optional<double> longitude = std::nullopt) {
        return report(now, latitude, longitude, false);
    }
    ApiaryReportData firstPage(const QDateTime& now) { return report(now, std::nullopt, std::nullopt, true); }
    // The winter readiness of each hive by its id.
    static std::map<QString, HiveWinterReadiness> winterByHive(const ApiaryReportData& d) {
        std::map<QString, HiveWinterReadiness> out;
        for (const HiveWinterReadiness& r : d.winterRows)
            out.emplace(r.hiveId, r);
        return out;
    }
    ApiaryReportData report(const QDateTime& now, std::optional<double> latitude,
                            std::optional<double> longitude, bool firstPage) {
        Clock::setFixed(now);
        const ApiaryClimateService climate(ClimateCache::over(db()),
                                           client(FrostDateService::kArchiveService),
                                           client(FrostDateService::kForecastService));
        const DroughtSeries drought = [this](const QDate& start, const QDate& end, double, double) {
            droughtAsked.push_back({start, end});
            return droughtWeeks;
        };
        ApiaryReportService service(db(), climate, drought);
        const ApiaryReportWeather weather{.latitude = latitude, .longitude = longitude};
        return firstPage ? service.firstPage(weather, now) : service.build(weather, now);
    }

    void hive(const QString& id, const QString& name, std::optional<QString> apiaryId = std::nullopt,
              std::optional<QString> yard = std::nullopt, HiveStatus status = HiveStatus::active) {
        addHive(db(), id, name, QStringLiteral("home"), status);
        db().hives().update(HivesCompanion{.yard = yard, .apiaryId = apiaryId}, QStringLiteral("\"id\" = ?"),
                            {id});
    }
    void yard(const QString& id, const QString& name) {
        db().apiaries().insert(ApiariesCompanion{.id = id, .name = name});
    }
    // The two yards most cases use: y1 "North" and y2 "South".
    void twoYards() {
        yard(QStringLiteral("y1"), QStringLiteral("North"));
        yard(QStringLiteral("y2"), QStringLiteral("South"));
    }
    void queen(const QString& hiveId, std::optional<QueenEndReason> reason, std::optional<QDateTime> ended) {
        db().queens().insert(QueensCompanion{.id = QStringLiteral("q%1").arg(++ids),
                                             .hiveId = hiveId,
                                             .introductionDate = at(2023, 4, 1),
                                             .endDate = ended,
                                             .endReason = reason});
    }
    void harvest(const QString& hiveId, const QDateTime& at, double weight, HoneyUnit unit = HoneyUnit::lb) {
        db().honeyHarvests().insert(HoneyHarvestsCompanion{.id = QStringLiteral("h%1").arg(++ids),
                                                           .hiveId = hiveId,
                                                           .harvestedAt = at,
                                                           .weight = weight,
                                                           .unit = unit});
    }
    void miteInspection(const QString& hiveId, const QDateTime& at, int count) {
        db().hiveInspections().insert(HiveInspectionsCompanion{.id = QStringLiteral("i%1").arg(++ids),
                                                               .hiveId = hiveId,
                                                               .inspectedAt = at,
                                                               .varroaCount = count});
    }
    void miteEvent(const QString& hiveId, const QDateTime& at, double count) {
        db().hiveEvents().insert(HiveEventsCompanion{.id = QStringLiteral("e%1").arg(++ids),
                                                     .hiveId = hiveId,
                                                     .eventType = HiveEventType::miteCount,
                                                     .occurredAt = at,
                                                     .value = count});
    }

    LocalHttpServer server;
    std::unique_ptr<ScopedServiceOverride> archiveScope =
        server.serve(FrostDateService::kArchiveService, "/v1");
    std::unique_ptr<ScopedServiceOverride> forecastScope =
        server.serve(FrostDateService::kForecastService, "/v1");
    std::vector<DroughtWeek> droughtWeeks;
    std::vector<std::pair<QDate, QDate>> droughtAsked;
    int ids = 0;
};

TEST_F(ApiaryReportServiceTest, HoneyTotalsCountTheYearsWithHarvests) {
    hive("a", "Alpha");
    ApiaryReportData none = build(at(2025, 7, 1));
    EXPECT_EQ(none.honeyLifetime, 0);
    EXPECT_EQ(none.honeyThisYear, 0);
    EXPECT_EQ(none.unitLabel, "lb");
    EXPECT_EQ(none.harvestYears, 0);
    EXPECT_FALSE(none.averagePerYear);

    harvest("a", at(2023, 6, 1), 30);
    harvest("a", at(2025, 6, 1), 10);
    // An archived hive's harvest still counts.
    hive("old", "Old", std::nullopt, std::nullopt, HiveStatus::archived);
    harvest("old", at(2025, 6, 2), 2);
    const ApiaryReportData two = build(at(2025, 7, 1));
    EXPECT_EQ(two.harvestYears, 2);
    EXPECT_DOUBLE_EQ(two.honeyLifetime, 42);
    EXPECT_DOUBLE_EQ(two.honeyThisYear, 12);
    ASSERT_TRUE(two.averagePerYear);
    EXPECT_DOUBLE_EQ(*two.averagePerYear, 21);
    EXPECT_FALSE(two.yearRows.empty());
    EXPECT_EQ(two.yearRows.front().year, 2025);
}

TEST_F(ApiaryReportServiceTest, ThisYearLoggedByVolumeKeepsItsOwnUnit) {
    hive("a", "Alpha");
    harvest("a", at(2024, 6, 1), 30);
    harvest("a", at(2025, 6, 1), 2, HoneyUnit::gallon);
    const ApiaryReportData d = build(at(2025, 7, 1));
    EXPECT_EQ(d.unitLabel, "lb");
    EXPECT_EQ(d.thisYearUnitLabel, "gal");
    EXPECT_DOUBLE_EQ(d.honeyThisYear, 2);
    db().userProfile().update(UserProfileCompanion{.units = Units::metric}, {});
    EXPECT_EQ(build(at(2025, 7, 1)).unitLabel, "kg");
}

TEST(ApiaryReportYards, TheLabelIsTheYardsNameThenTheHivesOwnThenHome) {
    const QHash<QString, QString> yards{{"y1", "  Ridge "}, {"y2", "   "}};
    struct Case {
        std::optional<QString> apiaryId;
        std::optional<QString> yard;
        const char* label;
    } cases[] = {{"y1", "North", "Ridge"},
                 {"y2", " North ", "North"},
                 {"gone", std::nullopt, "Home"},
                 {std::nullopt, "  ", "Home"},
                 {std::nullopt, std::nullopt, "Home"}};
    for (const Case& c : cases) {
        Hive h;
        h.apiaryId = c.apiaryId;
        h.yard = c.yard;
        EXPECT_EQ(ApiaryReportService::yardLabel(h, yards), QString::fromLatin1(c.label)) << c.label;
    }
}

// The report's weather is of the place of the first active hive by name: its yard's, else home.
TEST_F(ApiaryReportServiceTest, ThePlaceIsTheFirstActiveHivesByName) {
    db().apiaries().insert(ApiariesCompanion{
        .id = QStringLiteral("y1"), .name = QStringLiteral("North"), .latitude = 52.0, .longitude = 9.0});
    db().apiaries().insert(ApiariesCompanion{
        .id = QStringLiteral("y2"), .name = QStringLiteral("South"), .latitude = -33.0, .longitude = 18.0});
    const QDateTime now = at(2025, 11, 10);
    struct Case {
        const char* hive;
        const char* name;
        const char* yard;
        HiveStatus status;
        const char* label;
        std::optional<double> latitude;
    };
    // Each case adds one hive to those before it.
    const Case cases[] = {
        {"z", "Zeta", "y1", HiveStatus::active, "North", 52.0},
        {"a", "Alpha", "y2", HiveStatus::archived, "North", 52.0},
        {"b", "Beta", "y2", HiveStatus::active, "South", -33.0},
        {"c", "Cedar", "y1", HiveStatus::active, "South", -33.0},
        // Of two hives of one name the one stored first, whatever the index the names are read by.
        {"d", "Beta", "y1", HiveStatus::active, "South", -33.0},
    };
    for (const Case& c : cases) {
        hive(QString::fromLatin1(c.hive), QString::fromLatin1(c.name), QString::fromLatin1(c.yard),
             std::nullopt, c.status);
        const ResolvedHiveLocation place = ApiaryReportService::apiaryPlace(db(), now);
        EXPECT_EQ(place.label, QString::fromLatin1(c.label)) << c.name;
        EXPECT_EQ(place.latitude, c.latitude) << c.name;
        EXPECT_EQ(place.apiaryId, QString::fromLatin1(c.label == QLatin1String("North") ? "y1" : "y2"))
            << c.name;
        EXPECT_FALSE(place.noCoordinates) << c.name;
    }
    db().execute(QStringLiteral("UPDATE hives SET status = 'archived'"));
    EXPECT_EQ(ApiaryReportService::apiaryPlace(db(), now).label, QStringLiteral("home"));
}

TEST_F(ApiaryReportServiceTest, TheYardComparisonNeedsTwoYardsAfterTrimming) {
    yard("y1", "Ridge");
    yard("y2", " Ridge  ");
    hive("a", "Alpha", "y1");
    hive("b", "Beta", "y2");
    EXPECT_TRUE(build(at(2025, 7, 1)).yardRows.empty());
    yard("y3", "");
    hive("c", "Gamma", "y3", "North");
    const auto rows = build(at(2025, 7, 1)).yardRows;
    ASSERT_EQ(rows.size(), 2u);
    EXPECT_EQ(rows[0].yardName, "North");
    EXPECT_EQ(rows[1].yardName, "Ridge");
    EXPECT_EQ(rows[1].hiveCount, 2);
}

// Each hive is counted under its own label, however many hives share its yard and own yard text,
// and whichever of them gives the label; on the first page as in the whole.
TEST_F(ApiaryReportServiceTest, EachHiveIsCountedUnderItsOwnYardsLabel) {
    yard("y1", "Ridge");
    yard("y2", "  ");
    yard("", "Unnamed");
    const struct {
        const char* id;
        std::optional<QString> apiaryId;
        std::optional<QString> yard;
    } hives[] = {{"a", "y1", "North"},
                 {"b", "y1", "North"},
                 {"c", "y1", std::nullopt},
                 {"d", "y2", "North"},
                 {"e", std::nullopt, "North"},
                 {"f", "y2", "  "},
                 {"g", std::nullopt, std::nullopt},
                 {"h", "", std::nullopt},
                 {"i", "y2", "North "}};
    for (const auto& h : hives)
        hive(QString::fromLatin1(h.id), QStringLiteral("Hive ") + QString::fromLatin1(h.id), h.apiaryId,
             h.yard);
    const std::vector<std::pair<QString, int>> expected{
        {"Home", 2}, {"North", 3}, {"Ridge", 3}, {"Unnamed", 1}};
    for (const bool first : {false, true}) {
        std::vector<std::pair<QString, int>> counted;
        for (const YardRollup& row : report(at(2025, 7, 1), std::nullopt, std::nullopt, first).yardRows)
            counted.emplace_back(row.yardName, row.hiveCount);
        EXPECT_EQ(counted, expected) << (first ? "first page" : "whole");
    }
}

// Only a queen that ended by swarming, on a day, is a swarm: of the year it left in, and of her
// hive's yard.
TEST_F(ApiaryReportServiceTest, SwarmsAreTheQueensThatSwarmed) {
    hive("a", "Alpha", std::nullopt, QStringLiteral("North"));
    hive("b", "Beta", std::nullopt, QStringLiteral("South"));
    queen("a", QueenEndReason::swarmed, at(2025, 5, 20));
    queen("a", QueenEndReason::swarmed, at(2024, 6, 2));
    queen("b", QueenEndReason::superseded, at(2025, 6, 1));
    queen("b", QueenEndReason::died, at(2025, 3, 1));
    queen("b", QueenEndReason::swarmed, std::nullopt);
    queen("b", std::nullopt, std::nullopt);
    const ApiaryReportData d = build(at(2025, 7, 1));
    std::map<int, std::size_t> byYear;
    for (const ApiaryYoyRow& row : d.yearRows)
        byYear[row.year] = row.swarmEvents.size();
    EXPECT_EQ(byYear[2025], 1u);
    EXPECT_EQ(byYear[2024], 1u);
    ASSERT_EQ(d.yardRows.size(), 2u);
    EXPECT_EQ(d.yardRows[0].yardName, QStringLiteral("North"));
    EXPECT_EQ(d.yardRows[0].swarms, 1) << "this year's";
    EXPECT_EQ(d.yardRows[1].swarms, 0);
}

// A year's swarms are listed by date, and each yard counts its own of this year.
TEST_F(ApiaryReportServiceTest, SwarmsAreListedByDateAndCountedByYard) {
    twoYards();
    hive("a", "Alpha", QStringLiteral("y1"));
    hive("b", "Beta", QStringLiteral("y2"));
    const std::vector<std::pair<const char*, QDateTime>> swarms{
        {"a", at(2025, 5, 20)}, {"b", at(2025, 1, 2)}, {"a", at(2024, 8, 10)}, {"a", at(2025, 3, 2)}};
    for (const auto& [hiveId, ended] : swarms)
        queen(QString::fromLatin1(hiveId), QueenEndReason::swarmed, ended);
    const ApiaryReportData d = build(at(2025, 7, 1));
    std::map<int, std::vector<SwarmEvent>> byYear;
    for (const ApiaryYoyRow& row : d.yearRows)
        byYear[row.year] = row.swarmEvents;
    EXPECT_EQ(byYear[2025], (std::vector<SwarmEvent>{{at(2025, 1, 2)}, {at(2025, 3, 2)}, {at(2025, 5, 20)}}));
    EXPECT_EQ(byYear[2024], (std::vector<SwarmEvent>{{at(2024, 8, 10)}}));
    ASSERT_EQ(d.yardRows.size(), 2u);
    EXPECT_EQ(d.yardRows[0].yardName, QStringLiteral("North"));
    EXPECT_EQ(d.yardRows[0].swarms, 2);
    EXPECT_EQ(d.yardRows[1].swarms, 1);
}

// Late on New Year's Eve on the property is already the next year on this computer's calendar
// (Berlin): the swarm and the harvest stay in the property's year, in the years and the yards.
TEST_F(ApiaryReportServiceTest, AYearIsThePropertysCalendarYear) {
    twoYards();
    hive("a", "Alpha", QStringLiteral("y1"));
    hive("b", "Beta", QStringLiteral("y2"));
    const QDateTime eve = at(2024, 12, 31, 23, 30);
    ASSERT_EQ(eve.toLocalTime().date().year(), 2025);
    queen(QStringLiteral("a"), QueenEndReason::swarmed, eve);
    harvest("a", eve, 10);
    const ApiaryReportData d = build(at(2025, 7, 1));
    std::map<int, const ApiaryYoyRow*> byYear;
    for (const ApiaryYoyRow& row : d.yearRows)
        byYear[row.year] = &row;
    ASSERT_TRUE(byYear.contains(2024));
    EXPECT_EQ(byYear[2024]->swarmEvents.size(), 1u);
    EXPECT_EQ(byYear[2024]->honeyTotal, std::optional(10.0));
    if (byYear.contains(2025)) {
        EXPECT_TRUE(byYear[2025]->swarmEvents.empty());
        EXPECT_FALSE(byYear[2025]->honeyTotal);
    }
    EXPECT_EQ(d.honeyThisYear, 0);
    ASSERT_EQ(d.yardRows.size(), 2u);
    for (const YardRollup& y : d.yardRows) {
        EXPECT_EQ(y.swarms, 0) << y.yardName.toStdString();
        EXPECT_FALSE(y.honeyPerHive) << y.yardName.toStdString();
    }
}

// The last winter ends on the property's calendar: on the evening of 14 April at the property,
// already the 15th on this computer, a hive kept since the summer has not yet lived through one.
TEST_F(ApiaryReportServiceTest, TheYardsWinterIsThePropertysWinter) {
    twoYards();
    hive("a", "Alpha", QStringLiteral("y1"));
    hive("b", "Beta", QStringLiteral("y2"));
    for (const char* id : {"a", "b"})
        db().hives().update(HivesCompanion{.establishedDate = at(2025, 6, 1)}, QStringLiteral("\"id\" = ?"),
                            {QString::fromLatin1(id)});
    struct Case {
        const char* name;
        QDateTime now;
        bool lived;
    };
    const Case cases[] = {{"the 14th at the property", at(2026, 4, 14, 20), false},
                          {"the 15th at the property", at(2026, 4, 15, 1), true}};
    ASSERT_EQ(cases[0].now.toLocalTime().date(), QDate(2026, 4, 15));
    for (const Case& c : cases) {
        const ApiaryReportData d = build(c.now);
        ASSERT_EQ(d.yardRows.size(), 2u) << c.name;
        for (const YardRollup& y : d.yardRows) {
            EXPECT_EQ(y.survival.noHives, !c.lived) << c.name;
            EXPECT_EQ(y.survival.total, c.lived ? 1 : 0) << c.name;
            EXPECT_EQ(y.survival.survived, c.lived ? 1 : 0) << c.name;
        }
    }
}

TEST_F(ApiaryReportServiceTest, TheLatestMiteReadingDecides) {
    hive("a", "Alpha");
    hive("b", "Beta");
    const QDateTime t = at(2025, 6, 1);
    miteInspection("a", t, 4);
    miteEvent("a", t.addDays(3), 2);
    // The same instant: the inspection's count stands.
    miteInspection("b", t, 5);
    miteEvent("b", t, 1);
    const auto active = db().hives().select();
    const auto inspections = InspectionCounts::of(db().hiveInspections().select());
    const auto events = db().hiveEvents().select();
    EXPECT_EQ(ApiaryReportService::hivesOverMite(active, inspections, events, 3), QSet<QString>{"b"});
    // An event's value is rounded half away from zero.
    miteEvent("a", t.addDays(4), 2.5);
    EXPECT_EQ(ApiaryReportService::hivesOverMite(active, inspections, db().hiveEvents().select(), 3),
              (QSet<QString>{"a", "b"}));
}

// The report reads the inspections of the season, yet a hive's latest mite count stands however
// old it is: the first stored of two at one instant, replaced by a newer one; the yards show what
// the whole history gives.
TEST_F(ApiaryReportServiceTest, AHivesLatestMiteCountStandsHoweverOld) {
    twoYards();
    hive("a", "Alpha", QStringLiteral("y1"));
    hive("b", "Beta", QStringLiteral("y1"));
    hive("c", "Gamma", QStringLiteral("y2"));
    hive("d", "Delta", QStringLiteral("y2"));
    const QDateTime old = at(2023, 5, 1);
    miteInspection("a", old, 40);
    miteInspection("b", old, 0);
    miteInspection("b", old, 40);
    miteInspection("c", old, 40);
    miteInspection("c", at(2025, 11, 5), 0);
    miteInspection("d", at(2024, 8, 1), 0);
    miteInspection("d", at(2025, 11, 6), 40);
    const ApiaryReportData report = build(at(2025, 11, 10));
    ASSERT_EQ(report.yardRows.size(), 2u);
    QHash<QString, int> over;
    for (const YardRollup& y : report.yardRows)
        over.insert(y.yardName, y.overMite);
    EXPECT_EQ(over.value(QStringLiteral("North")), 1);
    EXPECT_EQ(over.value(QStringLiteral("South")), 1);
    EXPECT_EQ(ApiaryReportService::hivesOverMite(db().hives().select(),
                                                 InspectionCounts::of(db().hiveInspections().select()),
                                                 db().hiveEvents().select(), MiteThreshold::kDefaultAlert),
              (QSet<QString>{"a", "d"}));
    ASSERT_EQ(report.winterRows.size(), 4u);
    // Counts logged since the report was last read: a high one before this season for b, a low
    // one in it for d.
    miteInspection("b", at(2024, 6, 1), 40);
    miteInspection("d", at(2025, 11, 8), 0);
    for (const ApiaryReportData& again : {build(at(2025, 11, 10)), firstPage(at(2025, 11, 10))}) {
        ASSERT_EQ(again.yardRows.size(), 2u);
        EXPECT_EQ(again.yardRows.front().yardName, QStringLiteral("North"));
        EXPECT_EQ(again.yardRows.front().overMite, 2);
        EXPECT_EQ(again.yardRows.back().overMite, 0);
    }
}

// The report reads the events of the season and of the yards' last winter, yet a hive's latest
// mite count and manual treatment stand however old they are; a loss before that winter is no
// part of it.
TEST_F(ApiaryReportServiceTest, AHivesOldEventsStandAsTheWholeHistoryGives) {
    twoYards();
    hive("a", "Alpha", QStringLiteral("y1"));
    hive("b", "Beta", QStringLiteral("y1"));
    hive("c", "Gamma", QStringLiteral("y2"));
    hive("d", "Delta", QStringLiteral("y2"));
    const QDateTime old = at(2023, 5, 1);
    const auto event = [this](const QString& hiveId, HiveEventType type, const QDateTime& when) {
        db().hiveEvents().insert(HiveEventsCompanion{
            .id = QStringLiteral("e%1").arg(++ids), .hiveId = hiveId, .eventType = type, .occurredAt = when});
    };
    miteEvent("a", old, 40);
    // The first stored of two at one instant stands.
    miteEvent("b", old, 0);
    miteEvent("b", old, 40);
    miteEvent("c", old, 40);
    event("c", HiveEventType::treatedManual, at(2023, 6, 1));
    miteEvent("d", old, 40);
    miteEvent("d", at(2025, 11, 5), 0);
    // Fed this winter, so each has stores to judge.
    for (const char* id : {"a", "b", "c", "d"})
        db().hiveEvents().insert(HiveEventsCompanion{.id = QStringLiteral("e%1").arg(++ids),
                                                     .hiveId = QString::fromLatin1(id),
                                                     .eventType = HiveEventType::fed,
                                                     .occurredAt = at(2025, 10, 20),
                                                     .value = 100.0,
                                                     .feedType = FeedType::drySugar,
                                                     .feedUnit = FeedUnit::pound});
    // Lost in the last winter, and in the one before it.
    event("b", HiveEventType::diedOff, at(2025, 1, 15));
    event("d", HiveEventType::diedOff, at(2024, 1, 15));
    const ApiaryReportData report = build(at(2025, 11, 10));
    ASSERT_EQ(report.yardRows.size(), 2u);
    std::map<QString, YardRollup> yards;
    for (const YardRollup& y : report.yardRows)
        yards.emplace(y.yardName, y);
    EXPECT_EQ(yards.at(QStringLiteral("North")).overMite, 1);
    EXPECT_EQ(yards.at(QStringLiteral("South")).overMite, 1);
    EXPECT_EQ(yards.at(QStringLiteral("North")).survival, (YardSurvival{.survived = 1, .total = 2}));
    EXPECT_EQ(yards.at(QStringLiteral("South")).survival, (YardSurvival{.survived = 2, .total = 2}));
    ASSERT_EQ(report.winterRows.size(), 4u);
    const std::map<QString, HiveWinterReadiness> winter = winterByHive(report);
    EXPECT_EQ(winter.at("a").verdict, WinterReadinessVerdict::short_);
    EXPECT_EQ(winter.at("a").factors, std::vector{WinterReadinessFactor::mites});
    for (const char* id : {"b", "c", "d"})
        EXPECT_EQ(winter.at(QString::fromLatin1(id)).verdict, WinterReadinessVerdict::ready) << id;
    // A newer high count for b, logged since the report was last read.
    miteEvent("b", at(2024, 6, 1), 40);
    for (const ApiaryReportData& again : {build(at(2025, 11, 10)), firstPage(at(2025, 11, 10))}) {
        ASSERT_EQ(again.yardRows.size(), 2u);
        EXPECT_EQ(again.yardRows.front().yardName, QStringLiteral("North"));
        EXPECT_EQ(again.yardRows.front().overMite, 2);
    }
}

// A loss counts against the last winter from a month before it to 45 days after, both ends included
// (1 November to 15 May in the north), on the first page as on the whole report.
TEST_F(ApiaryReportServiceTest, ALossCountsAgainstTheWinterWithinItsEdgesOnly) {
    twoYards();
    hive("a", "Alpha", QStringLiteral("y1"));
    hive("b", "Beta", QStringLiteral("y2"));
    const struct {
        const char* name;
        QDateTime lost;
        int survived;
    } cases[] = {{"a second before the lead", at(2024, 11, 1, 0).addSecs(-1), 1},
                 {"the lead's first moment", at(2024, 11, 1, 0), 0},
                 {"within the winter", at(2025, 2, 10), 0},
                 {"the tail's last moment", at(2025, 5, 15, 0), 0},
                 {"a second after the tail", at(2025, 5, 15, 0).addSecs(1), 1}};
    for (const auto& c : cases) {
        db().execute(QStringLiteral("DELETE FROM hive_events"));
        db().hiveEvents().insert(HiveEventsCompanion{.id = QStringLiteral("e%1").arg(++ids),
                                                     .hiveId = QStringLiteral("a"),
                                                     .eventType = HiveEventType::diedOff,
                                                     .occurredAt = c.lost});
        for (const ApiaryReportData& d : {build(at(2025, 11, 10)), firstPage(at(2025, 11, 10))}) {
            ASSERT_EQ(d.yardRows.size(), 2u) << c.name;
            EXPECT_EQ(d.yardRows.front().yardName, QStringLiteral("North")) << c.name;
            EXPECT_EQ(d.yardRows.front().survival, (YardSurvival{.survived = c.survived, .total = 1}))
                << c.name;
            EXPECT_EQ(d.yardRows.back().survival, (YardSurvival{.survived = 1, .total = 1})) << c.name;
        }
    }
}

// A high count is answered by the hive's newest varroa treatment after it, or by a manual
// "treated" event after it that no treatment of another kind was logged beside; a feeding before
// the winter adds nothing to its stores.
TEST_F(ApiaryReportServiceTest, TheNewestTreatmentAfterAHighCountAnswersItAsTheWholeHistoryGives) {
    twoYards();
    db().treatmentTypes().insert(TreatmentTypesCompanion{.id = QStringLiteral("ox"),
                                                         .name = QStringLiteral("Oxalic dribble"),
                                                         .targetKind = TreatmentTargetKind::hive,
                                                         .source = SourceKind::preset});
    db().treatmentTypes().insert(TreatmentTypesCompanion{.id = QStringLiteral("trap"),
                                                         .name = QStringLiteral("Beetle trap"),
                                                         .targetKind = TreatmentTargetKind::hive,
                                                         .source = SourceKind::preset});
    const auto treat = [this](const QString& hiveId, const char* type, const QDateTime& when) {
        db().treatments().insert(TreatmentsCompanion{.id = QStringLiteral("t%1").arg(++ids),
                                                     .targetType = EntityType::hive,
                                                     .targetId = hiveId,
                                                     .treatmentTypeId = QString::fromLatin1(type),
                                                     .appliedAt = when});
    };
    const auto treatedByHand = [this](const QString& hiveId, const QDateTime& when) {
        db().hiveEvents().insert(HiveEventsCompanion{.id = QStringLiteral("e%1").arg(++ids),
                                                     .hiveId = hiveId,
                                                     .eventType = HiveEventType::treatedManual,
                                                     .occurredAt = when});
    };
    const auto fed = [this](const QString& hiveId, const QDateTime& when, double pounds) {
        db().hiveEvents().insert(HiveEventsCompanion{.id = QStringLiteral("e%1").arg(++ids),
                                                     .hiveId = hiveId,
                                                     .eventType = HiveEventType::fed,
                                                     .occurredAt = when,
                                                     .value = pounds,
                                                     .feedType = FeedType::drySugar,
                                                     .feedUnit = FeedUnit::pound});
    };
    const QDateTime counted = at(2025, 10, 1);
    const QDateTime after = at(2025, 10, 5);
    const char* const all[] = {"a", "b", "c", "d", "e", "f"};
    for (const char* id : all) {
        hive(QString::fromLatin1(id), QStringLiteral("Hive %1").arg(QString::fromLatin1(id)),
             QString::fromLatin1(*id < 'd' ? "y1" : "y2"));
        miteEvent(QString::fromLatin1(id), counted, 40);
        fed(QString::fromLatin1(id), at(2025, 10, 20), 100);
    }
    // a: the newer of two varroa treatments came after the count, the older one stored last.
    treat("a", "ox", after);
    treat("a", "ox", at(2025, 9, 1));
    // b: treated by hand beside a beetle trap: the trap, not the mites.
    treat("b", "ox", at(2025, 9, 1));
    treatedByHand("b", after);
    treat("b", "trap", after);
    // c: treated by hand, the trap set another day.
    treatedByHand("c", after);
    treat("c", "trap", after.addDays(1));
    // d: only the trap, and another hive's varroa treatment.
    treat("d", "trap", after);
    treat("e", "ox", after);
    // e: a varroa treatment and a hand treatment at one instant beside a trap.
    treatedByHand("e", after.addDays(2));
    treat("e", "ox", after.addDays(2));
    treat("e", "trap", after.addDays(2));
    // f: treated, then counted high again twice at one instant, the first stored standing.
    treat("f", "ox", after);
    miteEvent("f", after.addDays(1), 40);
    miteEvent("f", after.addDays(1), 0);
    // A feeding of the winter before counts for nothing now.
    fed("f", at(2024, 11, 1), 500);
    const ApiaryReportData report = build(at(2025, 11, 10));
    ASSERT_EQ(report.winterRows.size(), 6u);
    const std::map<QString, HiveWinterReadiness> winter = winterByHive(report);
    const std::map<QString, bool> untreated{{"a", false}, {"b", true},  {"c", false},
                                            {"d", true},  {"e", false}, {"f", true}};
    for (const auto& [id, mites] : untreated) {
        const auto& factors = winter.at(id).factors;
        EXPECT_EQ(std::find(factors.begin(), factors.end(), WinterReadinessFactor::mites) != factors.end(),
                  mites)
            << id.toStdString();
    }
    EXPECT_EQ(winter.at("f").stores, winter.at("a").stores);
    ASSERT_EQ(report.yardRows.size(), 2u);
    for (const YardRollup& y : report.yardRows)
        EXPECT_EQ(y.overMite, 3) << y.yardName.toStdString();
}

// Of each hive's counts the readiness takes the newest frames of bees, frames of honey (this
// winter's only) and mite count, each the first stored of several at one instant, and a manual
// treatment stands unless a treatment of another kind was logged beside it; the report follows
// the counts and treatments written, changed and deleted since it was last read.
TEST_F(ApiaryReportServiceTest, TheReadinessTakesEachHivesNewestCountsAsTheyAreWritten) {
    twoYards();
    db().treatmentTypes().insert(TreatmentTypesCompanion{.id = QStringLiteral("trap"),
                                                         .name = QStringLiteral("Beetle trap"),
                                                         .targetKind = TreatmentTargetKind::hive,
                                                         .source = SourceKind::preset});
    const auto inspect = [this](const char* hiveId, const QDateTime& when, HiveInspectionsCompanion counts) {
        counts.id = QStringLiteral("i%1").arg(++ids);
        counts.hiveId = QString::fromLatin1(hiveId);
        counts.inspectedAt = when;
        db().hiveInspections().insert(counts);
        return counts.id.value();
    };
    const auto treatedByHand = [this](const char* hiveId, const QDateTime& when) {
        const QString id = QStringLiteral("e%1").arg(++ids);
        db().hiveEvents().insert(HiveEventsCompanion{.id = id,
                                                     .hiveId = QString::fromLatin1(hiveId),
                                                     .eventType = HiveEventType::treatedManual,
                                                     .occurredAt = when});
        return id;
    };
    for (const char* id : {"a", "b", "c", "d", "e"}) {
        hive(QString::fromLatin1(id), QStringLiteral("Hive %1").arg(QString::fromLatin1(id)),
             QString::fromLatin1(*id < 'c' ? "y1" : "y2"));
        if (*id != 'e')
            inspect(id, at(2025, 9, 20), {.framesOfBees = 8, .framesOfHoney = 8});
    }
    // a: the newer honey count stands, the first of two at one instant, as typed and box by box.
    const QString aFirst = inspect("a", at(2025, 10, 25),
                                   {.framesOfHoney = 3,
                                    .framesOfHoneyExact = 3.5,
                                    .perBoxJson = QStringLiteral("[{\"position\":1,\"honey\":3.5}]")});
    inspect("a", at(2025, 10, 25), {.framesOfHoney = 9});
    // b: a weak cluster, the first of two at one instant, newer than a strong one.
    inspect("b", at(2025, 10, 20), {.framesOfBees = 2});
    inspect("b", at(2025, 10, 20), {.framesOfBees = 9});
    // c: a high count, the first of two at one instant, stands behind a newer inspection without one.
    inspect("c", at(2025, 10, 2), {.varroaCount = 0});
    const QString cHigh = inspect("c", at(2025, 11, 1), {.varroaCount = 40});
    inspect("c", at(2025, 11, 1), {.varroaCount = 0});
    inspect("c", at(2025, 11, 5), {.framesOfBees = 8});
    // d: counted high, treated by hand, then again beside a beetle trap, which was the trap.
    miteEvent("d", at(2025, 10, 1), 40);
    const QString dByHand = treatedByHand("d", at(2025, 10, 3));
    treatedByHand("d", at(2025, 10, 5));
    db().treatments().insert(TreatmentsCompanion{.id = QStringLiteral("t1"),
                                                 .targetType = EntityType::hive,
                                                 .targetId = QStringLiteral("d"),
                                                 .treatmentTypeId = QStringLiteral("trap"),
                                                 .appliedAt = at(2025, 10, 5)});
    // e: honey counted in the summer only, before this winter's counts.
    inspect("e", at(2025, 6, 1), {.framesOfBees = 8, .framesOfHoney = 8});

    struct Expected {
        const char* hive;
        std::optional<double> honeyFrames;
        bool byBox;
        bool weak;
        bool mites;
    };
    const auto check = [&](const char* when, std::initializer_list<Expected> expected) {
        const QDateTime now = at(2025, 11, 10);
        for (const ApiaryReportData& d : {build(now), firstPage(now)}) {
            const std::map<QString, HiveWinterReadiness> winter = winterByHive(d);
            ASSERT_EQ(winter.size(), 5u) << when;
            for (const Expected& e : expected) {
                const HiveWinterReadiness& r = winter.at(QString::fromLatin1(e.hive));
                const auto has = [&r](WinterReadinessFactor f) {
                    return std::find(r.factors.begin(), r.factors.end(), f) != r.factors.end();
                };
                EXPECT_EQ(r.stores.honeyFrames, e.honeyFrames) << when << ' ' << e.hive;
                EXPECT_EQ(r.stores.byBox, e.byBox) << when << ' ' << e.hive;
                EXPECT_EQ(has(WinterReadinessFactor::weakCluster), e.weak) << when << ' ' << e.hive;
                EXPECT_EQ(has(WinterReadinessFactor::mites), e.mites) << when << ' ' << e.hive;
            }
        }
    };
    check("as logged", {{"a", 3.5, true, false, false},
                        {"b", 8, false, true, false},
                        {"c", 8, false, false, true},
                        {"d", 8, false, false, false},
                        {"e", std::nullopt, false, false, false}});

    // a's first honey count taken back, c's high count deleted, d's first hand treatment deleted,
    // e counted this winter.
    db().execute(QStringLiteral("UPDATE hive_inspections SET frames_of_honey = NULL, frames_of_honey_exact = "
                                "NULL, per_box_json = NULL WHERE id = ?"),
                 {aFirst});
    db().execute(QStringLiteral("DELETE FROM hive_inspections WHERE id = ?"), {cHigh});
    db().execute(QStringLiteral("DELETE FROM hive_events WHERE id = ?"), {dByHand});
    inspect("e", at(2025, 11, 2), {.framesOfHoney = 4});
    check("since changed", {{"a", 9, false, false, false},
                            {"b", 8, false, true, false},
                            {"c", 8, false, false, false},
                            {"d", 8, false, false, true},
                            {"e", 4, false, false, false}});
}

// A hive whose newest counts cannot all be read is judged on none of them, its frames of bees and
// of honey read before the unreadable mite count included: the readiness says its stores are not
// known rather than judge it on part of a row. Its neighbour is judged as usual.
TEST_F(ApiaryReportServiceTest, AHiveWhoseCountsCannotBeReadIsJudgedOnNoneOfThem) {
    hive(QStringLiteral("a"), QStringLiteral("Alpha"));
    hive(QStringLiteral("b"), QStringLiteral("Beta"));
    for (const char* id : {"a", "b"})
        db().hiveInspections().insert(HiveInspectionsCompanion{.id = QStringLiteral("i%1").arg(++ids),
                                                               .hiveId = QString::fromLatin1(id),
                                                               .inspectedAt = at(2025, 10, 25),
                                                               .framesOfBees = 8,
                                                               .framesOfHoney = 9,
                                                               .varroaCount = 1});
    db().execute(QStringLiteral("UPDATE hive_inspections SET varroa_count = 'many' WHERE hive_id = 'a'"));
    const QDateTime now = at(2025, 11, 10);
    for (const ApiaryReportData& d : {build(now), firstPage(now)}) {
        const std::map<QString, HiveWinterReadiness> winter = winterByHive(d);
        ASSERT_EQ(winter.size(), 2u);
        EXPECT_EQ(winter.at("a").verdict, WinterReadinessVerdict::needsCheck);
        EXPECT_EQ(winter.at("a").factors, std::vector{WinterReadinessFactor::noStoresData});
        EXPECT_EQ(winter.at("a").stores.honeyFrames, std::nullopt);
        EXPECT_EQ(winter.at("b").stores.honeyFrames, 9.0);
    }
}

// A hive whose start cannot be read is left out of the readiness (and logged), the others judged
// as usual.
TEST_F(ApiaryReportServiceTest, AHiveThatCannotBeReadIsLeftOut) {
    hive(QStringLiteral("a"), QStringLiteral("Alpha"));
    hive(QStringLiteral("b"), QStringLiteral("Beta"));
    hive(QStringLiteral("c"), QStringLiteral("Gamma"));
    db().execute(QStringLiteral("UPDATE hives SET established_date = 'soon' WHERE id = 'b'"));
    const QDateTime now = at(2025, 11, 10);
    for (const ApiaryReportData& d : {build(now), firstPage(now)}) {
        QStringList judged;
        for (const HiveWinterReadiness& r : d.winterRows)
            judged << r.name;
        judged.sort();
        EXPECT_EQ(judged, (QStringList{QStringLiteral("Alpha"), QStringLiteral("Gamma")}));
    }
}

// A hive's exposure to the wind is read with it: stores a little short of the target leave an
// exposed hive short, a sheltered one ready.
TEST_F(ApiaryReportServiceTest, AnExposedHiveWithStoresALittleShortIsShort) {
    hive("a", "Alpha");
    hive("b", "Beta");
    db().hives().update(HivesCompanion{.windExposure = WindExposure::exposed}, QStringLiteral("\"id\" = ?"),
                        {QStringLiteral("a")});
    for (const char* id : {"a", "b"})
        db().hiveEvents().insert(HiveEventsCompanion{.id = QStringLiteral("e%1").arg(++ids),
                                                     .hiveId = QString::fromLatin1(id),
                                                     .eventType = HiveEventType::fed,
                                                     .occurredAt = at(2025, 10, 20),
                                                     .value = 57.0,
                                                     .feedType = FeedType::drySugar,
                                                     .feedUnit = FeedUnit::pound});
    for (const ApiaryReportData& d : {build(at(2025, 11, 10)), firstPage(at(2025, 11, 10))}) {
        const std::map<QString, HiveWinterReadiness> winter = winterByHive(d);
        ASSERT_EQ(winter.size(), 2u);
        EXPECT_EQ(winter.at("a").verdict, WinterReadinessVerdict::short_);
        EXPECT_EQ(winter.at("a").factors, std::vector{WinterReadinessFactor::windExposed});
        EXPECT_EQ(winter.at("b").verdict, WinterReadinessVerdict::ready);
    }
}

TEST_F(ApiaryReportServiceTest, TheWinterSectionFollowsTheHemisphereAndTheNormals) {
    hive("a", "Alpha");
    // Southern July is winter; southern January is not.
    const ApiaryReportData july = build(at(2025, 7, 15), -34.0, 151.0);
    ASSERT_EQ(july.winterRows.size(), 1u);
    EXPECT_FALSE(july.winterRows.front().defaultTarget);
    EXPECT_TRUE(build(at(2025, 1, 15), -34.0, 151.0).winterRows.empty());
    // Without coordinates the northern season and the default target.
    const ApiaryReportData november = build(at(2025, 11, 10));
    ASSERT_EQ(november.winterRows.size(), 1u);
    EXPECT_TRUE(november.winterRows.front().defaultTarget);
    EXPECT_TRUE(november.droughtWeeks.empty());
}

// Beside a winter section, which takes a sampled count's early-spring threshold at the place, the
// yards take it without a latitude, as they do alone.
TEST_F(ApiaryReportServiceTest, TheYardsTakeASampledCountsSeasonWithoutTheLatitude) {
    twoYards();
    struct Case {
        const char* hiveId;
        QString yardId;
        QString yardName;
        QDateTime countedAt;
        int overMite;
    };
    // Two in a hundred bees: over in a northern spring month, under the alert of three otherwise.
    const Case cases[] = {{"a", QStringLiteral("y1"), QStringLiteral("North"), at(2025, 3, 10), 1},
                          {"b", QStringLiteral("y2"), QStringLiteral("South"), at(2024, 9, 10), 0}};
    for (const Case& c : cases) {
        hive(QString::fromLatin1(c.hiveId), QString::fromLatin1(c.hiveId), c.yardId);
        db().hiveInspections().insert(HiveInspectionsCompanion{.id = QStringLiteral("i%1").arg(++ids),
                                                               .hiveId = QString::fromLatin1(c.hiveId),
                                                               .inspectedAt = c.countedAt,
                                                               .varroaCount = 2,
                                                               .varroaSampleBees = 100});
    }
    // Southern July: winter there.
    const ApiaryReportData d = build(at(2025, 7, 15), -34.0, 151.0);
    ASSERT_EQ(d.winterRows.size(), 2u);
    ASSERT_EQ(d.yardRows.size(), 2u);
    for (const Case& c : cases) {
        const auto y = std::ranges::find(d.yardRows, c.yardName, &YardRollup::yardName);
        ASSERT_NE(y, d.yardRows.end()) << c.hiveId;
        EXPECT_EQ(y->overMite, c.overMite) << c.hiveId;
    }
}

TEST_F(ApiaryReportServiceTest, APlaceWithoutARealWinterGetsNoWinterSection) {
    // Warm every day: over 69 flyable days from December to February.
    QJsonArray time, maxes, rain;
    for (QDate d(2010, 1, 1); d <= QDate(2024, 12, 31); d = d.addDays(1)) {
        time.append(d.toString(Qt::ISODate));
        maxes.append(72.0);
        rain.append(0.0);
    }
    server.on(QStringLiteral("/v1/archive"),
              {.body = QJsonDocument(QJsonObject{{"daily", QJsonObject{{"time", time},
                                                                       {"temperature_2m_max", maxes},
                                                                       {"precipitation_sum", rain}}}})
                           .toJson(QJsonDocument::Compact)});
    hive("a", "Alpha");
    EXPECT_TRUE(build(at(2025, 11, 10), 45.0, -122.0).winterRows.empty());
}

TEST_F(ApiaryReportServiceTest, YardSummariesOnlyBeyondSixRows) {
    yard("y1", "Ridge");
    yard("y2", "Creek");
    for (int i = 0; i < 6; ++i)
        hive(QStringLiteral("h%1").arg(i), QStringLiteral("Hive %1").arg(i), i < 3 ? "y1" : "y2");
    ApiaryReportData six = build(at(2025, 11, 10));
    EXPECT_EQ(six.winterRows.size(), 6u);
    EXPECT_TRUE(six.winterYards.empty());
    EXPECT_EQ(six.yardRows.size(), 2u);
    hive("h6", "Hive 6", "y2");
    ApiaryReportData seven = build(at(2025, 11, 10));
    EXPECT_EQ(seven.winterRows.size(), 7u);
    ASSERT_EQ(seven.winterYards.size(), 2u);
    int counted = 0;
    for (const auto& y : seven.winterYards)
        counted += y.atRisk + y.short_ + y.ready + y.needsCheck;
    EXPECT_EQ(counted, 7);
}

// The first page reads the harvests and swarms of the rules' seasons and this year alone, yet its
// readiness and yards are the whole answer's: in winter, in a dearth and between them, with the
// yards' unit taken from every year (earlier years weighed, this year's by volume) and harvests
// just before the count window, which its rules leave out.
TEST_F(ApiaryReportServiceTest, TheFirstPageShowsTheWholeAnswersReadinessAndYards) {
    twoYards();
    for (int i = 0; i < 8; ++i)
        hive(QStringLiteral("h%1").arg(i), QStringLiteral("Hive %1").arg(i), i < 4 ? "y1" : "y2");
    SeasonWindowRepository(db()).save(34.0, -118.0, QStringLiteral("heatBased"), QStringLiteral("heatBased"),
                                      250, 150);
    harvest("h0", at(2023, 6, 1), 30);
    harvest("h1", at(2024, 6, 1), 25);
    harvest("h4", at(2024, 9, 28), 4);
    harvest("h0", at(2025, 6, 20), 2, HoneyUnit::gallon);
    harvest("h5", at(2025, 10, 2), 1, HoneyUnit::gallon);
    db().execute(QStringLiteral("UPDATE honey_harvests SET frames_pulled = 3"));
    miteInspection("h2", at(2021, 8, 1), 12);
    miteInspection("h3", at(2025, 10, 20), 1);
    miteEvent("h6", at(2022, 9, 1), 9);
    queen("h1", QueenEndReason::swarmed, at(2023, 5, 10));
    queen("h5", QueenEndReason::swarmed, at(2025, 5, 10));
    queen("h6", QueenEndReason::swarmed, at(2025, 1, 2));
    const struct {
        const char* season;
        QDateTime now;
    } cases[] = {{"winter", at(2025, 11, 10)}, {"dearth", at(2025, 7, 1)}, {"neither", at(2025, 5, 20)}};
    for (const auto& c : cases) {
        const ApiaryReportData whole = build(c.now);
        const ApiaryReportData first = firstPage(c.now);
        EXPECT_FALSE(first.complete) << c.season;
        EXPECT_TRUE(first.yearRows.empty()) << c.season;
        ASSERT_EQ(whole.yardRows.size(), 2u) << c.season;
        EXPECT_EQ(first.yardRows, whole.yardRows) << c.season;
        EXPECT_EQ(first.winterRows, whole.winterRows) << c.season;
        EXPECT_EQ(first.winterYards, whole.winterYards) << c.season;
        EXPECT_EQ(first.dearthRows, whole.dearthRows) << c.season;
        EXPECT_EQ(first.dearthYards, whole.dearthYards) << c.season;
        EXPECT_TRUE(first.sameFirstPageAs(whole)) << c.season;
    }
    // The cases hold what they are meant to: this year's honey in the earlier years' unit, this
    // year's swarms, each season's section.
    const ApiaryReportData winter = build(at(2025, 11, 10));
    EXPECT_EQ(winter.yardRows.front().unitLabel, QStringLiteral("lb"));
    EXPECT_TRUE(winter.yardRows.front().honeyPerHive.has_value());
    EXPECT_EQ(winter.yardRows.front().swarms + winter.yardRows.back().swarms, 2);
    EXPECT_EQ(winter.winterYards.size(), 2u);
    EXPECT_FALSE(build(at(2025, 7, 1)).dearthRows.empty());
}

// Each readiness section lists the worst first, then by name whatever its case, names alike in
// the order the hives are read; in winter and in a dearth, on the first page as in the whole.
TEST_F(ApiaryReportServiceTest, ReadinessRowsComeWorstFirstThenByNameWhateverItsCase) {
    SeasonWindowRepository(db()).save(34.0, -118.0, QStringLiteral("heatBased"), QStringLiteral("heatBased"),
                                      250, 150);
    // Honey frames counted: one is short of any target, twenty meet it; none leaves a check.
    const std::pair<const char*, std::optional<int>> hives[] = {
        {"beta", 1}, {"Alpha", std::nullopt}, {"alpha", std::nullopt}, {"Delta", 1}, {"charlie", 20}};
    const struct {
        const char* season;
        QDateTime now;
        QDateTime counted;
    } cases[] = {{"winter", at(2025, 11, 10), at(2025, 10, 20)}, {"dearth", at(2025, 7, 1), at(2025, 6, 15)}};
    for (const auto& c : cases) {
        db().execute(QStringLiteral("DELETE FROM hive_inspections"));
        db().execute(QStringLiteral("DELETE FROM hives"));
        for (const auto& [name, frames] : hives) {
            const QString id = QStringLiteral("id-") + QString::fromLatin1(name);
            hive(id, QString::fromLatin1(name));
            if (frames)
                db().hiveInspections().insert(HiveInspectionsCompanion{.id = QStringLiteral("i%1").arg(++ids),
                                                                       .hiveId = id,
                                                                       .inspectedAt = c.counted,
                                                                       .framesOfHoney = *frames});
        }
        const QStringList expected{"beta", "Delta", "Alpha", "alpha", "charlie"};
        for (const ApiaryReportData& d : {build(c.now), firstPage(c.now)}) {
            QStringList names;
            if (d.winterRows.empty())
                for (const HiveDearthReadiness& r : d.dearthRows)
                    names << r.name;
            else
                for (const HiveWinterReadiness& r : d.winterRows)
                    names << r.name;
            EXPECT_EQ(names, expected) << c.season << " " << names.join(u',').toStdString();
        }
    }
}

TEST_F(ApiaryReportServiceTest, NoActiveHiveNoReadinessNorYards) {
    hive("old", "Old", std::nullopt, "North", HiveStatus::archived);
    harvest("old", at(2024, 6, 1), 12);
    const ApiaryReportData d = build(at(2025, 11, 10));
    EXPECT_TRUE(d.winterRows.empty());
    EXPECT_TRUE(d.dearthRows.empty());
    EXPECT_TRUE(d.yardRows.empty());
    EXPECT_DOUBLE_EQ(d.honeyLifetime, 12);
    EXPECT_EQ(d.yearRows.front().year, 2024);
}

TEST_F(ApiaryReportServiceTest, ADearthIsReadFromTheHeatBasedWindow) {
    hive("a", "Alpha");
    SeasonWindowRepository(db()).save(34.0, -118.0, QStringLiteral("heatBased"), QStringLiteral("heatBased"),
                                      250, 150);
    EXPECT_EQ(build(at(2025, 7, 1)).dearthRows.size(), 1u);
    EXPECT_TRUE(build(at(2025, 10, 1)).dearthRows.empty());
}

TEST_F(ApiaryReportServiceTest, DroughtWeeksFromTheFirstOfJanuaryWithCoordinatesOnly) {
    hive("a", "Alpha");
    droughtWeeks = {{at(2025, 3, 4), DroughtLevel::d1}};
    build(at(2025, 7, 1));
    EXPECT_TRUE(droughtAsked.empty());
    const ApiaryReportData d = build(at(2025, 7, 1), 34.0, -118.0);
    ASSERT_EQ(droughtAsked.size(), 1u);
    EXPECT_EQ(droughtAsked.front(), std::make_pair(QDate(2025, 1, 1), QDate(2025, 7, 1)));
    EXPECT_EQ(d.droughtWeeks, droughtWeeks);
}

TEST_F(ApiaryReportServiceTest, ASilentClimateServerServesTheCacheWithinItsLimits) {
    hive("a", "Alpha");
    harvest("a", at(2024, 6, 1), 10);
    const ApiaryReportData warm = build(at(2025, 7, 15), -34.0, 151.0);
    ASSERT_FALSE(warm.winterRows.empty());
    // Long after: the cache is old, the server never answers.
    server.on(QStringLiteral("/v1/archive"), {.body = "{}", .delayMs = 5000});
    QElapsedTimer timer;
    timer.start();
    const ApiaryReportData cold = build(at(2026, 7, 15), -34.0, 151.0);
    EXPECT_LT(timer.elapsed(), 4000);
    EXPECT_EQ(cold.winterRows.size(), 1u);
    EXPECT_EQ(cold.winterRows.front().severity, warm.winterRows.front().severity);
    ASSERT_EQ(cold.yearRows.size(), 1u);
    EXPECT_EQ(cold.yearRows.front().year, 2024);
    EXPECT_TRUE(cold.yearRows.front().flyableDays);
}

// The first page opens on the normals kept for the place, however old, and never waits on the
// climate server (slow, or out of reach offline); the whole answer that follows asks it.
TEST_F(ApiaryReportServiceTest, TheFirstPageTakesTheKeptNormalsAndLeavesTheClimateServerToTheWhole) {
    hive("a", "Alpha");
    const QDateTime november = at(2025, 11, 10);
    server.on(QStringLiteral("/v1/archive"), {.body = fifteenYears(), .delayMs = 5000});
    const ApiaryReportData unknown = report(november, 45.0, -122.0, true);
    EXPECT_EQ(server.count(QStringLiteral("/v1/archive")), 0);
    ASSERT_EQ(unknown.winterRows.size(), 1u);
    EXPECT_EQ(unknown.winterRows.front().severity, WinterSeverity::average);

    server.on(QStringLiteral("/v1/archive"), {.body = fifteenYears()});
    const ApiaryReportData whole = build(november, 45.0, -122.0);
    const int asked = server.count(QStringLiteral("/v1/archive"));
    EXPECT_GE(asked, 1);
    const ApiaryReportData kept = report(november, 45.0, -122.0, true);
    EXPECT_EQ(server.count(QStringLiteral("/v1/archive")), asked);
    EXPECT_EQ(kept.winterRows, whole.winterRows);
    EXPECT_TRUE(kept.sameFirstPageAs(whole));
}

// Every figure of the report as text, doubles at full precision, so that two builds of it compare
// byte for byte.
QString reportText(const ApiaryReportData& d) {
    QStringList out;
    const auto num = [](double v) { return QString::number(v, 'g', 17); };
    const auto opt = [&](const auto& v) { return v ? num(double(*v)) : QStringLiteral("-"); };
    const auto stores = [&](const WinterStores& s) {
        return QStringLiteral("stores %1 %2 %3 %4 %5 %6 %7")
            .arg(opt(s.honeyFrames), num(s.lbPerFrame), num(s.fedLb), opt(s.capacityLb))
            .arg(int(s.unit))
            .arg(s.hasEquipment)
            .arg(s.byBox);
    };
    const auto factors = [](const auto& list) {
        QStringList f;
        for (const auto& x : list)
            f << QString::number(int(x));
        return f.join(u',');
    };
    out << QStringLiteral("honey %1 %2 %3 %4 %5 %6 avg %7 units %8")
               .arg(num(d.honeyLifetime), d.unitLabel, num(d.honeyThisYear), d.thisYearUnitLabel)
               .arg(d.harvestYears)
               .arg(d.droughtWeeks.size())
               .arg(opt(d.averagePerYear))
               .arg(int(d.units));
    for (const ApiaryYoyRow& r : d.yearRows) {
        QStringList swarms;
        for (const SwarmEvent& e : r.swarmEvents)
            swarms << QString::number(e.date.toSecsSinceEpoch());
        out << QStringLiteral("year %1 %2 %3 %4 %5 [%6]")
                   .arg(r.year)
                   .arg(opt(r.flyableDays))
                   .arg(r.flyableToDate)
                   .arg(opt(r.honeyTotal), r.unitLabel.value_or(QStringLiteral("-")), swarms.join(u','));
    }
    for (const YardRollup& y : d.yardRows)
        out << QStringLiteral("yard %1 %2 %3 %4 %5 %6 survival %7 %8 %9/%10")
                   .arg(y.yardName)
                   .arg(y.hiveCount)
                   .arg(opt(y.honeyPerHive), y.unitLabel)
                   .arg(y.swarms)
                   .arg(y.overMite)
                   .arg(y.survival.noHives)
                   .arg(y.survival.undetermined)
                   .arg(y.survival.survived)
                   .arg(y.survival.total);
    for (const HiveWinterReadiness& w : d.winterRows)
        out << QStringLiteral("winter %1 %2 %3 %4 %5 %6 %7 [%8] [%9]")
                   .arg(w.hiveId, w.name)
                   .arg(int(w.verdict))
                   .arg(w.targetLb)
                   .arg(w.defaultTarget)
                   .arg(int(w.severity))
                   .arg(stores(w.stores), factors(w.factors), factors(w.dataNotes));
    for (const HiveDearthReadiness& w : d.dearthRows)
        out << QStringLiteral("dearth %1 %2 %3 %4 %5 [%6]")
                   .arg(w.hiveId, w.name)
                   .arg(int(w.verdict))
                   .arg(num(w.targetLb), stores(w.stores), factors(w.factors));
    for (const auto* yards : {&d.winterYards, &d.dearthYards})
        for (const WinterReadinessYardSummary& y : *yards)
            out << QStringLiteral("%1 %2 %3 %4 %5 %6")
                       .arg(yards == &d.winterYards ? QStringLiteral("winterYard")
                                                    : QStringLiteral("dearthYard"),
                            y.yard)
                       .arg(y.atRisk)
                       .arg(y.short_)
                       .arg(y.ready)
                       .arg(y.needsCheck);
    return out.join(u'\n') + u'\n';
}

// A generated apiary of several yards with counts, feedings, treatments, harvests and queens,
// read in a winter and in a summer dearth: the report is the committed one, figure for figure.
// VD_WRITE_GOLDEN=1 rewrites it.
TEST_F(ApiaryReportServiceTest, AGeneratedApiaryGivesTheCommittedReport) {
    const qint64 written = at(2025, 11, 20).toSecsSinceEpoch();
    synthetic::SyntheticApiary::addTo(db(), {.hives = 30,
                                             .yards = 4,
                                             .inspections = 3'000,
                                             .events = 1'500,
                                             .feedings = 300,
                                             .treatments = 400,
                                             .harvests = 400,
                                             .years = 4,
                                             .now = written});
    SeasonWindowRepository(db()).save(34.0, -118.0, QStringLiteral("heatBased"), QStringLiteral("heatBased"),
                                      250, 150);
    const QString actual = QStringLiteral("# November\n") + reportText(build(at(2025, 11, 10))) +
                           QStringLiteral("# July\n") + reportText(build(at(2025, 7, 1)));
    const QString path =
        QDir(AssetFolder::sourceFolder())
            .filePath(QStringLiteral("../tests/data/services/reports/golden/apiary_report.txt"));
    QFile file(path);
    if (qEnvironmentVariableIntValue("VD_WRITE_GOLDEN") == 1) {
        ASSERT_TRUE(QDir().mkpath(QFileInfo(path).absolutePath()));
        ASSERT_TRUE(file.open(QIODevice::WriteOnly));
        file.write(actual.toUtf8());
        return;
    }
    ASSERT_TRUE(file.open(QIODevice::ReadOnly)) << qPrintable(path);
    EXPECT_EQ(actual.toStdString(), file.readAll().toStdString());
}

} // namespace
} // namespace vd
