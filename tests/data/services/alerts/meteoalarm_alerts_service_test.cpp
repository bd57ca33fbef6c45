/*
 * Follows MeteoAlarm warnings from Atom XML to normalized alerts, and checks the table of area
 * boxes that decides whether a warning concerns a point. Tests describe an entry as a struct,
 * render it to XML and parse it against a small fixed box table under a pinned clock. The fetch
 * test runs the same path over a local server with a temporary asset folder. The box table is
 * shared between service calls and kept once loaded, so tests that touch it reset it before and
 * after. The last tests check the shipped table against known country extents.
 */
#include "data/services/alerts/meteoalarm_alerts_service.h"

#include "platform/asset_folder.h"
#include "platform/clock.h"
#include "support/local_http_server.h"

#include <QDir>
#include <QFile>
#include <QTemporaryDir>
#include <cmath>
#include <gtest/gtest.h>

namespace vd {

// Exposes the title parser on its own, since its empty result is otherwise hidden behind the
// generic event name that a parsed feed shows.
struct MeteoAlarmAlertsServiceTestAccess {
    static std::optional<QString> eventFromTitle(const std::optional<QString>& title) {
        return MeteoAlarmAlertsService::_eventFromTitle(title);
    }
};

namespace {

using test::LocalHttpServer;

// Falls after the default entry's effective time (08:00 UTC the same day) and before its expiry
// (04:00 UTC the next day).
const QDateTime kMeteoalarmNow(QDate(2026, 5, 1), QTime(12, 0), Qt::UTC);

// Describes one feed entry. The defaults form a warning that is kept for Berlin, so a test sets
// just the field it is about. An empty optional leaves the element out of the XML, which is not
// the same as an empty element.
struct Entry {
    QString id = QStringLiteral("urn:oid:1");
    QString title = QStringLiteral("Yellow Wind Warning for Berlin");
    std::optional<QString> event = QStringLiteral("Wind warning");
    std::optional<QString> type = QStringLiteral("1; wind");
    std::optional<QString> level = QStringLiteral("2; yellow; Moderate");
    // Left out by default, so the severity has to come from the awareness level.
    std::optional<QString> severity{};
    QStringList areas = {QStringLiteral("DE411")};
    QString expires = QStringLiteral("2026-05-02T06:00:00+02:00");
    std::optional<QString> effective = QStringLiteral("2026-05-01T10:00:00+02:00");
    std::optional<QString> onset{};
};

// All three values go into one arg call, which fills the places in a single pass. With chained
// calls, a percent sign followed by a digit inside a value could be taken for a place marker.
QString pair(const char* element, const QString& name, const QString& value) {
    return QStringLiteral("<cap:%1><valueName>%2</valueName><value>%3</value></cap:%1>")
        .arg(QLatin1String(element), name, value);
}

// Renders an entry as text. Values are inserted unescaped, so test strings must already be valid
// XML content.
QString entryXml(const Entry& e) {
    QString xml = QStringLiteral("<entry><id>%1</id><title>%2</title>").arg(e.id, e.title);
    if (e.event)
        xml += QStringLiteral("<cap:event>%1</cap:event>").arg(*e.event);
    if (e.type)
        xml += pair("parameter", QStringLiteral("awareness_type"), *e.type);
    if (e.level)
        xml += pair("parameter", QStringLiteral("awareness_level"), *e.level);
    if (e.severity)
        xml += QStringLiteral("<cap:severity>%1</cap:severity>").arg(*e.severity);
    // Each area becomes a geocode element of its own with the same name, which the parser sees as
    // one joined list.
    for (const QString& area : e.areas)
        xml += pair("geocode", QStringLiteral("EMMA_ID"), area);
    xml += QStringLiteral("<cap:expires>%1</cap:expires>").arg(e.expires);
    if (e.effective)
        xml += QStringLiteral("<cap:effective>%1</cap:effective>").arg(*e.effective);
    if (e.onset)
        xml += QStringLiteral("<cap:onset>%1</cap:onset>").arg(*e.onset);
    // These parts are fixed for all entries. There is a summary but no description, so the alert
    // text has to fall back to the summary.
    xml += QStringLiteral("<cap:areaDesc>Berlin</cap:areaDesc><cap:urgency>Future</cap:urgency>"
                          "<summary>Gusts to 70 km/h</summary></entry>");
    return xml;
}

// Wraps the entries in a feed with its own title. An empty list still gives a well-formed feed,
// which stands for a country without warnings.
QString feed(const std::vector<Entry>& entries) {
    QString xml =
        QStringLiteral("<?xml version=\"1.0\"?><feed xmlns=\"http://www.w3.org/2005/Atom\" "
                       "xmlns:cap=\"urn:oasis:names:tc:emergency:cap:1.2\"><title>MeteoAlarm</title>");
    for (const Entry& e : entries)
        xml += entryXml(e);
    return xml + QStringLiteral("</feed>");
}

// Berlin, inside DE411's box; Munich lies in Germany but outside it.
constexpr double kBerlinLat = 52.52, kBerlinLon = 13.40;
// A box lists south, west, north, east. The table mixes an area, a country and an incomplete box,
// so the tests can reach the area's own box, the country fallback and the case where no usable box
// exists.
const MeteoAlarmAreaBoxes kBoxes(QHash<QString, std::vector<double>>{
    {QStringLiteral("DE411"), {52.3, 13.0, 52.7, 13.8}},
    {QStringLiteral("DE"), {46.8, 5.4, 55.5, 15.5}},
    {QStringLiteral("AT007"), {47.0, 9.5, 47.6}}, // not four numbers: passes
});

// Parses against kBoxes and not the shared table, so these tests need no asset file.
std::vector<NormalizedAlert> parseMeteoalarm(const std::vector<Entry>& entries, double lat = kBerlinLat,
                                             double lon = kBerlinLon) {
    auto alerts = MeteoAlarmAlertsService::parseFeed(feed(entries), kBoxes, lat, lon);
    // A failed parse is recorded as a test failure and then returned as an empty list, so the
    // caller never reads an empty optional.
    EXPECT_TRUE(alerts);
    return alerts.value_or(std::vector<NormalizedAlert>{});
}

class MeteoAlarm : public ::testing::Test {
protected:
    // Expiry checks and the fallback effective time read this pinned time.
    ScopedClock clock{kMeteoalarmNow};
};

TEST_F(MeteoAlarm, ReadsAnEntryIntoTheOneAlertShape) {
    const auto alerts = parseMeteoalarm({Entry{}});
    ASSERT_EQ(alerts.size(), 1u);
    const NormalizedAlert& a = alerts[0];
    // The id is made of area code and alert kind, not of the entry's own id, so "urn:oid:1" does
    // not show up in it.
    EXPECT_EQ(a.id, QStringLiteral("meteoalarm:DE411:wind"));
    EXPECT_EQ(a.event, QStringLiteral("Wind warning"));
    EXPECT_EQ(a.kind, GardenAlertKind::wind);
    EXPECT_EQ(a.severity, QStringLiteral("Moderate"));
    EXPECT_EQ(a.urgency, QStringLiteral("Future"));
    EXPECT_EQ(a.headline, QStringLiteral("Yellow Wind Warning for Berlin"));
    EXPECT_EQ(a.description, QStringLiteral("Gusts to 70 km/h")) << "the summary stands in for a description";
    EXPECT_EQ(a.areaDescription, QStringLiteral("Berlin"));
    // The entry gives 06:00 at +02:00, which is 04:00 UTC.
    EXPECT_EQ(a.expires, QDateTime(QDate(2026, 5, 2), QTime(4, 0), Qt::UTC));
    EXPECT_EQ(a.effective, QDateTime(QDate(2026, 5, 1), QTime(8, 0), Qt::UTC));
    EXPECT_EQ(a.suggestedAction,
              QStringLiteral("Stake tall plants. Secure hoop houses, row covers, empty pots."));
}

TEST_F(MeteoAlarm, SeverityComesFromCapElseTheAwarenessLevel) {
    struct Case {
        std::optional<QString> capSeverity;
        std::optional<QString> level;
        const char* expected;
    };
    // A CAP severity wins over the level. Otherwise a digit or a colour word decides: "4" and
    // "red" both mean Extreme. The colour must be lower case: "Red" is not recognised and falls to
    // Minor, the result for a level that is present but not higher. Without any level the result
    // is Unknown.
    const Case cases[] = {
        {QStringLiteral("Severe"), QStringLiteral("2; yellow; Moderate"), "Severe"},
        {std::nullopt, QStringLiteral("2; yellow; Moderate"), "Moderate"},
        {std::nullopt, QStringLiteral("3; orange"), "Severe"},
        {std::nullopt, QStringLiteral("red"), "Extreme"},
        {std::nullopt, QStringLiteral("Red"), "Minor"},
        {std::nullopt, QStringLiteral("4"), "Extreme"},
        {std::nullopt, QStringLiteral("1; green"), "Minor"},
        {std::nullopt, std::nullopt, "Unknown"},
    };
    for (const Case& c : cases) {
        Entry e;
        e.severity = c.capSeverity;
        e.level = c.level;
        const auto alerts = parseMeteoalarm({e});
        // Stops the test here if the entry was dropped, since the next line indexes the list.
        ASSERT_EQ(alerts.size(), 1u);
        EXPECT_EQ(alerts[0].severity, QLatin1String(c.expected)) << c.level.value_or("(none)").toStdString();
    }
}

TEST_F(MeteoAlarm, KindLadderByAwarenessTypeThenWords) {
    struct Case {
        std::optional<QString> type;
        QString event;
        GardenAlertKind kind;
    };
    // The number before the semicolon decides, with spaces around it ignored and the text after it
    // optional. The event "x" matches no word, so those rows rest on the number alone. Number 13
    // is not in the ladder, so the words decide, and in "Thunder and gale" thunder is tested
    // before wind.
    const Case cases[] = {
        {QStringLiteral("6; low-temperature"), QStringLiteral("x"), GardenAlertKind::freeze},
        {QStringLiteral("10; rain"), QStringLiteral("x"), GardenAlertKind::rain},
        {QStringLiteral("4; fog"), QStringLiteral("x"), GardenAlertKind::other},
        {QStringLiteral("3"), QStringLiteral("x"), GardenAlertKind::thunderstorm},
        {QStringLiteral(" 5 ; high-temperature"), QStringLiteral("x"), GardenAlertKind::heat},
        {QStringLiteral("8; forest-fire"), QStringLiteral("x"), GardenAlertKind::fire},
        {QStringLiteral("2; snow-ice"), QStringLiteral("x"), GardenAlertKind::snowIce},
        {QStringLiteral("13; whatever"), QStringLiteral("Thunder and gale"), GardenAlertKind::thunderstorm},
        {std::nullopt, QStringLiteral("Frost Warning"), GardenAlertKind::freeze},
        {std::nullopt, QStringLiteral("Tornado"), GardenAlertKind::tornado},
        {std::nullopt, QStringLiteral("Wildfire danger"), GardenAlertKind::fire},
        {std::nullopt, QStringLiteral("Black ice"), GardenAlertKind::snowIce},
        {std::nullopt, QStringLiteral("Gale"), GardenAlertKind::wind},
        {std::nullopt, QStringLiteral("Heavy rain"), GardenAlertKind::rain},
        {std::nullopt, QStringLiteral("Coastal event"), GardenAlertKind::other},
    };
    for (const Case& c : cases)
        EXPECT_EQ(gardenAlertKindForMeteoAlarm(c.type, c.event), c.kind) << c.event.toStdString();

    // Without a type and a CAP event, the title names the event.
    Entry e;
    // With both cleared, the event name and the kind have to come from the title.
    e.type = std::nullopt;
    e.event = std::nullopt;
    e.title = QStringLiteral("Yellow Frost Warning for Berlin");
    auto alerts = parseMeteoalarm({e});
    ASSERT_EQ(alerts.size(), 1u);
    EXPECT_EQ(alerts[0].event, QStringLiteral("Frost Warning"));
    EXPECT_EQ(alerts[0].kind, GardenAlertKind::freeze);
    // The kind part of the id follows the kind read from the title, here freeze.
    EXPECT_EQ(alerts[0].id, QStringLiteral("meteoalarm:DE411:freeze"));

    // Dropped kinds leave the feed.
    e.type = QStringLiteral("10; rain");
    // The title still says frost, but the awareness type outranks the words, so the entry becomes
    // rain and is dropped.
    EXPECT_TRUE(parseMeteoalarm({e}).empty());
    e.type = QStringLiteral("4; fog");
    EXPECT_TRUE(parseMeteoalarm({e}).empty());
}

TEST_F(MeteoAlarm, EventFromTitle) {
    // The colour is matched in any case, extra spaces after it are skipped, and the event ends
    // before " for ".
    EXPECT_EQ(
        MeteoAlarmAlertsServiceTestAccess::eventFromTitle(QStringLiteral("orange  Thunderstorm Watch for X")),
        QStringLiteral("Thunderstorm Watch"));
    // Without a leading colour and an area part, the title does not fit the pattern and gives no
    // event.
    EXPECT_EQ(MeteoAlarmAlertsServiceTestAccess::eventFromTitle(QStringLiteral("Wind Warning")),
              std::nullopt);
    EXPECT_EQ(MeteoAlarmAlertsServiceTestAccess::eventFromTitle(std::nullopt), std::nullopt);
    Entry e;
    e.event = std::nullopt;
    e.title = QStringLiteral("Storm");
    // The generic name is used when neither the CAP event nor the title gives one. The entry is
    // still kept because its awareness type says wind.
    EXPECT_EQ(parseMeteoalarm({e}).at(0).event, QStringLiteral("Weather warning"));
}

TEST_F(MeteoAlarm, AreaBoxesOwnThenCountryAndSeveralCodes) {
    struct Case {
        const char* name;
        QStringList areas;
        double lat, lon;
        bool kept;
        const char* id;
    };
    // An area's own box is tried first, then the box of its two-letter country. An area with no
    // usable box passes, because a warning is dropped only when a box shows that the point is
    // outside. With several codes, one that passes is enough: for Munich, DE411 misses but DE212
    // falls back to Germany's box. Without areas the id uses the entry id and carries no kind.
    const Case cases[] = {
        {"own box holds the point", {"DE411"}, kBerlinLat, kBerlinLon, true, "meteoalarm:DE411:wind"},
        {"own box misses the point", {"DE411"}, 48.14, 11.58, false, nullptr},
        {"country box for an area without one", {"DE212"}, 48.14, 11.58, true, "meteoalarm:DE212:wind"},
        {"country box misses", {"DE212"}, 40.4, -3.7, false, nullptr},
        {"no box at all passes", {"XX001"}, 40.4, -3.7, true, "meteoalarm:XX001:wind"},
        {"three numbers pass", {"AT007"}, 0, 0, true, "meteoalarm:AT007:wind"},
        {"several codes: one holding the point",
         {"DE411", "DE212"},
         48.14,
         11.58,
         true,
         "meteoalarm:DE411,DE212:wind"},
        {"several codes: none holding it", {"DE411", "DE300"}, 40.4, -3.7, false, nullptr},
        {"several codes: one without a box",
         {"DE411", "XX001"},
         40.4,
         -3.7,
         true,
         "meteoalarm:DE411,XX001:wind"},
        {"no area: keyed by the entry id", {}, 0, 0, true, "meteoalarm:urn:oid:1"},
    };
    for (const Case& c : cases) {
        Entry e;
        e.areas = c.areas;
        const auto alerts = parseMeteoalarm({e}, c.lat, c.lon);
        ASSERT_EQ(alerts.size(), c.kept ? 1u : 0u) << c.name;
        // Rows for dropped entries have a null id, so it may be read only when an alert is
        // expected.
        if (c.kept) {
            EXPECT_EQ(alerts[0].id, QLatin1String(c.id)) << c.name;
        }
    }
    EXPECT_TRUE(MeteoAlarmAreaBoxes::inBox({1, 1, 2, 2}, 1, 2)) << "bounds included";
    // Comparisons with NaN are false, so an invalid latitude lies in no box.
    EXPECT_FALSE(MeteoAlarmAreaBoxes::inBox({1, 1, 2, 2}, std::nan(""), 1.5));
}

TEST_F(MeteoAlarm, DropsEntriesWithoutIdOrFutureExpiryAndRepeatsIdsPerAreaAndKind) {
    Entry expired;
    // One second before the pinned noon, which is enough to count as expired.
    expired.expires = QStringLiteral("2026-05-01T11:59:59Z");
    Entry noExpiry;
    noExpiry.expires = QStringLiteral("later");
    Entry noId;
    // Blank text counts as absent, so this entry has no id and is dropped, although the alert id
    // would be built from its area.
    noId.id = QStringLiteral("  ");
    Entry second;
    second.id = QStringLiteral("urn:oid:2");
    // The event text differs, but the awareness type is still wind and the area still DE411. Both
    // remaining entries therefore get the same alert id, and the parser keeps both.
    second.event = QStringLiteral("Gale warning");
    second.effective = std::nullopt;
    second.onset = QStringLiteral("2026-05-01T13:00:00Z");
    const auto alerts = parseMeteoalarm({expired, noExpiry, noId, Entry{}, second});
    ASSERT_EQ(alerts.size(), 2u);
    EXPECT_EQ(alerts[0].id, alerts[1].id) << "one area and kind, one id";
    EXPECT_EQ(alerts[1].effective, QDateTime(QDate(2026, 5, 1), QTime(13, 0), Qt::UTC))
        << "the onset stands in";

    // With neither an effective time nor an onset, the pinned current time is used.
    second.onset = std::nullopt;
    EXPECT_EQ(parseMeteoalarm({second}).at(0).effective, kMeteoalarmNow) << "neither: now";
}

TEST_F(MeteoAlarm, SlugsByCountryCode) {
    // Codes match in any case, and both UK and GB lead to the same feed. A country without a feed,
    // or no code at all, gives an empty optional.
    EXPECT_EQ(meteoAlarmCountrySlug(QStringLiteral("de")), QStringLiteral("germany"));
    EXPECT_EQ(meteoAlarmCountrySlug(QStringLiteral("UK")), QStringLiteral("united-kingdom"));
    EXPECT_EQ(meteoAlarmCountrySlug(QStringLiteral("GB")), QStringLiteral("united-kingdom"));
    EXPECT_EQ(meteoAlarmCountrySlug(QStringLiteral("mk")), QStringLiteral("north-macedonia"));
    EXPECT_EQ(meteoAlarmCountrySlug(QStringLiteral("TR")), std::nullopt);
    EXPECT_EQ(meteoAlarmCountrySlug(std::nullopt), std::nullopt);
}

TEST_F(MeteoAlarm, FetchesTheCountryFeedAndReportsFailures) {
    LocalHttpServer server;
    const auto scope = server.serve(QString::fromLatin1(MeteoAlarmAlertsService::kService));
    QTemporaryDir assets;
    // The folder exists but holds no table file yet, so the first fetch runs without boxes.
    ASSERT_TRUE(QDir(assets.path()).mkpath(QStringLiteral("seed")));
    ScopedAssetRoot root(assets.path());
    // Another test may have left a loaded table behind, which would hide the missing file.
    MeteoAlarmAreaBoxes::resetShared();
    const QString path = QStringLiteral("/feeds/meteoalarm-legacy-atom-germany");
    const double munichLat = 48.14, munichLon = 11.58;

    // No table yet: every entry passes its area test, and the load is tried again next time.
    server.on(path, {.body = feed({Entry{}}).toUtf8(), .contentType = "application/atom+xml"});
    // The entry is for DE411 and the point is Munich, so whether the alert survives shows whether
    // the box table was in use.
    auto alerts =
        MeteoAlarmAlertsService().activeAlertsForCountry(QStringLiteral("germany"), munichLat, munichLon);
    ASSERT_TRUE(alerts);
    EXPECT_EQ(alerts->size(), 1u);
    EXPECT_EQ(server.lastRequest()->header("accept"), "application/atom+xml, application/xml");

    QFile table(assets.filePath(QStringLiteral("seed/meteoalarm_emma_bboxes.json")));
    ASSERT_TRUE(table.open(QIODevice::WriteOnly));
    table.write(R"({"DE411": [52.3, 13.0, 52.7, 13.8]})");
    // Closed before the next fetch, so that the written bytes are in the file when the service
    // opens it.
    table.close();
    alerts =
        MeteoAlarmAlertsService().activeAlertsForCountry(QStringLiteral("germany"), munichLat, munichLon);
    ASSERT_TRUE(alerts);
    EXPECT_TRUE(alerts->empty()) << "the table loaded on the second fetch: Munich lies outside DE411";

    // Loaded once, it is kept: a later change of the file is not read.
    ASSERT_TRUE(table.remove());
    // The file is gone now. Had the service tried to read it again, the entry would pass as in the
    // first fetch.
    alerts =
        MeteoAlarmAlertsService().activeAlertsForCountry(QStringLiteral("germany"), munichLat, munichLon);
    ASSERT_TRUE(alerts);
    EXPECT_TRUE(alerts->empty());
    // Drops the table read from the temporary folder, so that later tests do not see its single
    // box.
    MeteoAlarmAreaBoxes::resetShared();

    // A server error, an empty body and unclosed XML each fail the fetch as a whole; they must not
    // look like a country without warnings.
    for (const auto& route :
         {LocalHttpServer::Route{.status = 500, .body = "oops"}, LocalHttpServer::Route{.body = ""},
          LocalHttpServer::Route{.body = "<feed><entry>"}}) {
        server.on(path, route);
        EXPECT_EQ(
            MeteoAlarmAlertsService().activeAlertsForCountry(QStringLiteral("germany"), munichLat, munichLon),
            std::nullopt);
    }
    server.on(path, {.body = feed({}).toUtf8()});
    alerts =
        MeteoAlarmAlertsService().activeAlertsForCountry(QStringLiteral("germany"), munichLat, munichLon);
    ASSERT_TRUE(alerts) << "a feed without warnings is a success";
    EXPECT_TRUE(alerts->empty());
}

TEST(MeteoAlarmAreaTable, BrokenTablesAreRefused) {
    // Refused are a root that is not an object, a box with a non-number in it, a box that is not
    // an array, and broken JSON.
    for (const char* json : {"[]", R"({"DE": [1, "2", 3, 4]})", R"({"DE": 5})", "{"})
        EXPECT_ANY_THROW(MeteoAlarmAreaBoxes::fromJson(json)) << json;
    // A box of the wrong length is accepted on loading. It is the later area test that lets such a
    // box pass any point.
    EXPECT_EQ(MeteoAlarmAreaBoxes::fromJson(R"({"DE": [1, 2, 3]})").size(), 1);
}

// The shipped table: one box per feed country, each holding the country's whole territory (its
// known extreme points) and not reaching more than a degree past it.
TEST(MeteoAlarmAreaTable, ShippedBoxesCoverEachFeedCountry) {
    // Extreme points of a country in degrees, in the same order as the numbers of a box: south,
    // west, north, east.
    struct Extent {
        const char* code;
        double south, west, north, east;
    };
    const Extent extents[] = {
        {"AT", 46.37, 9.53, 49.02, 17.16},  {"BE", 49.50, 2.54, 51.51, 6.41},
        {"BG", 41.24, 22.36, 44.22, 28.61}, {"CH", 45.82, 5.96, 47.81, 10.49},
        {"CY", 34.56, 32.27, 35.70, 34.60}, {"CZ", 48.55, 12.09, 51.06, 18.86},
        {"DE", 47.27, 5.87, 55.06, 15.04},  {"DK", 54.56, -7.69, 62.40, 15.20},
        {"EE", 57.51, 21.76, 59.82, 28.21}, {"ES", 27.64, -18.16, 43.79, 4.33},
        {"FI", 59.45, 19.08, 70.09, 31.59}, {"FR", 41.33, -5.14, 51.09, 9.56},
        {"GR", 34.80, 19.37, 41.75, 29.65}, {"HR", 42.39, 13.49, 46.56, 19.45},
        {"HU", 45.74, 16.11, 48.59, 22.90}, {"IE", 51.42, -10.68, 55.39, -5.99},
        {"IL", 29.49, 34.27, 33.33, 35.90}, {"IS", 63.30, -24.55, 67.14, -13.50},
        {"IT", 35.49, 6.63, 47.09, 18.52},  {"LT", 53.90, 20.94, 56.45, 26.84},
        {"LU", 49.45, 5.73, 50.18, 6.53},   {"LV", 55.67, 20.97, 58.08, 28.24},
        {"MD", 45.47, 26.62, 48.49, 30.16}, {"ME", 41.85, 18.43, 43.56, 20.36},
        {"MK", 40.85, 20.45, 42.37, 23.03}, {"MT", 35.79, 14.18, 36.08, 14.58},
        {"NL", 50.75, 3.36, 53.56, 7.23},   {"NO", 57.96, -9.08, 71.19, 31.17},
        {"PL", 49.00, 14.12, 54.84, 24.15}, {"PT", 30.03, -31.27, 42.15, -6.19},
        {"RO", 43.62, 20.26, 48.27, 29.76}, {"RS", 41.86, 18.82, 46.19, 23.01},
        {"SE", 55.34, 10.96, 69.06, 24.17}, {"SI", 45.42, 13.38, 46.88, 16.61},
        {"SK", 47.73, 16.83, 49.61, 22.57}, {"UK", 49.86, -8.65, 60.86, 1.76},
    };
    // Read from the source folder, so this part checks the file in the tree without going through
    // the shared table.
    QFile file(AssetFolder::sourceFolder() + QStringLiteral("/seed/meteoalarm_emma_bboxes.json"));
    ASSERT_TRUE(file.open(QIODevice::ReadOnly));
    const MeteoAlarmAreaBoxes table = MeteoAlarmAreaBoxes::fromJson(file.readAll());
    // Equals the number of extents above. As each of those codes must find a box below, there is
    // no room for a country that is not checked.
    EXPECT_EQ(table.size(), 36);
    for (const Extent& c : extents) {
        // The suffix turns the country code into an area code, such as "AT001", so the lookup goes
        // the way it does for a feed entry.
        const std::vector<double>* box = table.boxFor(QString::fromLatin1(c.code) + QStringLiteral("001"));
        ASSERT_TRUE(box) << c.code;
        ASSERT_EQ(box->size(), 4u) << c.code;
        // Each difference is written so that a positive number means the box reaches past the
        // territory on that side. For Germany, whose south is 47.27, the box must start below
        // 47.27 but not below 46.27.
        const double margins[] = {c.south - (*box)[0], c.west - (*box)[1], (*box)[2] - c.north,
                                  (*box)[3] - c.east};
        for (double margin : margins) {
            EXPECT_GT(margin, 0.0) << c.code << " must hold its whole territory";
            EXPECT_LE(margin, 1.0) << c.code << " reaches too far";
        }
        // The table uses UK, while the feed is looked up here under the country's ISO code GB.
        const QString slugCode = QString::fromLatin1(c.code) == QLatin1String("UK")
                                     ? QStringLiteral("GB")
                                     : QString::fromLatin1(c.code);
        EXPECT_TRUE(meteoAlarmCountrySlug(slugCode)) << c.code << " has a feed";
    }

    // The installed copy is the one the service reads.
    ScopedAssetRoot root(AssetFolder::sourceFolder());
    // Forces the next call to load from the asset root just set, not from a table kept earlier.
    MeteoAlarmAreaBoxes::resetShared();
    EXPECT_EQ(MeteoAlarmAreaBoxes::shared()->size(), 36);
    // Leaves no loaded table behind once the scoped asset root ends.
    MeteoAlarmAreaBoxes::resetShared();
}

} // namespace
} // namespace vd
