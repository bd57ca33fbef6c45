/*
 * Checks which report domains have something to show for one property, or for all of them
 * together. The fixture writes only parent rows, namely a garden profile, two properties, a crop
 * and a variety, and the test then adds plantings, hives, birds and animals step by step. No row
 * is removed in between, so each expectation also depends on the rows added before it.
 */
#include "data/services/reports/reports_scope_presence_query.h"

#include "data/tables/livestock_table.h"
#include "support/garden_rows.h"
#include "support/temp_database.h"

#include <gtest/gtest.h>

namespace vd {
namespace {

using namespace vd::test;
using P = ReportsScopePresence;

class ReportsScopePresenceQueryTest : public ::testing::Test {
protected:
    void SetUp() override {
        addGardenProfile(db());
        addProperty(db(), QStringLiteral("home"));
        addProperty(db(), QStringLiteral("farm"));
        db().execute(QStringLiteral("INSERT INTO crops (id, name) VALUES ('c', 'Tomato')"));
        db().execute(QStringLiteral("INSERT INTO varieties (id, crop_id, name) VALUES ('v', 'c', 'Roma')"));
    }
    GardenDatabase& db() { return temp.db(); }
    // The scope is a C string so that nullptr can mean no scope: it becomes nullopt, which reads
    // over every property. Any other value is taken as a property id.
    P in(const char* scope) {
        return ReportsScopePresenceQuery::read(
            db(), scope ? std::optional<QString>(QString::fromLatin1(scope)) : std::nullopt);
    }
    void planting(const char* id, std::optional<QString> place, PlantingStatus status) {
        addGardenPlanting(db(), {.id = QString::fromLatin1(id),
                                 .varietyId = QStringLiteral("v"),
                                 .propertyId = place,
                                 .status = status});
    }
    void animal(const char* id, std::optional<QString> place, LivestockStatus status) {
        db().livestock().insert(
            LivestockCompanion{.id = QString::fromLatin1(id),
                               .kind = LivestockKind::goat,
                               .propertyId = place,
                               .name = QStringLiteral("Bella"),
                               .acquiredDate = QDateTime::fromSecsSinceEpoch(1'700'000'000),
                               .status = status});
    }
    TempDatabase temp;
};

TEST_F(ReportsScopePresenceQueryTest, EachDomainCountsByItsRuleAndUnplacedRowsCountEverywhere) {
    // The crop and the variety from SetUp are already stored here, so a catalogue entry without a
    // planting does not count as presence.
    EXPECT_EQ(in(nullptr), P{});
    EXPECT_EQ(in("home"), P{});

    // Archived plantings and inactive hives show nothing; a planned planting does.
    planting("old", QStringLiteral("home"), PlantingStatus::archived);
    addHive(db(), QStringLiteral("gone"), QStringLiteral("Gone"), QStringLiteral("home"),
            HiveStatus::archived);
    EXPECT_EQ(in("home"), P{});
    planting("plan", QStringLiteral("home"), PlantingStatus::planned);
    EXPECT_EQ(in("home"), (P{.plantings = true}));
    EXPECT_EQ(in("farm"), P{});

    // Another place's flock, bird and animal stay in that place; archived ones still count.
    addFlock(db(), QStringLiteral("farm-flock"), QStringLiteral("Farm"), QStringLiteral("farm"));
    // The bird is archived and still sets the birds flag for the farm, unlike the archived hive
    // above, which left its place empty. The bird carries no place of its own and gets the farm
    // from its flock.
    addBird(db(), QStringLiteral("hen"), QStringLiteral("farm-flock"), BirdStatus::archived);
    animal("goat", QStringLiteral("farm"), LivestockStatus::archived);
    addHive(db(), QStringLiteral("hive"), QStringLiteral("Hive"), QStringLiteral("farm"));
    EXPECT_EQ(in("farm"), (P{.birds = true, .hives = true, .livestock = true}));
    EXPECT_EQ(in("home"), (P{.plantings = true}));
    EXPECT_EQ(in(nullptr), (P{.birds = true, .hives = true, .livestock = true, .plantings = true}));

    // Rows without a place count in every scope; a bird goes by its flock, not by itself.
    addFlock(db(), QStringLiteral("loose"), QStringLiteral("Loose"), std::nullopt);
    // The new flock has no place, so it would count at home if flocks alone were enough. The flag
    // turns true only with the bird added next.
    EXPECT_FALSE(in("home").birds) << "a flock without birds";
    addBird(db(), QStringLiteral("chick"), QStringLiteral("loose"));
    animal("sheep", std::nullopt, LivestockStatus::active);
    addHive(db(), QStringLiteral("swarm"), QStringLiteral("Swarm"), std::nullopt);
    planting("pot", std::nullopt, PlantingStatus::active);
    // No property has the id "elsewhere", so only rows without a place can answer for it. All four
    // flags being set there shows that unplaced rows do not depend on the property existing.
    for (const char* scope : {"home", "farm", "elsewhere"})
        EXPECT_EQ(in(scope), (P{.birds = true, .hives = true, .livestock = true, .plantings = true}))
            << scope;
}

} // namespace
} // namespace vd
