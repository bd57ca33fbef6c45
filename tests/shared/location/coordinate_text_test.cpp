/*
 * Checks by table how typed coordinates are read: parseCoordinateText gives a point or nothing,
 * and readCoordinateText also says why there is none. Text that looks like an address gives no
 * point, no range message and no hint. The second test runs its table under two default locales,
 * since the result must not depend on them.
 */
#include "shared/location/coordinate_text.h"

#include <QLocale>
#include <gtest/gtest.h>

namespace vd {
namespace {

TEST(CoordinateTextTest, ReadsTypedCoordinates) {
    struct Case {
        const char* text;
        std::optional<GeoPoint> expected;
    };
    // Letters set the sign: 33.9 S becomes -33.9. Latitude ends at 90 and longitude at 180, so 91
    // and 181 give nothing, and neither do two values that are both marked N.
    const Case cases[] = {
        {"51.5, -0.12", GeoPoint{51.5, -0.12}},
        {"  51.5 -0.12 ", GeoPoint{51.5, -0.12}},
        {"-33.86;151.21", GeoPoint{-33.86, 151.21}},
        {"51.5° N, 0.12° W", GeoPoint{51.5, -0.12}},
        {"33.9 S 18.4 E", GeoPoint{-33.9, 18.4}},
        {"91, 10", std::nullopt},
        {"45, 181", std::nullopt},
        {"51.5 N, 0.12 N", std::nullopt},
        {"10 Downing Street", std::nullopt},
        {"51.5", std::nullopt},
        {"", std::nullopt},
    };
    for (const Case& c : cases)
        EXPECT_EQ(parseCoordinateText(QString::fromUtf8(c.text)), c.expected) << c.text;
    EXPECT_EQ(formatCoordinates(51.5, -0.12), QStringLiteral("51.50000, -0.12000"));
}

// Typed coordinates read the same whatever the user's locale: decimal points, and decimal commas
// when a semicolon or blank parts the values; values out of range say which one is wrong.
TEST(CoordinateTextTest, DecimalCommasAndValuesOutOfRangeInEveryLocale) {
    struct Case {
        const char* text;
        std::optional<GeoPoint> point;
        // Empty when no value is reported as out of range.
        const char* outOfRange;
        bool formatHint = false; // numbers only, but not as coordinates: how to write them
    };
    // In "33,749 -84,388" the blank parts the values and the commas are decimal marks, giving
    // 33.749 and -84.388; in "33, -84" the comma parts them. "33,749, -84,388" would need the
    // comma for both, so it gets only the hint. With "95, 500" both values are out of range, but
    // only the latitude is named.
    const Case cases[] = {
        {"33.749, -84.388", GeoPoint{33.749, -84.388}, ""},
        {"33,749; -84,388", GeoPoint{33.749, -84.388}, ""},
        {"33,749 -84,388", GeoPoint{33.749, -84.388}, ""},
        {"33,749;-84,388", GeoPoint{33.749, -84.388}, ""},
        {"48,1° N; 11,6° E", GeoPoint{48.1, 11.6}, ""},
        {"33, -84", GeoPoint{33, -84}, ""},
        {"95, 500", std::nullopt, "The latitude must lie between −90 and 90."},
        {"-90,5; 10", std::nullopt, "The latitude must lie between −90 and 90."},
        {"45, 181", std::nullopt, "The longitude must lie between −180 and 180."},
        {"33,749, -84,388", std::nullopt, "", true},
        {"33.7.49 -84", std::nullopt, "", true},
        {"48,1° N, 11,6° E", std::nullopt, "", true},
        {"Hauptstraße 5, Berlin", std::nullopt, ""},
        {"90210", std::nullopt, ""},
        {"10 Downing Street", std::nullopt, ""},
    };
    // A default-constructed QLocale takes on the current default. It is put back after the loop so
    // that later tests do not run under en_US.
    const QLocale saved;
    for (const char* locale : {"de_DE", "en_US"}) {
        QLocale::setDefault(QLocale(QString::fromLatin1(locale)));
        for (const Case& c : cases) {
            const auto reading = readCoordinateText(QString::fromUtf8(c.text));
            EXPECT_EQ(reading.point, c.point) << locale << " " << c.text;
            EXPECT_EQ(reading.outOfRange, QString::fromUtf8(c.outOfRange)) << locale << " " << c.text;
            // Compares only the opening words of the hint; an empty text does not start with them,
            // so rows without a hint give false.
            EXPECT_EQ(reading.unreadable.startsWith(QStringLiteral("Write coordinates as")), c.formatHint)
                << locale << " " << c.text;
        }
    }
    QLocale::setDefault(saved);
}

} // namespace
} // namespace vd
