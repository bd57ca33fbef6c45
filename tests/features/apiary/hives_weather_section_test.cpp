#include "features/apiary/hives_weather_section.h"

#include <QCoreApplication>
#include <QLabel>
#include <gtest/gtest.h>

namespace vd {
namespace {

TEST(HivesWeatherSection, RainAgainstItsNormalInTheProfilesUnits) {
    struct Case {
        MoistureReadout moisture;
        bool metric;
        const char* text;
    } cases[] = {
        {{DroughtLevel::none, 0.43, 0.72}, false, "0.43 in of rain in two weeks, well below normal"},
        {{DroughtLevel::none, 1.0, 0.7}, false, "1.0 in of rain in two weeks, well above normal"},
        {{DroughtLevel::none, 0.7, 0.7}, false, "0.70 in of rain in two weeks, about normal"},
        {{DroughtLevel::d1, 0.5, 0.0}, false, "D1 drought  ·  0.50 in of rain in the last two weeks"},
        {{DroughtLevel::none, 0.43, 0.72}, true, "10.9 mm of rain in two weeks, well below normal"},
        {{DroughtLevel::d2, std::nullopt, std::nullopt}, true, "D2 drought"},
        {{DroughtLevel::none, std::nullopt, std::nullopt}, false, ""},
    };
    for (const Case& c : cases)
        EXPECT_EQ(HivesWeatherSection::moistureText(c.moisture, c.metric), QString::fromUtf8(c.text))
            << c.text;
}

TEST(HivesWeatherSection, FiguresAndWhatShowsWithoutReadouts) {
    EXPECT_EQ(HivesWeatherSection::figureText(9, std::nullopt), QStringLiteral("9"));
    EXPECT_EQ(HivesWeatherSection::figureText(9, 14), QStringLiteral("9 / ~14"));
    EXPECT_EQ(HivesWeatherSection::figureText(std::nullopt, 14), QStringLiteral("\u2014"));

    HivesWeatherSection section;
    EXPECT_TRUE(section.isHidden());
    section.setNotes(SeasonalNotes{true, true});
    section.setSurface(HiveWeatherSurface{true, {}, {}}, false);
    EXPECT_NE(section.findChild<QLabel*>(QStringLiteral("weatherAway")), nullptr);
    EXPECT_EQ(section.findChild<QWidget*>(QStringLiteral("hotDryNote")), nullptr);
    section.setSurface(HiveWeatherSurface{false, {}, MoistureReadout{DroughtLevel::none, 1.0, 0.7}}, true);
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    EXPECT_EQ(section.findChild<QWidget*>(QStringLiteral("foragingRow")), nullptr);
    EXPECT_NE(section.findChild<QWidget*>(QStringLiteral("moistureLine")), nullptr);
    EXPECT_NE(section.findChild<QWidget*>(QStringLiteral("hotDryNote")), nullptr);
    EXPECT_NE(section.findChild<QWidget*>(QStringLiteral("warmPastFrostNote")), nullptr);
}

} // namespace
} // namespace vd
