#include "data/core_test_rows.h"
#include "data/errors.h"
#include "data/helpers/property_time_zone.h"
#include "data/repositories/apiary_repository.h"
#include "data/services/apiary/hive_queries.h"
#include "data/tables/hives_table.h"
#include "platform/clock.h"

using namespace vd;
using vd::test::CoreServicesTest;

namespace {

class ApiaryRepositoryTest : public CoreServicesTest {
protected:
    ApiaryRepository repo{db()};
    void SetUp() override {
        CoreServicesTest::SetUp();
        addHive(QStringLiteral("H"));
    }
};

} // namespace

TEST_F(ApiaryRepositoryTest, FindOrCreateByName) {
    const auto north = repo.create(QStringLiteral("  North Yard "));
    EXPECT_EQ(north.name, QStringLiteral("North Yard"));
    EXPECT_EQ(north.latitude, std::nullopt);
    EXPECT_EQ(north.propertyId, std::nullopt);

    EXPECT_EQ(repo.findOrCreateByName(QStringLiteral("  north yard ")), north);
    EXPECT_EQ(countWhere(QStringLiteral("apiaries")), 1);

    db().execute(QStringLiteral("INSERT INTO apiaries (id, name) VALUES ('padded', 'South Yard ')"));
    EXPECT_NE(repo.findOrCreateByName(QStringLiteral("South Yard")).id, QStringLiteral("padded"))
        << "stored names are compared untrimmed";

    db().execute(QStringLiteral("INSERT INTO apiaries (id, name) VALUES ('upper', 'EAST')"));
    db().execute(QStringLiteral("INSERT INTO apiaries (id, name) VALUES ('lower', 'east')"));
    EXPECT_EQ(repo.findOrCreateByName(QStringLiteral("East")).id, QStringLiteral("upper"));

    repo.setCoords(north.id, 45.5, std::nullopt);
    EXPECT_EQ(repo.byId(north.id)->latitude, 45.5);
    EXPECT_FALSE(repo.byId(QStringLiteral("nope")));
}

TEST_F(ApiaryRepositoryTest, MovesAndReturns) {
    const auto yard = repo.create(QStringLiteral("Clover field"));
    EXPECT_FALSE(repo.openPeriod(QStringLiteral("H")));

    repo.moveHive(QStringLiteral("H"), yard.id, yard.name, HiveMovePurpose::pollination, at(kNow - 1000));
    auto open = repo.openPeriod(QStringLiteral("H"));
    ASSERT_TRUE(open);
    EXPECT_EQ(open->startedAt.toSecsSinceEpoch(), kNow - 1000);
    EXPECT_EQ(open->purpose, HiveMovePurpose::pollination);
    EXPECT_EQ(countWhere(QStringLiteral("hive_location_periods")), 1);

    repo.moveHive(QStringLiteral("H"), std::nullopt, std::nullopt, std::nullopt, at(kNow - 500));
    const auto closed = db().hiveLocationPeriods().findById(open->id);
    EXPECT_EQ(closed->endedAt->toSecsSinceEpoch(), kNow - 500) << "ends at the move time, not now";
    EXPECT_EQ(repo.openPeriod(QStringLiteral("H"))->startedAt.toSecsSinceEpoch(), kNow - 500);

    // A stay cannot end before it starts: the move is refused and nothing changes.
    EXPECT_THROW(repo.moveHive(QStringLiteral("H"), yard.id, yard.name, std::nullopt, at(kNow - 900)),
                 InvalidDataException);
    EXPECT_EQ(countWhere(QStringLiteral("hive_location_periods")), 2);
    EXPECT_EQ(countWhere(QStringLiteral("hive_location_periods"), QStringLiteral("ended_at IS NULL")), 1);

    repo.returnHiveHome(QStringLiteral("H"));
    EXPECT_FALSE(repo.openPeriod(QStringLiteral("H")));
    EXPECT_EQ(countWhere(QStringLiteral("hive_location_periods"), QStringLiteral("ended_at = ?"), {kNow}), 1);
    repo.returnHiveHome(QStringLiteral("H")); // at home: nothing to do
    EXPECT_EQ(countWhere(QStringLiteral("hive_location_periods")), 2);

    // A stay dated ahead of now ends where it starts.
    repo.moveHive(QStringLiteral("H"), yard.id, yard.name, std::nullopt, at(kNow + 3600));
    repo.returnHiveHome(QStringLiteral("H"));
    EXPECT_EQ(countWhere(QStringLiteral("hive_location_periods"), QStringLiteral("ended_at = started_at")),
              1);
}

TEST_F(ApiaryRepositoryTest, AMoveDatedTodayStartsAtOnceEvenBeforeItsNoon) {
    const auto yard = repo.create(QStringLiteral("Clover field"));
    // Early morning: the move's day is today, but that day's noon is still hours ahead.
    const QDate today(2025, 6, 15);
    const qint64 morning = QDateTime(today, QTime(6, 30)).toSecsSinceEpoch();
    setNow(morning);
    repo.moveHive(QStringLiteral("H"), yard.id, yard.name, std::nullopt, dateOnly(today));
    EXPECT_EQ(repo.openPeriod(QStringLiteral("H"))->startedAt.toSecsSinceEpoch(), morning);
    EXPECT_EQ(HiveQueries(db()).resolveLocation(QStringLiteral("H"), Clock::now(), std::nullopt).label,
              yard.name);
    // A move dated another day keeps that day's noon.
    repo.moveHive(QStringLiteral("H"), std::nullopt, std::nullopt, std::nullopt, dateOnly(today.addDays(1)));
    EXPECT_EQ(repo.openPeriod(QStringLiteral("H"))->startedAt, dateOnly(today.addDays(1)));
}

TEST_F(ApiaryRepositoryTest, TwoOpenStaysOnlyTheLatestCloses) {
    for (const auto& [id, start] :
         std::vector<std::pair<const char*, std::int64_t>>{{"old", kNow - 900}, {"new", kNow - 100}})
        db().execute(
            QStringLiteral("INSERT INTO hive_location_periods (id, hive_id, started_at) VALUES (?, 'H', ?)"),
            {QString::fromLatin1(id), start});
    EXPECT_EQ(repo.openPeriod(QStringLiteral("H"))->id, QStringLiteral("new"));
    repo.returnHiveHome(QStringLiteral("H"));
    EXPECT_EQ(repo.openPeriod(QStringLiteral("H"))->id, QStringLiteral("old"));
}

TEST_F(ApiaryRepositoryTest, HomeYardAndStreams) {
    // Byte order puts capitals first: "B yard" before "a yard", unlike a case-insensitive order
    // and unlike the order of insertion.
    const auto yard = repo.create(QStringLiteral("a yard"));
    repo.create(QStringLiteral("B yard"));
    repo.setHiveApiary(QStringLiteral("H"), yard.id);
    EXPECT_EQ(db().hives().findById(QStringLiteral("H"))->apiaryId, yard.id);
    repo.setHiveApiary(QStringLiteral("H"), std::nullopt);
    EXPECT_EQ(db().hives().findById(QStringLiteral("H"))->apiaryId, std::nullopt);

    std::vector<QString> names;
    auto yards = repo.watch();
    yards->listen([&](const std::vector<Apiary>& list) {
        names.clear();
        for (const auto& a : list)
            names.push_back(a.name);
    });
    vd::test::processEvents();
    EXPECT_EQ(names, (std::vector<QString>{QStringLiteral("B yard"), QStringLiteral("a yard")}));

    std::optional<std::size_t> stays;
    auto periods = repo.watchPeriods(QStringLiteral("H"));
    periods->listen([&](const std::vector<HiveLocationPeriod>& list) { stays = list.size(); });
    vd::test::processEvents();
    EXPECT_EQ(stays, 0u);
    repo.moveHive(QStringLiteral("H"), yard.id, yard.name, std::nullopt, at(kNow));
    vd::test::processEvents();
    EXPECT_EQ(stays, 1u);
}
