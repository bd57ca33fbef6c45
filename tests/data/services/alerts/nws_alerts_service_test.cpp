#include "data/services/alerts/nws_alerts_service.h"

#include "support/local_http_server.h"

#include <gtest/gtest.h>

namespace vd {
namespace {

using test::LocalHttpServer;

QByteArray nwsFeature(const QByteArray& id, const QByteArray& properties) {
    return "{\"type\":\"Feature\"" + (id.isEmpty() ? QByteArray() : ",\"id\":\"" + id + "\"") +
           ",\"properties\":{" + properties + "}}";
}

const QByteArray kTimes = R"("effective":"2026-05-01T20:00:00-05:00","expires":"2026-05-02T09:00:00-05:00")";

class NwsAlerts : public ::testing::Test {
protected:
    std::optional<std::vector<NwsAlert>> fetch(const QByteArray& body, int status = 200) {
        server.on(QStringLiteral("/alerts/active"), {.status = status, .body = body});
        const auto scope = server.serve(QString::fromLatin1(NwsAlertsService::kService));
        return NwsAlertsService().activeAlertsAt(40.0, -93.25);
    }
    LocalHttpServer server;
};

TEST_F(NwsAlerts, ReadsFeaturesAndAsksForThePoint) {
    const QByteArray body =
        "{\"features\":[" +
        nwsFeature("urn:frost", "\"event\":\"  Frost Advisory \",\"severity\":\"Minor\"," + kTimes +
                                    ",\"headline\":\"Frost tonight\",\"areaDesc\":\"Story\"") +
        "," +
        nwsFeature("", "\"id\":\"urn:inner\",\"event\":\"Heat Advisory\",\"severity\":\"  \"," + kTimes) +
        "," +
        nwsFeature("urn:noexpiry", "\"event\":\"Wind Advisory\",\"effective\":\"2026-05-01T20:00:00Z\"") +
        "," +
        nwsFeature(
            "urn:badexpiry",
            "\"event\":\"Wind Advisory\",\"effective\":\"2026-05-01T20:00:00Z\",\"expires\":\"soon\"") +
        "," +
        nwsFeature("urn:noeffective", "\"event\":\"Wind Advisory\",\"expires\":\"2026-05-01T20:00:00Z\"") +
        "," + nwsFeature("urn:noevent", kTimes) + ",17,{\"id\":\"x\",\"properties\":[]}" + "]}";
    const auto alerts = fetch(body);
    ASSERT_TRUE(alerts);
    ASSERT_EQ(alerts->size(), 2u);
    EXPECT_EQ(server.lastRequest()->query.queryItemValue(QStringLiteral("point"), QUrl::FullyDecoded),
              QStringLiteral("40.0,-93.25"));
    EXPECT_EQ(server.lastRequest()->header("accept"), "application/geo+json");

    const NwsAlert& frost = alerts->at(0);
    EXPECT_EQ(frost.id, QStringLiteral("urn:frost"));
    EXPECT_EQ(frost.event, QStringLiteral("Frost Advisory"));
    EXPECT_EQ(frost.kind(), GardenAlertKind::frost);
    EXPECT_EQ(frost.urgency, QStringLiteral("Unknown")) << "missing urgency";
    EXPECT_EQ(frost.expires, QDateTime(QDate(2026, 5, 2), QTime(14, 0), Qt::UTC));
    const NormalizedAlert normalized = frost.toNormalized();
    EXPECT_EQ(normalized.suggestedAction,
              QStringLiteral("Watch overnight lows. Be ready to cover seedlings + tender perennials."));
    EXPECT_EQ(normalized.areaDescription, QStringLiteral("Story"));
    EXPECT_EQ(normalized.severity, QStringLiteral("Minor"));

    EXPECT_EQ(alerts->at(1).id, QStringLiteral("urn:inner")) << "the id from the properties";
    EXPECT_EQ(alerts->at(1).severity, QString()) << "an all-blank severity stays empty";
}

TEST_F(NwsAlerts, AnythingUnreadableFailsTheWholeFetch) {
    struct Case {
        const char* name;
        QByteArray body;
        int status = 200;
    };
    const Case cases[] = {
        {"a headline that is a number",
         "{\"features\":[" + nwsFeature("urn:a", "\"event\":\"Frost Advisory\",\"headline\":5," + kTimes) +
             "]}"},
        {"an event that is a list", "{\"features\":[" + nwsFeature("urn:a", "\"event\":[]," + kTimes) + "]}"},
        {"features that are an object", "{\"features\":{}}"},
        {"not JSON", "<html>"},
        {"an empty answer", ""},
        {"a server error", "{\"features\":[]}", 503},
    };
    for (const Case& c : cases)
        EXPECT_EQ(fetch(c.body, c.status), std::nullopt) << c.name;
}

// A warning whose polygon lies elsewhere (a Seattle wind warning for a point in Iowa) is dropped;
// one drawn around the point, or named by zones only, stays.
TEST_F(NwsAlerts, AWarningWhosePolygonLeavesThePointOutIsDropped) {
    const auto withGeometry = [](const QByteArray& id, const QByteArray& geometry) {
        QByteArray feature = nwsFeature(id, "\"event\":\"Wind Advisory\"," + kTimes);
        feature.chop(1);
        return feature + ",\"geometry\":" + geometry + "}";
    };
    const QByteArray seattle =
        R"({"type":"Polygon","coordinates":[[[-122.5,47.4],[-122.1,47.4],[-122.1,47.8],[-122.5,47.8],[-122.5,47.4]]]})";
    const QByteArray here =
        R"({"type":"MultiPolygon","coordinates":[[[[-10,0],[-9,0],[-9,1],[-10,1]]],[[[-94,39.5],[-93,39.5],[-93,40.5],[-94,40.5]]]]})";
    const QByteArray body = "{\"features\":[" + withGeometry("urn:seattle", seattle) + "," +
                            withGeometry("urn:here", here) + "," + withGeometry("urn:zones", "null") + "]}";
    const auto alerts = fetch(body);
    ASSERT_TRUE(alerts);
    ASSERT_EQ(alerts->size(), 2u);
    EXPECT_EQ(alerts->at(0).id, QStringLiteral("urn:here"));
    EXPECT_EQ(alerts->at(1).id, QStringLiteral("urn:zones")) << "no polygon: the feed's point query decides";
}

TEST_F(NwsAlerts, NoFeaturesIsAnEmptyListNotAFailure) {
    const auto alerts = fetch("{\"features\":[]}");
    ASSERT_TRUE(alerts);
    EXPECT_TRUE(alerts->empty());
}

TEST(NwsAlertEvents, MapKindAndActionByExactEvent) {
    struct Case {
        const char* event;
        GardenAlertKind kind;
        const char* action;
    };
    const Case cases[] = {
        {"Freeze Warning", GardenAlertKind::freeze,
         "Cover tender plants tonight. Move potted plants indoors or against the house."},
        {"Freeze Watch", GardenAlertKind::freeze,
         "Watch overnight lows. Be ready to cover seedlings + tender perennials."},
        {"Heat Advisory", GardenAlertKind::heat, "Water early. Skip mid-day work outside."},
        {"Excessive Heat Watch", GardenAlertKind::heat,
         "Water deeply in the early morning. Mulch + shade transplants."},
        {"Tornado Watch", GardenAlertKind::tornado, "Take shelter — garden second."},
        {"Red Flag Warning", GardenAlertKind::fire, "No outdoor burning of brush — fire risk is high."},
        {"Wind Advisory", GardenAlertKind::wind,
         "Stake tall plants. Secure hoop houses, row covers, empty pots."},
        {"Winter Storm Warning", GardenAlertKind::other, ""},
        {"frost advisory", GardenAlertKind::other, ""},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(gardenAlertKindForNwsEvent(QString::fromUtf8(c.event)), c.kind) << c.event;
        EXPECT_EQ(suggestedActionFor(QString::fromUtf8(c.event)), QString::fromUtf8(c.action)) << c.event;
    }
    const NwsAlert storm{.id = QStringLiteral("x"), .event = QStringLiteral("Winter Storm Warning")};
    EXPECT_EQ(storm.toNormalized().suggestedAction, std::nullopt);
}

} // namespace
} // namespace vd
