/*
 * Takes a swarm through its life against a temporary database: recorded on a hive, caught into an
 * existing or a new hive, undone, refused, or aborted halfway. Recording closes the hive's latest
 * open queen and writes an event, and the event's id is the handle that catching and undoing take.
 * The tests read the tables back, so they check what was stored as well as what was returned. Each
 * call builds its own service object, so state passes between calls through the database and the
 * fixture's id counter.
 */
#include "data/services/apiary/swarm_service.h"

#include "data/db/garden_database.h"
#include "data/errors.h"
#include "data/tables/hives_table.h"
#include "platform/clock.h"
#include "support/garden_rows.h"
#include "support/temp_database.h"

#include <gtest/gtest.h>

namespace vd {
namespace {

using namespace vd::test;

const QDateTime kSwarmNow(QDate(2026, 5, 20), QTime(10, 0));

class SwarmServiceTest : public ::testing::Test {
protected:
    void SetUp() override {
        addGardenProfile(db());
        addProperty(db(), QStringLiteral("home"));
        addHive(db(), QStringLiteral("h1"), QStringLiteral("Blue"), QStringLiteral("home"));
        addHive(db(), QStringLiteral("empty"), QStringLiteral("Spare"), QStringLiteral("home"));
        addHive(db(), QStringLiteral("queened"), QStringLiteral("Red"), QStringLiteral("home"));
        // Two hives start with an open queen and "empty" with none, which gives a hive that can
        // swarm, a target that must be refused and a target that can take the swarm.
        addQueen(QStringLiteral("p"), QStringLiteral("h1"), kSwarmNow.addDays(-400));
        addQueen(QStringLiteral("r"), QStringLiteral("queened"), kSwarmNow.addDays(-100));
    }
    GardenDatabase& db() { return temp.db(); }
    SwarmService service() {
        // The counter lives in the fixture and not in the service, so ids stay unique although
        // each call makes a new service.
        return SwarmService(db(), [this] { return QStringLiteral("id-%1").arg(++ids); });
    }
    void addQueen(const QString& id, const QString& hive, const QDateTime& introduced) {
        // No end date or reason is set, so the queen is stored as open.
        db().queens().insert(QueensCompanion{.id = id, .hiveId = hive, .introductionDate = introduced});
    }
    Queen queen(const char* id) { return *db().queens().findById(QString::fromLatin1(id)); }
    // The argument is the trigger's timing, event and table, such as BEFORE UPDATE ON queens.
    // RAISE(ABORT) makes that statement fail. The trigger name is fixed, so an earlier trigger has
    // to be dropped before the next call.
    void refuse(const char* when) {
        db().execute(QStringLiteral("CREATE TEMP TRIGGER refuse ") + QLatin1String(when) +
                     QStringLiteral(" BEGIN SELECT RAISE(ABORT, 'disk full'); END"));
    }

    TempDatabase temp;
    ScopedClock clock{kSwarmNow};
    int ids = 0;
};

TEST_F(SwarmServiceTest, ASwarmRunsFromRecordThroughCatchToUndo) {
    const QDateTime at = kSwarmNow.addDays(-2);
    const QString event = service().recordSwarm(QStringLiteral("h1"), QStringLiteral("  big one "), at);
    EXPECT_EQ(queen("p").endDate, at);
    EXPECT_EQ(queen("p").endReason, QueenEndReason::swarmed);
    const auto row = db().hiveEvents().findById(event);
    ASSERT_TRUE(row);
    EXPECT_EQ(row->affectedQueenId, QStringLiteral("p"));
    EXPECT_EQ(row->notes, QStringLiteral("big one"));
    const auto pending = service().pendingSwarm(QStringLiteral("h1"));
    ASSERT_TRUE(pending);
    EXPECT_EQ(pending->event.id, event);
    const auto context = service().postSwarmContext(QStringLiteral("h1"));
    EXPECT_TRUE(context.queenlessAfterSwarm);
    EXPECT_EQ(context.swarmedQueen->id, QStringLiteral("p"));

    service().catchSwarm(event, QStringLiteral("empty"));
    EXPECT_EQ(queen("p").hiveId, QStringLiteral("empty"));
    EXPECT_EQ(queen("p").endDate, std::nullopt);
    EXPECT_FALSE(service().pendingSwarm(QStringLiteral("h1")));
    EXPECT_THROW(service().catchSwarm(event, QStringLiteral("empty")), StateError) << "no longer pending";

    service().undoSwarm(event);
    // The undo works after a catch too: the queen goes back to the hive that swarmed, not the one
    // she was caught into, and the deleted event leaves its id in deleted_rows.
    EXPECT_EQ(queen("p").hiveId, QStringLiteral("h1"));
    EXPECT_EQ(queen("p").endReason, std::nullopt);
    EXPECT_FALSE(db().hiveEvents().findById(event));
    EXPECT_TRUE(db().selectFirst(QStringLiteral("SELECT 1 FROM deleted_rows WHERE row_id = ?"), {event}));
}

TEST_F(SwarmServiceTest, CatchingIntoANewHiveGivesItTheSwarmedHivesPlaceAndTheSwarmsDay) {
    const QString event = service().recordSwarm(QStringLiteral("h1"), std::nullopt, kSwarmNow.addDays(-1));
    // The name is trimmed and a yard of blanks is stored as null. No property is given, so "home"
    // has to come from h1.
    const QString hive = service().catchIntoNewHive(event, {.name = QStringLiteral(" Blue swarm "),
                                                            .establishedDate = kSwarmNow.addDays(-1),
                                                            .yard = QStringLiteral("  ")});
    const Hive row = *db().hives().findById(hive);
    EXPECT_EQ(row.name, QStringLiteral("Blue swarm"));
    EXPECT_EQ(row.propertyId, QStringLiteral("home"));
    EXPECT_EQ(row.yard, std::nullopt);
    EXPECT_EQ(queen("p").hiveId, hive);
    EXPECT_THROW(service().catchIntoNewHive(event, {.name = QStringLiteral("x")}), StateError);
}

TEST_F(SwarmServiceTest, EdgeCasesOfPendingAndRefusals) {
    // A queenless hive's swarm names no queen and is never pending.
    const QString none = service().recordSwarm(QStringLiteral("empty"), std::nullopt, kSwarmNow);
    EXPECT_EQ(db().hiveEvents().findById(none)->affectedQueenId, std::nullopt);
    EXPECT_FALSE(service().pendingSwarm(QStringLiteral("empty")));
    // Two open queens: only the latest ends.
    addQueen(QStringLiteral("p2"), QStringLiteral("h1"), kSwarmNow.addDays(-10));
    const QString event = service().recordSwarm(QStringLiteral("h1"), std::nullopt, kSwarmNow);
    EXPECT_EQ(queen("p2").endReason, QueenEndReason::swarmed);
    EXPECT_EQ(queen("p").endDate, std::nullopt);
    // A queen added after the swarm keeps it pending, but the hive is no longer queenless.
    db().execute(QStringLiteral("UPDATE queens SET end_date = 1 WHERE id = 'p'"));
    // With p closed by the line above, this is the only open queen in h1, so the false below can
    // come from her alone.
    addQueen(QStringLiteral("new"), QStringLiteral("h1"), kSwarmNow);
    EXPECT_TRUE(service().pendingSwarm(QStringLiteral("h1")));
    EXPECT_FALSE(service().postSwarmContext(QStringLiteral("h1")).queenlessAfterSwarm);
    // A target with a queen, or the hive that swarmed, is refused.
    EXPECT_THROW(service().catchSwarm(event, QStringLiteral("queened")), StateError);
    EXPECT_THROW(service().catchSwarm(event, QStringLiteral("h1")), StateError);
    EXPECT_EQ(queen("p2").hiveId, QStringLiteral("h1"));
}

TEST_F(SwarmServiceTest, AnAbortLeavesTheQueenReigningOrNoNewHive) {
    // The event insert is made to fail. The queen must still be open afterwards, so ending her
    // reign and writing the event have to stand or fall together.
    refuse("BEFORE INSERT ON hive_events");
    EXPECT_THROW(service().recordSwarm(QStringLiteral("h1"), std::nullopt, kSwarmNow), SqliteError);
    EXPECT_EQ(queen("p").endDate, std::nullopt);
    db().execute(QStringLiteral("DROP TRIGGER refuse"));

    const QString event = service().recordSwarm(QStringLiteral("h1"), std::nullopt, kSwarmNow);
    refuse("BEFORE UPDATE ON queens");
    EXPECT_THROW(
        service().catchIntoNewHive(event, {.name = QStringLiteral("New"), .establishedDate = kSwarmNow}),
        SqliteError);
    // No hive is left beside the three of SetUp: the new hive and the queen's move must be kept or
    // dropped together, and the swarm can still be caught.
    EXPECT_EQ(db().hives().all().size(), 3u);
    EXPECT_TRUE(service().pendingSwarm(QStringLiteral("h1")));
}

} // namespace
} // namespace vd
