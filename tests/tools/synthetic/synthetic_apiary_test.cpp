#include "synthetic/synthetic_apiary.h"

#include "data/services/apiary/hive_queries.h"
#include "support/temp_database.h"

#include <gtest/gtest.h>

namespace vd {
namespace {

using synthetic::ApiarySize;
using synthetic::SyntheticApiary;

// The one value a query gives.
double valueOf(GardenDatabase& db, const QString& sql) {
    return db.select(QStringLiteral("SELECT (%1) AS n").arg(sql)).front().real(QStringLiteral("n"));
}

// The soak and the benchmarks read the counts they asked for, yards of the hive's own place and
// references that hold.
TEST(SyntheticApiaryTest, WritesTheCountsAskedWithYardsOfEachHivesPlace) {
    const ApiarySize size{.places = 3,
                          .hives = 300,
                          .yards = 7,
                          .inspections = 1'500,
                          .events = 600,
                          .feedings = 240,
                          .treatments = 30,
                          .harvests = 90,
                          .queensPerHive = 2,
                          .stays = 500,
                          .now = 1'780'000'000};
    SyntheticApiary apiary(size);
    GardenDatabase& db = apiary.db;
    const struct {
        const char* sql;
        double count;
    } cases[] = {
        {"SELECT COUNT(*) FROM properties", 3},
        {"SELECT COUNT(*) FROM apiaries", 7},
        {"SELECT COUNT(*) FROM hives", 300},
        {"SELECT COUNT(*) FROM queens", 600},
        {"SELECT COUNT(*) FROM queens WHERE end_date IS NULL", 300},
        {"SELECT COUNT(*) FROM hive_inspections", 1'500},
        {"SELECT COUNT(*) FROM hive_events WHERE feed_type IS NULL", 600},
        {"SELECT COUNT(*) FROM hive_events WHERE event_type = 'fed' AND feed_type IS NOT NULL "
         "AND feed_unit IS NOT NULL AND value > 0",
         240},
        {"SELECT COUNT(*) FROM hive_location_periods", 500},
        {"SELECT COUNT(*) FROM hive_inspections WHERE inspected_at > 1780000000", 0},
        // A hive's yard is one of its own place's.
        {"SELECT COUNT(*) FROM hives h JOIN apiaries a ON a.id = h.apiary_id "
         "WHERE a.property_id IS NOT h.property_id",
         0},
        // At most one open stay a hive.
        {"SELECT COUNT(*) FROM (SELECT hive_id FROM hive_location_periods WHERE ended_at IS NULL "
         "GROUP BY hive_id HAVING COUNT(*) > 1)",
         0},
        {"SELECT COUNT(*) FROM pragma_foreign_key_check", 0},
    };
    for (const auto& c : cases)
        EXPECT_EQ(valueOf(db, QString::fromLatin1(c.sql)), c.count) << c.sql;

    // The first place is northern, the second southern, and every place has hives of its own.
    HiveQueries queries(db);
    for (int p = 0; p < 3; ++p) {
        const QString place = SyntheticApiary::placeId(p);
        const double own = valueOf(
            db, QStringLiteral("SELECT COUNT(*) FROM hives WHERE property_id = '%1' AND status = 'active'")
                    .arg(place));
        EXPECT_GT(own, 0) << place.toStdString();
        EXPECT_GT(double(queries.activeHives(place).size()), own) << "with the unowned";
    }
    EXPECT_GT(valueOf(db, QStringLiteral("SELECT latitude FROM properties WHERE id = 'home'")), 0);
    EXPECT_LT(valueOf(db, QStringLiteral("SELECT latitude FROM properties WHERE id = 'place1'")), 0);
}

// The start-up soak adds the apiary to the file it already made, keeping its profile and place.
TEST(SyntheticApiaryTest, AddsToAFileThatHasItsProfileAndPlace) {
    test::TempDatabase temp;
    GardenDatabase& db = temp.db();
    db.execute(QStringLiteral("INSERT INTO user_profile (id, display_name) VALUES ('u', 'Soak')"));
    db.execute(
        QStringLiteral("INSERT INTO properties (id, user_profile_id, name) VALUES ('home', 'u', 'Mine')"));
    SyntheticApiary::addTo(db, {.places = 1,
                                .hives = 20,
                                .yards = 2,
                                .inspections = 100,
                                .events = 50,
                                .treatments = 5,
                                .harvests = 10});
    EXPECT_EQ(valueOf(db, QStringLiteral("SELECT COUNT(*) FROM user_profile WHERE has_bees = 1")), 1);
    EXPECT_EQ(db.select(QStringLiteral("SELECT name FROM properties")).front().text(QStringLiteral("name")),
              QStringLiteral("Mine"));
    EXPECT_EQ(valueOf(db, QStringLiteral("SELECT COUNT(*) FROM hives WHERE property_id = 'home'")), 18);
}

} // namespace
} // namespace vd
