/*
 * Checks the path from a GeoMet feature collection to normalized alerts, first on JSON built in
 * memory and then through a local HTTP server. One helper builds a valid frost feature around
 * Ottawa, and the tests change a single property or the geometry to see whether the alert survives
 * and where its fields come from. Expiry and the fallback effective time depend on the current
 * time, so the fixture pins the clock. The fetch test adds the outer contract: an unreadable
 * answer is an empty optional, which is not the same as an empty list.
 */
#include "data/services/alerts/env_canada_alerts_service.h"

#include "data/services/alerts/alert_json.h"
#include "platform/clock.h"
#include "support/local_http_server.h"

#include <QJsonArray>
#include <QJsonDocument>
#include <gtest/gtest.h>

namespace vd {

// Forwards to the service's underscore-named static steps, so that geometry, severity and title
// case can be tested one at a time without building a whole feature.
struct EnvCanadaAlertsServiceTestAccess {
    static bool geoJsonContainsPoint(const QJsonValue& geometry, double latitude, double longitude) {
        return EnvCanadaAlertsService::_geoJsonContainsPoint(geometry, latitude, longitude);
    }
    static QString severityForAlertType(const std::optional<QString>& alertType) {
        return EnvCanadaAlertsService::_severityForAlertType(alertType);
    }
    static QString titleCase(const QString& name) { return EnvCanadaAlertsService::_titleCase(name); }
};

namespace {

using test::LocalHttpServer;

// Lies between the default feature's validity (06:00 the same day) and its expiry (noon the next
// day), so an unchanged feature counts as current.
const QDateTime kNow(QDate(2026, 1, 10), QTime(12, 0), Qt::UTC);

// A square around Ottawa (45.42, -75.70), positions written longitude first.
const char* kSquare = R"({"type":"Polygon","coordinates":[[[-76,45],[-75,45],[-75,46],[-76,46],[-76,45]]]})";

// Builds a feature that passes all the filters. Entries in extra replace or add properties, and a
// JSON null removes the property, so a test can tell an absent key from an empty string.
QJsonObject feature(const QString& name, const QJsonObject& extra = {}, const char* geometry = kSquare) {
    QJsonObject properties{{"alert_name_en", name},
                           {"status_en", "active"},
                           {"expiration_datetime", "2026-01-11T12:00:00Z"},
                           {"alert_code", "FA"},
                           {"feature_id", 42},
                           {"alert_type", "warning"},
                           {"feature_name_en", "Ottawa North"},
                           {"alert_text_en", "  Frost is expected.  "},
                           {"validity_datetime", "2026-01-10T06:00:00Z"}};
    for (auto it = extra.begin(); it != extra.end(); ++it) {
        // Null works as a delete marker here, so this helper cannot produce a property whose value
        // really is null.
        if (it.value().isNull())
            properties.remove(it.key());
        else
            properties.insert(it.key(), it.value());
    }
    // This id sits beside the properties, not among them. It is what the alert id falls back to
    // when the alert code is absent.
    return QJsonObject{{"id", "feat-1"},
                       {"properties", properties},
                       {"geometry", QJsonDocument::fromJson(geometry).object()}};
}

// The default point lies inside kSquare, so a feature is dropped for its place only when a test
// passes another geometry or point.
std::vector<NormalizedAlert> parse(const QJsonArray& features, double lat = 45.42, double lon = -75.70) {
    return EnvCanadaAlertsService::parseGeoMetAlerts(QJsonObject{{"features", features}}, lat, lon);
}

class EnvCanada : public ::testing::Test {
protected:
    // A fresh fixture is made for each test, so the pinned time is set before the body runs and
    // ends with the test.
    ScopedClock clock{kNow};
};

TEST_F(EnvCanada, ReadsAFeatureIntoTheOneAlertShape) {
    const auto alerts = parse({feature("frost advisory")});
    ASSERT_EQ(alerts.size(), 1u);
    const NormalizedAlert& a = alerts[0];
    // The id is built from alert_code and feature_id, here FA and 42, and not from the feature's
    // own id.
    EXPECT_EQ(a.id, QStringLiteral("eccc:FA:42"));
    EXPECT_EQ(a.event, QStringLiteral("Frost Advisory"));
    EXPECT_EQ(a.kind, GardenAlertKind::frost);
    // Severity is derived from the alert type: "warning" becomes Severe.
    EXPECT_EQ(a.severity, QStringLiteral("Severe"));
    EXPECT_EQ(a.urgency, QStringLiteral("Expected"));
    EXPECT_EQ(a.headline, QStringLiteral("Ottawa North"));
    EXPECT_EQ(a.areaDescription, QStringLiteral("Ottawa North"));
    EXPECT_EQ(a.description, QStringLiteral("Frost is expected."));
    EXPECT_EQ(a.effective, QDateTime(QDate(2026, 1, 10), QTime(6, 0), Qt::UTC));
    // The validity time fills only the effective field; onset stays empty.
    EXPECT_EQ(a.onset, std::nullopt);
    EXPECT_EQ(a.suggestedAction,
              QStringLiteral("Watch overnight lows. Be ready to cover seedlings + tender perennials."));
}

TEST_F(EnvCanada, SkipsEndedExpiredUnnamedAndNonGardenFeatures) {
    struct Case {
        const char* name;
        QJsonObject feature;
        bool kept;
    };
    // Each row changes one thing in the valid feature. An expiry of 11:00 is an hour before the
    // pinned noon, and a missing or unreadable expiry drops the feature as well. Among the named
    // events, extreme cold stays because it maps to freeze, while rain and snow or ice are dropped
    // as kinds.
    const Case cases[] = {
        {"ended, any case", feature("frost advisory", {{"status_en", "Ended"}}), false},
        {"expired status", feature("frost advisory", {{"status_en", "EXPIRED"}}), false},
        {"expiry past", feature("frost advisory", {{"expiration_datetime", "2026-01-10T11:00:00Z"}}), false},
        {"expiry unreadable", feature("frost advisory", {{"expiration_datetime", "soon"}}), false},
        {"no expiry", feature("frost advisory", {{"expiration_datetime", QJsonValue::Null}}), false},
        {"no name", feature("   "), false},
        {"extreme cold is a freeze", feature("extreme cold warning"), true},
        {"freezing rain is snow and ice", feature("freezing rain warning"), false},
        {"rainfall is rain", feature("rainfall warning"), false},
        {"outside the polygon",
         feature("frost advisory", {}, R"({"type":"Polygon","coordinates":[[[0,0],[1,0],[1,1]]]})"), false},
        {"unknown geometry type",
         feature("frost advisory", {}, R"({"type":"Point","coordinates":[-75.7,45.42]})"), false},
    };
    for (const Case& c : cases)
        EXPECT_EQ(parse({c.feature}).size(), c.kept ? 1u : 0u) << c.name;
    // A feature that is not an object, or whose properties are not one, is skipped without failing
    // the whole answer.
    EXPECT_TRUE(parse({QJsonValue(3), QJsonObject{{"properties", 5}}}).empty());
}

TEST_F(EnvCanada, GeometryHolesAndMultiPolygons) {
    // The second ring spans latitude 45.3 to 45.5 and longitude -75.8 to -75.6, so the tested
    // point falls right in the hole.
    const char* withHole =
        R"({"type":"Polygon","coordinates":[[[-76,45],[-75,45],[-75,46],[-76,46]],[[-75.8,45.3],[-75.6,45.3],[-75.6,45.5],[-75.8,45.5]]]})";
    // The matching polygon comes last, after one that misses and one without rings, so neither of
    // those may end the search early.
    const char* multi =
        R"({"type":"MultiPolygon","coordinates":[[[[0,0],[1,0],[1,1]]],[],[[[-76,45],[-75,45],[-75,46],[-76,46]]]]})";
    const char* multiMiss = R"({"type":"MultiPolygon","coordinates":[[[[0,0],[1,0],[1,1]]]]})";
    const auto contains = [](const char* geometry) {
        return EnvCanadaAlertsServiceTestAccess::geoJsonContainsPoint(
            QJsonDocument::fromJson(geometry).object(), 45.42, -75.70);
    };
    EXPECT_TRUE(contains(withHole)) << "holes are never consulted";
    EXPECT_TRUE(contains(multi));
    EXPECT_FALSE(contains(multiMiss));
    EXPECT_FALSE(contains(R"({"type":"Polygon","coordinates":[]})"));
    EXPECT_FALSE(contains(R"({"type":"Polygon"})"));
    // Empty or missing coordinates just fail to contain the point, but a coordinate of the wrong
    // type throws, which marks the answer as unreadable.
    EXPECT_THROW(contains(R"({"type":"Polygon","coordinates":[[["a",45],[-75,45],[-75,46]]]})"),
                 alert_json::UnreadableAnswer);
}

TEST_F(EnvCanada, IdsSeveritiesAndEffectiveFallbacks) {
    auto alerts = parse({feature("frost advisory", {{"alert_code", QJsonValue::Null}})});
    EXPECT_EQ(alerts.at(0).id, QStringLiteral("eccc:feat-1"));
    // The effective time is looked for in order: validity, then publication, then the current
    // time. An empty validity string counts as absent, as the next case shows.
    alerts = parse({feature("frost advisory", {{"validity_datetime", QJsonValue::Null},
                                               {"publication_datetime", "2026-01-09T00:00:00Z"}})});
    EXPECT_EQ(alerts.at(0).effective, QDateTime(QDate(2026, 1, 9), QTime(0, 0), Qt::UTC));
    alerts = parse({feature("frost advisory", {{"validity_datetime", ""}})});
    EXPECT_EQ(alerts.at(0).effective, kNow);

    EXPECT_EQ(EnvCanadaAlertsServiceTestAccess::severityForAlertType(QStringLiteral("Warning")),
              QStringLiteral("Severe"));
    EXPECT_EQ(EnvCanadaAlertsServiceTestAccess::severityForAlertType(QStringLiteral("watch")),
              QStringLiteral("Moderate"));
    EXPECT_EQ(EnvCanadaAlertsServiceTestAccess::severityForAlertType(QStringLiteral("statement")),
              QStringLiteral("Minor"));
    // A missing type gives Moderate, which is higher than the Minor given to "statement".
    EXPECT_EQ(EnvCanadaAlertsServiceTestAccess::severityForAlertType(std::nullopt),
              QStringLiteral("Moderate"));
    // Only the first letter of each word changes; the double space is kept.
    EXPECT_EQ(EnvCanadaAlertsServiceTestAccess::titleCase(QStringLiteral("special  weather statement")),
              QStringLiteral("Special  Weather Statement"));
    EXPECT_EQ(gardenAlertKindForEnvCanadaEvent(QStringLiteral("Arctic outflow warning")),
              GardenAlertKind::freeze);
    EXPECT_EQ(gardenAlertKindForEnvCanadaEvent(QStringLiteral("Blizzard warning")), GardenAlertKind::snowIce);
    EXPECT_EQ(gardenAlertKindForEnvCanadaEvent(QStringLiteral("Fog advisory")), GardenAlertKind::other);
}

TEST_F(EnvCanada, FetchesTheBoxAroundThePointAndReportsFailures) {
    LocalHttpServer server;
    // The returned scope is held in a named variable so that it lasts for the whole test. A
    // discarded temporary would end before the first fetch.
    const auto scope = server.serve(QString::fromLatin1(EnvCanadaAlertsService::kService));
    const QString path = QStringLiteral("/collections/weather-alerts/items");
    server.on(
        path,
        {.body = QJsonDocument(QJsonObject{{"features", QJsonArray{feature("frost advisory")}}}).toJson()});
    const auto alerts = EnvCanadaAlertsService().activeAlertsAt(45.42, -75.70);
    ASSERT_TRUE(alerts);
    EXPECT_EQ(alerts->size(), 1u);
    const auto query = server.lastRequest()->query;
    EXPECT_EQ(query.queryItemValue(QStringLiteral("f")), QStringLiteral("json"));
    EXPECT_EQ(query.queryItemValue(QStringLiteral("limit")), QStringLiteral("100"));
    // The box reaches 0.05 degrees to each side and is written longitude first: -75 ± 0.05 and 45
    // ± 0.05 give west, south, east, north.
    EXPECT_EQ(EnvCanadaAlertsService::boxText(45.0, -75.0), QStringLiteral("-75.05,44.95,-74.95,45.05"));

    // A name of the wrong type is treated as an unreadable answer, unlike a blank name, which
    // merely drops that feature.
    QJsonObject badType = feature("frost advisory", {{"alert_name_en", 7}});
    for (const QByteArray& body : {QByteArray("{\"features\":{}}"), QByteArray("nope"),
                                   QJsonDocument(QJsonObject{{"features", QJsonArray{badType}}}).toJson()}) {
        server.on(path, {.body = body});
        EXPECT_EQ(EnvCanadaAlertsService().activeAlertsAt(45.42, -75.70), std::nullopt) << body.constData();
    }
    // The body is valid JSON, so it is the status that makes this fetch fail.
    server.on(path, {.status = 502, .body = "{}"});
    EXPECT_EQ(EnvCanadaAlertsService().activeAlertsAt(45.42, -75.70), std::nullopt);
}

} // namespace
} // namespace vd
