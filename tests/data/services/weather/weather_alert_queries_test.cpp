/*
 * Checks which stored alerts WeatherAlertQueries::byExpiry returns for a property and in what
 * order. The fixture's constructor inserts the profile and then two properties that refer to it;
 * the test adds alerts with raw SQL and compares the ids that come back.
 */
#include "data/services/weather/weather_alert_queries.h"

#include "data/db/garden_database.h"
#include "support/temp_database.h"

#include <gtest/gtest.h>

namespace vd {
namespace {

class WeatherAlertQueriesTest : public ::testing::Test {
protected:
    WeatherAlertQueriesTest() {
        db().execute(QStringLiteral("INSERT INTO user_profile (id) VALUES ('u1')"));
        db().execute(QStringLiteral("INSERT INTO properties (id, user_profile_id, name) VALUES "
                                    "('home', 'u1', 'Home'), ('cabin', 'u1', 'Cabin')"));
    }
    void addAlert(const QString& id, const SqlValue& propertyId, std::int64_t expiresAt) {
        db().execute(
            QStringLiteral(
                "INSERT INTO weather_alerts (id, property_id, event, severity, urgency, effective_at, "
                "expires_at, retrieved_at) VALUES (?, ?, 'Frost Advisory', 'Minor', 'Expected', 0, ?, 0)"),
            {id, propertyId, expiresAt});
    }
    QStringList idsOf(const std::vector<WeatherAlert>& alerts) {
        QStringList ids;
        for (const auto& a : alerts)
            ids << a.id;
        return ids;
    }
    GardenDatabase& db() { return temp.db(); }
    test::TempDatabase temp;
};

TEST_F(WeatherAlertQueriesTest, ThePlacesOwnAndUnownedAlertsSoonestExpiryFirst) {
    addAlert(QStringLiteral("late"), QStringLiteral("home"), 3000);
    // A default SqlValue is stored as NULL, which in SQL equals no property id, so the query has
    // to admit such rows explicitly.
    addAlert(QStringLiteral("unowned"), SqlValue(), 2000);
    // Expires before the others, so it would head the list if the property were not checked.
    addAlert(QStringLiteral("other"), QStringLiteral("cabin"), 1000);
    addAlert(QStringLiteral("soon"), QStringLiteral("home"), 1500);
    EXPECT_EQ(idsOf(WeatherAlertQueries(db()).byExpiry(QStringLiteral("home"))),
              (QStringList{QStringLiteral("soon"), QStringLiteral("unowned"), QStringLiteral("late")}));
}

} // namespace
} // namespace vd
