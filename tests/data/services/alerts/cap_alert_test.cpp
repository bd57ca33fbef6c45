/*
 * Runs the CAP helpers on small inline inputs. An Atom entry is parsed into a document, looked up
 * under the root, and handed to the readers for geocodes, parameters and texts. The remaining
 * tests call free functions on plain values: the two word normalisers, the time parser and the
 * point-in-ring test. In these tests bad input gives an empty optional, "Unknown" or false, not an
 * exception, and callers can rely on that.
 */
#include "data/services/alerts/cap_alert.h"

#include <cmath>
#include <gtest/gtest.h>
#include <limits>

namespace vd {
namespace {

// One entry holds the awkward cases together: a repeated geocode name, a value with spaces around
// it, an empty value, a repeated parameter name, a blank title, and markup nested inside a text.
const char* kEntry =
    R"(<feed xmlns="http://www.w3.org/2005/Atom" xmlns:cap="urn:oasis:names:tc:emergency:cap:1.2">
<entry>
  <id>urn:1</id>
  <title>   </title>
  <cap:geocode><valueName>EMMA_ID</valueName><value>AT001</value></cap:geocode>
  <cap:geocode><valueName>EMMA_ID</valueName><value> AT002 </value></cap:geocode>
  <cap:geocode><valueName>NUTS3</valueName><value></value></cap:geocode>
  <cap:parameter><valueName>awareness_level</valueName><value>2; yellow; Moderate</value></cap:parameter>
  <cap:parameter><valueName>awareness_level</valueName><value>4; red; Extreme</value></cap:parameter>
  <cap:description>Frost <b>tonight</b> and tomorrow</cap:description>
</entry></feed>)";

TEST(CapAlert, ReadsPairsAndTextsByLocalName) {
    const auto doc = CapDocument::parse(QString::fromLatin1(kEntry));
    ASSERT_TRUE(doc);
    const auto entry = capChild(doc->root(), QLatin1String("entry"));
    ASSERT_TRUE(entry);
    // Values of a repeated geocode are trimmed and joined with a comma, so "AT001" and " AT002 "
    // give "AT001,AT002". The empty NUTS3 value leaves no key at all.
    EXPECT_EQ(capGeocodes(*entry), (QMap<QString, QString>{{"EMMA_ID", "AT001,AT002"}}));
    // Parameters are not joined as geocodes are: the first value stays, and the later red level is
    // ignored.
    EXPECT_EQ(capParameters(*entry), (QMap<QString, QString>{{"awareness_level", "2; yellow; Moderate"}}));
    EXPECT_EQ(capText(*entry, QLatin1String("id")), QStringLiteral("urn:1"));
    EXPECT_EQ(capText(*entry, QLatin1String("title")), std::nullopt) << "blank text is absent";
    EXPECT_EQ(capText(*entry, QLatin1String("missing")), std::nullopt);
    EXPECT_EQ(capText(*entry, QLatin1String("description")), QStringLiteral("Frost tonight and tomorrow"));
}

TEST(CapAlert, BrokenXmlGivesNoDocument) {
    QString error;
    EXPECT_FALSE(CapDocument::parse(QStringLiteral("<feed><entry></feed>"), &error));
    EXPECT_FALSE(error.isEmpty());
    // The error pointer may be left out, and a null string counts as unparsable.
    EXPECT_FALSE(CapDocument::parse(QString()));
}

TEST(CapAlert, NormalisesSeverityAndUrgencyWords) {
    struct Case {
        std::optional<QString> text;
        const char* severity;
        const char* urgency;
    };
    // Each text goes through both normalisers, so a severity word must give "Unknown" as urgency
    // and the reverse. Case and outer spaces do not matter, but a near synonym such as "high" is
    // not mapped.
    const Case cases[] = {
        {QStringLiteral("  Moderate "), "Moderate", "Unknown"},
        {QStringLiteral("EXTREME"), "Extreme", "Unknown"},
        {QStringLiteral("severe"), "Severe", "Unknown"},
        {QStringLiteral("Minor"), "Minor", "Unknown"},
        {QStringLiteral("high"), "Unknown", "Unknown"},
        {std::nullopt, "Unknown", "Unknown"},
        {QStringLiteral(" immediate"), "Unknown", "Immediate"},
        {QStringLiteral("Expected"), "Unknown", "Expected"},
        {QStringLiteral("FUTURE"), "Unknown", "Future"},
        {QStringLiteral("past"), "Unknown", "Past"},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(normalizeCapSeverity(c.text), QLatin1String(c.severity))
            << c.text.value_or("(absent)").toStdString();
        EXPECT_EQ(normalizeCapUrgency(c.text), QLatin1String(c.urgency))
            << c.text.value_or("(absent)").toStdString();
    }
}

TEST(CapAlert, ParsesIsoTimesOrNothing) {
    // The offset is applied, not dropped: 06:00 at +02:00 is 04:00 UTC.
    EXPECT_EQ(parseCapTime(QStringLiteral("2024-05-01T06:00:00+02:00")),
              QDateTime(QDate(2024, 5, 1), QTime(4, 0), Qt::UTC));
    EXPECT_EQ(parseCapTime(QStringLiteral("2024-05-01T04:00:00.250Z")),
              QDateTime(QDate(2024, 5, 1), QTime(4, 0, 0, 250), Qt::UTC));
    // A date without a time reads as midnight UTC.
    EXPECT_EQ(parseCapTime(QStringLiteral("2024-05-01")), QDateTime(QDate(2024, 5, 1), QTime(0, 0), Qt::UTC));
    EXPECT_EQ(parseCapTime(QString()), std::nullopt);
    EXPECT_EQ(parseCapTime(std::nullopt), std::nullopt);
    EXPECT_EQ(parseCapTime(QStringLiteral("tomorrow")), std::nullopt);
    EXPECT_EQ(parseCapTime(QStringLiteral("2024-13-45T00:00:00Z")), std::nullopt);
}

TEST(CapAlert, PointInPolygonFollowsTheEvenOddRule) {
    using Ring = std::vector<std::pair<double, double>>;
    // Pairs are latitude first. The centroid of this ring is therefore latitude (0 + 0 + 10) / 3
    // and longitude (0 + 10 + 5) / 3 = 5, as in the first case below.
    const Ring triangle{{0, 0}, {0, 10}, {10, 5}};
    const Ring closed{{0, 0}, {0, 10}, {10, 5}, {0, 0}};
    const double nan = std::numeric_limits<double>::quiet_NaN();
    struct Case {
        const char* name;
        Ring ring;
        double lat, lon;
        bool inside;
    };
    const Case cases[] = {
        {"centroid", triangle, 10.0 / 3, 5, true},
        {"closed ring, same answer", closed, 10.0 / 3, 5, true},
        {"outside the bounding box", triangle, 20, 20, false},
        {"two points contain nothing", {{0, 0}, {10, 10}}, 5, 5, false},
        // On a vertex's latitude only the strict comparisons decide: 0 is not north of 0, so the
        // base edge counts for neither end and the ray meets the edges to the apex once.
        {"on the base vertex latitude", triangle, 0, 5, true},
        {"on the apex latitude", triangle, 10, 5, false},
        {"NaN latitude", triangle, nan, 5, false},
    };
    for (const Case& c : cases)
        EXPECT_EQ(pointInPolygon(c.ring, c.lat, c.lon), c.inside) << c.name;
}

} // namespace
} // namespace vd
