/*
 * Checks the path from daily temperatures to planting windows. Ten years of made-up days go
 * through detectSeasonModel and deriveSeasonWindow, which yield a model and two hinges, the days
 * of the year on which the season opens and closes. Later tests start from hand-written
 * SeasonWindow values, turn the hinges into dates around a given today, and place lifecycle
 * windows against them. The tests touch no database or clock, so today is passed in wherever it
 * matters.
 */
#include "data/services/climate/public/season_window.h"

#include <functional>
#include <gtest/gtest.h>

namespace vd {
namespace {

// Ten years (2016-2025) of days, each given by a function of the date.
std::vector<DailyTemp> tenYears(const std::function<DailyTemp(const QDate&)>& day) {
    std::vector<DailyTemp> out;
    // Days are produced in date order, 3653 of them with the three leap days; counted() relies on
    // that order.
    for (QDate d(2016, 1, 1); d <= QDate(2025, 12, 31); d = d.addDays(1))
        out.push_back(day(d));
    return out;
}

// Mild days with frost (or not) on the chosen days.
std::vector<DailyTemp> frostOn(const std::function<bool(const QDate&)>& frost) {
    return tenYears([&](const QDate& d) { return DailyTemp{d, 20.0, frost(d) ? -1.0 : 10.0}; });
}

// Ten years in which the first `hot` days reach 38 °C and the first `frosts` days freeze.
std::vector<DailyTemp> counted(int hot, int frosts) {
    // The counter is captured by reference and outlives the calls, since tenYears runs the
    // function before it returns. With hot = 2, days 0 and 1 are hot and day 2 is not.
    int i = 0;
    return tenYears([&](const QDate& d) {
        const int n = i++;
        return DailyTemp{d, n < hot ? 38.0 : 20.0, n < frosts ? 0.0 : 10.0};
    });
}

TEST(SeasonModelDetection, ThresholdsOfHeatAndFrost) {
    struct Case {
        const char* name;
        std::vector<DailyTemp> days;
        SeasonModel expected;
    };
    // Heat is tested before frost: 1000 hot days, 100 a year, give heatBased despite 100 frosts,
    // and with 999 the frosts decide. The July case has only 310 hot days, so the month's average
    // alone must trigger it. Days at exactly 38 and 0 °C count as hot and as frost. For frost, 25
    // days (2.5 a year) are too few and 30 (3 a year) are enough.
    const Case cases[] = {
        {"empty", {}, SeasonModel::frostBased},
        {"a month averaging 41", tenYears([](const QDate& d) {
             return DailyTemp{d, d.month() == 7 ? 41.0 : 20.0, -5.0};
         }),
         SeasonModel::heatBased},
        {"1000 hot days", counted(1000, 100), SeasonModel::heatBased},
        {"999 hot days", counted(999, 100), SeasonModel::frostBased},
        {"25 frosts", counted(0, 25), SeasonModel::aseasonal},
        {"30 frosts", counted(0, 30), SeasonModel::frostBased},
    };
    for (const Case& c : cases)
        EXPECT_EQ(detectSeasonModel(c.days), c.expected) << c.name;
}

TEST(SeasonWindowDerivation, FrostHingesSplitAtDay212) {
    // Frost on day 212 each year counts as spring, on day 213 as fall.
    const auto days = frostOn([](const QDate& d) { return d.dayOfYear() == 212 || d.dayOfYear() == 213; });
    const SeasonWindow w = deriveSeasonWindow(days, SeasonModel::frostBased, false);
    EXPECT_EQ(w.openDoy, 212);
    EXPECT_EQ(w.closeDoy, 213);

    // Frosts only in January: no fall frost, so the season closes on day 365.
    const auto january = frostOn([](const QDate& d) { return d.month() == 1 && d.day() <= 10; });
    const SeasonWindow onlySpring = deriveSeasonWindow(january, SeasonModel::frostBased, false);
    // The spring hinge is the last frost of the run from 1 to 10 January, not the first.
    EXPECT_EQ(onlySpring.openDoy, 10);
    EXPECT_EQ(onlySpring.closeDoy, 365);
}

TEST(SeasonWindowDerivation, OverrideWithoutHingesKeepsTheDetectedModel) {
    const auto days = frostOn([](const QDate& d) { return d.month() <= 3 || d.month() >= 11; });
    // The passed model replaces the detected one as the result's model, but the detected one is
    // kept beside it. Frost hinges are not borrowed for the chosen model, although this data would
    // supply them.
    const SeasonWindow w = deriveSeasonWindow(days, SeasonModel::tropicalWetDry, false);
    EXPECT_EQ(w.model, SeasonModel::tropicalWetDry);
    EXPECT_EQ(w.detectedModel, SeasonModel::frostBased);
    EXPECT_FALSE(w.hasHinges());
    EXPECT_EQ(w.toString(), QStringLiteral("SeasonWindow(tropicalWetDry, open=null, close=null)"));
}

TEST(SeasonWindowDerivation, HeatThatNeverBreaksGivesNoHinges) {
    const auto days = tenYears([](const QDate& d) { return DailyTemp{d, 42.0, 25.0}; });
    // With no override the detected model is used. Every day reaches 42 °C, so there is no break
    // in the heat from which to take an opening or a close.
    const SeasonWindow w = deriveSeasonWindow(days, std::nullopt, false);
    EXPECT_EQ(w.model, SeasonModel::heatBased);
    EXPECT_FALSE(w.hasHinges());
}

TEST(SeasonWindowDerivation, SouthernFrostSeasonRunsOverNewYear) {
    // Last spring frosts on 17 September, first fall frosts on 25 April (southern calendar).
    const auto days =
        frostOn([](const QDate& d) { return d == QDate(d.year(), 9, 17) || d == QDate(d.year(), 4, 25); });
    const SeasonWindow w = deriveSeasonWindow(days, SeasonModel::frostBased, true);
    ASSERT_TRUE(w.hasHinges());
    // 17 September is day 260 in common years and 261 in leap years, and 25 April is 115 or 116.
    // The ten years mix both, hence the tolerance of one day.
    EXPECT_NEAR(*w.openDoy, 260, 1);
    EXPECT_NEAR(*w.closeDoy, 115, 1);
    // The close, about day 115, comes before the opening, about day 260, so it must belong to the
    // following year.
    EXPECT_TRUE(w.closesNextYear());
    // Fixed hinges are used here because the derived ones may differ by a day, which would move
    // the exact dates below.
    const SeasonWindow fixed{SeasonModel::frostBased, SeasonModel::frostBased, 260, 115};
    EXPECT_EQ(fixed.hingesForYear(2026), (SeasonDates{QDate(2026, 9, 17), QDate(2027, 4, 25)}));
}

TEST(SeasonHinges, HeatSeasonStaysCurrentUntil45DaysAfterTheHeatReturns) {
    const SeasonWindow heat{SeasonModel::heatBased, SeasonModel::heatBased, 290, 130};
    // 1 June is 22 days after the close on 10 May, so the season that opened in October 2025 still
    // counts. 1 July is 52 days after it, past the 45-day limit of 24 June, so the next season is
    // returned.
    EXPECT_EQ(seasonHingesFor(heat, QDate(2026, 6, 1)),
              (SeasonDates{QDate(2025, 10, 17), QDate(2026, 5, 10)}));
    EXPECT_EQ(seasonHingesFor(heat, QDate(2026, 7, 1)),
              (SeasonDates{QDate(2026, 10, 17), QDate(2027, 5, 10)}));
    EXPECT_FALSE(seasonHingesFor(SeasonWindow{SeasonModel::aseasonal, SeasonModel::aseasonal, {}, {}},
                                 QDate(2026, 1, 1)));
}

TEST(SeasonHinges, HeatWindowWithinOneYearOpensBeforeItCloses) {
    // Here the opening day is smaller than the closing day, so both must fall in one year; adding
    // a year to the close, or taking one from the opening, belongs only to windows that wrap.
    const SeasonWindow southernHeat{SeasonModel::heatBased, SeasonModel::heatBased, 100, 280};
    const auto season = seasonHingesFor(southernHeat, QDate(2026, 3, 1));
    ASSERT_TRUE(season);
    EXPECT_LT(season->open, season->close);
}

TEST(LifecycleWindows, AnchorsCoverAndShelter) {
    const SeasonWindow frost{SeasonModel::frostBased, SeasonModel::frostBased, 100,
                             290}; // 10 Apr, 17 Oct 2026
    const QDate today(2026, 3, 1);
    const QDate plant(2026, 5, 1);
    struct Case {
        const char* name;
        GrowEnvironment environment;
        LifecycleReference reference;
        int minOffset;
        int maxOffset;
        std::optional<DateWindow> expected;
    };
    // Shelter shifts frost-based windows: a high tunnel moves the last frost 28 days earlier (-42
    // becomes -70) and row cover moves the first frost 21 days later. Indoors frost has no meaning
    // and gives no window, yet a plant date still works there. The fixed date counts from 15
    // February, and bloom start falls 30 days after the last frost, on 10 May.
    const Case cases[] = {
        {"last frost under a high tunnel", GrowEnvironment::highTunnel, LifecycleReference::lastFrost, -42,
         -28, DateWindow{QDate(2026, 4, 10).addDays(-70), QDate(2026, 4, 10).addDays(-56)}},
        {"last frost indoors", GrowEnvironment::indoor, LifecycleReference::lastFrost, -42, -28,
         std::nullopt},
        {"first frost under row cover", GrowEnvironment::rowCover, LifecycleReference::firstFrost, 0, 7,
         DateWindow{QDate(2026, 10, 17).addDays(21), QDate(2026, 10, 17).addDays(28)}},
        {"fixed date", GrowEnvironment::openField, LifecycleReference::fixedCalendarDate, 0, 14,
         DateWindow{QDate(2026, 2, 15), QDate(2026, 3, 1)}},
        {"plant date indoors", GrowEnvironment::indoor, LifecycleReference::plantDate, 3, 10,
         DateWindow{plant.addDays(3), plant.addDays(10)}},
        {"transplant falls back to plant date", GrowEnvironment::openField,
         LifecycleReference::transplantDate, 0, 1, DateWindow{plant, plant.addDays(1)}},
        {"bloom start", GrowEnvironment::openField, LifecycleReference::bloomStart, 0, 5,
         DateWindow{QDate(2026, 5, 10), QDate(2026, 5, 15)}},
        {"bud break in a greenhouse", GrowEnvironment::heatedGreenhouse, LifecycleReference::budBreak, 0, 5,
         std::nullopt},
    };
    // The call takes maxOffset before minOffset, the reverse of the table. Both are plain ints, so
    // a swap would still compile.
    for (const Case& c : cases)
        EXPECT_EQ(lifecycleWindow(c.environment, today, c.maxOffset, c.minOffset, plant, std::nullopt,
                                  c.reference, frost),
                  c.expected)
            << c.name;
}

TEST(LifecycleWindows, HeatSeasonDropsWindowsOutsideItAndShadeStretchesIt) {
    const SeasonWindow heat{SeasonModel::heatBased, SeasonModel::heatBased, 290, 130};
    const QDate today(2026, 1, 10); // season 17 Oct 2025 to 10 May 2026
    const QDate late(2026, 5, 20);  // 10 days after the heat returns
    // The window runs from 20 to 25 May, wholly after the close on 10 May, so it is dropped in the
    // open field. Shade extends the season far enough to keep it, and indoors the heat limit does
    // not apply.
    EXPECT_FALSE(lifecycleWindow(GrowEnvironment::openField, today, 5, 0, late, std::nullopt,
                                 LifecycleReference::plantDate, heat));
    EXPECT_TRUE(lifecycleWindow(GrowEnvironment::shadeNet50, today, 5, 0, late, std::nullopt,
                                LifecycleReference::plantDate, heat));
    EXPECT_TRUE(lifecycleWindow(GrowEnvironment::indoor, today, 5, 0, late, std::nullopt,
                                LifecycleReference::plantDate, heat));
}

TEST(LifecycleWindows, HeatSpringWindowCountsBackFromTheHeat) {
    const SeasonWindow heat{SeasonModel::heatBased, SeasonModel::heatBased, 290, 130};
    const QDate today(2026, 1, 10);
    const auto window = heatSpringWindow(GrowEnvironment::openField, today, 14, 0,
                                         LifecycleReference::lastFrost, SeasonRole::warmSeason, heat);
    ASSERT_TRUE(window);
    // The window is counted from 56 days before the heat returns: offsets 0 and 14 give 15 and 29
    // March 2026.
    EXPECT_EQ(window->start, QDate(2026, 5, 10).addDays(-56));
    EXPECT_EQ(window->end, QDate(2026, 5, 10).addDays(-42));
    EXPECT_FALSE(heatSpringWindow(GrowEnvironment::openField, today, 14, 0, LifecycleReference::lastFrost,
                                  SeasonRole::coolSeason, heat));
    // Offsets 70 and 80 would land 14 and 24 days after the heat returns, so no window remains.
    EXPECT_FALSE(heatSpringWindow(GrowEnvironment::openField, today, 80, 70, LifecycleReference::lastFrost,
                                  SeasonRole::warmSeason, heat));
    const SeasonWindow frost{SeasonModel::frostBased, SeasonModel::frostBased, 100, 290};
    EXPECT_FALSE(heatSpringWindow(GrowEnvironment::openField, today, 14, 0, LifecycleReference::lastFrost,
                                  SeasonRole::warmSeason, frost));
}

} // namespace
} // namespace vd
