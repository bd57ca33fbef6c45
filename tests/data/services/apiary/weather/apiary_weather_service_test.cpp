/*
 * Checks the calculations behind the weather readouts by calling static functions of
 * ApiaryWeatherService with hand-made dates, normals and daily rows. The current time goes in as
 * an argument, so a case can sit just on either side of a limit without touching a clock. Two
 * helpers build noon timestamps and a run of alternating warm and cold days, from which the
 * expected counts can be worked out by hand.
 */
#include "data/services/apiary/weather/apiary_weather_service.h"

#include <gtest/gtest.h>

namespace vd {
namespace {

QDateTime noonOf(int y, int m, int d) {
    return QDateTime(QDate(y, m, d), QTime(12, 0));
}

TEST(ApiaryWeatherReadouts, TrailingFortnightNormal) {
    const QDate tenth(2025, 1, 10);
    // The two monthly totals are blended by 10 January and 21 December days, 1.0 + 2.71 = 3.71,
    // then cut to 14 of 31 days.
    EXPECT_NEAR(*ApiaryWeatherService::trailing14dPrecipNormal({{1, 3.1}, {12, 4.0}}, tenth),
                (3.1 * 10 / 31 + 4.0 * 21 / 31) * 14 / 31, 1e-12);
    EXPECT_NEAR(*ApiaryWeatherService::trailing14dPrecipNormal({{1, 3.1}, {12, 4.0}}, tenth), 1.675, 0.001);
    // A missing neighbour month leaves January's normal to stand alone, but without a normal for
    // the current month there is no result.
    EXPECT_DOUBLE_EQ(*ApiaryWeatherService::trailing14dPrecipNormal({{1, 3.1}}, tenth), 3.1 * 14 / 31);
    EXPECT_FALSE(ApiaryWeatherService::trailing14dPrecipNormal({{12, 4.0}}, tenth));
    EXPECT_FALSE(ApiaryWeatherService::trailing14dPrecipNormal({}, tenth));
}

std::vector<ForagingDay> flyingDays(QDate from, QDate to) {
    std::vector<ForagingDay> days;
    // Both ends are included and odd days are the warm ones, so 1 to 14 June holds 7 flyable days.
    for (QDate d = from; d <= to; d = d.addDays(1))
        days.push_back(ForagingDay{d, d.day() % 2 ? 70.0 : 40.0, std::nullopt, 0.0, std::nullopt});
    return days;
}

TEST(ApiaryWeatherReadouts, ForagingAgainstTheNormal) {
    const auto days = flyingDays(QDate(2025, 1, 1), QDate(2025, 6, 14));
    ClimateNormals normals;
    normals.flyable = {{4, 10}, {5, 15}, {6, 20}}; // no normal for January to March
    const ForagingReadout r =
        ApiaryWeatherService::computeForagingReadout(noonOf(2025, 6, 14), normals, days);
    EXPECT_EQ(r.monthDays, 7);
    // The month keeps its whole normal of 20; only the season's sum is cut to the days gone by.
    EXPECT_EQ(r.monthNormal, 20);
    EXPECT_EQ(r.seasonDays, 15 + 16 + 7);   // April, May, June only
    EXPECT_EQ(r.seasonNormal, 10 + 15 + 9); // June pro-rated: 20 × 14 / 30 = 9.33
    ASSERT_EQ(r.strip.size(), 3u);
    EXPECT_EQ(r.strip[0], (MonthStripCell{4, 15, 10}));
    EXPECT_FALSE(r.noNormals);

    const ForagingReadout bare =
        ApiaryWeatherService::computeForagingReadout(noonOf(2025, 6, 14), std::nullopt, days);
    // Without normals no month is left out, so the count starts in January and reaches 84.
    EXPECT_EQ(bare.seasonDays, 16 + 14 + 16 + 15 + 16 + 7);
    EXPECT_FALSE(bare.seasonNormal);
    EXPECT_FALSE(bare.monthNormal);
    EXPECT_TRUE(bare.strip.empty());
    EXPECT_TRUE(bare.noNormals);
}

TEST(ApiaryWeatherReadouts, CuringNotes) {
    using N = HarvestCuringNote;
    struct Case {
        std::optional<HarvestCuringRunUp> runUp;
        double moisture;
        N note;
    };
    // Moisture of 18.5 gives no note whatever the run-up, and a missing run-up gives none even at
    // 25.0. The pairs 0.6 and 0.61, and 1.2 and 1.0, sit on either side of a limit.
    const Case cases[] = {{HarvestCuringRunUp{5.0, 3.0}, 18.5, N::none},
                          {HarvestCuringRunUp{2.0, 1.4}, 18.6, N::wetCuring},
                          {HarvestCuringRunUp{0.5, 0.6}, 18.6, N::possibleEarlyPull},
                          {HarvestCuringRunUp{0.5, 0.61}, 18.6, N::none},
                          {HarvestCuringRunUp{1.2, std::nullopt}, 18.6, N::wetCuring},
                          {HarvestCuringRunUp{1.0, std::nullopt}, 18.6, N::none},
                          {std::nullopt, 25.0, N::none}};
    for (const Case& c : cases)
        EXPECT_EQ(ApiaryWeatherService::harvestCuringNote(c.runUp, c.moisture), c.note) << c.moisture;
}

TEST(ApiaryWeatherReadouts, SeasonalNotes) {
    const auto notes = [](QDateTime now, std::optional<MoistureReadout> m, std::optional<QDate> frost = {},
                          std::vector<std::optional<double>> mins = {}, std::optional<double> lat = {}) {
        return ApiaryWeatherService::computeSeasonalNotes(now, frost, m, mins, lat);
    };
    const MoistureReadout normalRain{DroughtLevel::d1, 1.0, 1.0};
    // Drought alone is enough in summer, even with rain at its normal; without drought, rain must
    // be under 0.6 of normal, so exactly 0.6 fails.
    EXPECT_TRUE(notes(noonOf(2025, 8, 15), normalRain).hotAndDry);
    EXPECT_FALSE(notes(noonOf(2025, 5, 15), MoistureReadout{DroughtLevel::d3, 1.0, 1.0}).hotAndDry);
    EXPECT_TRUE(notes(noonOf(2025, 7, 15), MoistureReadout{DroughtLevel::none, 0.59, 1.0}).hotAndDry);
    EXPECT_FALSE(notes(noonOf(2025, 7, 15), MoistureReadout{DroughtLevel::none, 0.6, 1.0}).hotAndDry);
    EXPECT_FALSE(notes(noonOf(2025, 7, 15), std::nullopt).hotAndDry);
    // Summer is December to March in the south.
    EXPECT_TRUE(notes(noonOf(2025, 1, 15), normalRain, {}, {}, -33.9).hotAndDry);
    EXPECT_FALSE(notes(noonOf(2025, 8, 15), normalRain, {}, {}, -33.9).hotAndDry);

    // A missing minimum does not count as a freeze, whereas 32.0 does and clears the whole note.
    const SeasonalNotes warm =
        notes(noonOf(2025, 10, 10), std::nullopt, QDate(2025, 10, 5), {40.0, std::nullopt});
    EXPECT_TRUE(warm.warmPastFirstFrost);
    EXPECT_EQ(warm.daysPastFirstFrost, 5);
    const SeasonalNotes frozen = notes(noonOf(2025, 10, 10), std::nullopt, QDate(2025, 10, 5), {40.0, 32.0});
    EXPECT_EQ(frozen, SeasonalNotes{});
    EXPECT_FALSE(notes(noonOf(2025, 12, 10), std::nullopt, QDate(2025, 10, 5)).warmPastFirstFrost);
    EXPECT_FALSE(notes(noonOf(2025, 10, 8), std::nullopt, QDate(2025, 10, 5)).warmPastFirstFrost); // 3 days
}

} // namespace
} // namespace vd
