/*
 * Checks how daily weather rows become flyable-day counts: a reply is parsed into ForagingDay
 * values, single days are judged, and days are then gathered into months, years and long-term
 * monthly normals. Days without a maximum are unobserved, which is different from unflyable, and
 * the completeness rules for months and years rest on that difference. Most cases build their rows
 * by hand; the last one sends fifteen years through the parser and both roll-ups.
 */
#include "data/services/apiary/weather/foraging_days.h"

#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <algorithm>
#include <gtest/gtest.h>

namespace vd {
namespace {

// Leaves the minimum and the last field unset, since the flyable rule is tested on maximum and
// rain alone.
ForagingDay day(QDate date, std::optional<double> maxF, std::optional<double> rain = std::nullopt) {
    return ForagingDay{date, maxF, std::nullopt, rain, std::nullopt};
}

// `flyable` of the first `observed` days of the month flyable, the rest cold.
void addMonth(std::vector<ForagingDay>& days, int year, int month, int observed, int flyable) {
    // Days after `observed` are left out altogether, so they count as missing and not as cold.
    for (int d = 1; d <= observed; ++d)
        days.push_back(day(QDate(year, month, d), d <= flyable ? 70.0 : 40.0));
}

TEST(ForagingDays, TheFlyableRule) {
    struct Case {
        std::optional<double> maxF;
        std::optional<double> rain;
        bool flyable;
        bool observed;
    };
    // The limits are 55.0 inclusive for the maximum and 0.1 exclusive for rain. Missing rain is
    // taken as dry, but a missing maximum makes the day unobserved whatever the rain.
    const Case cases[] = {{55.0, 0.09, true, true},          {54.9, 0.0, false, true},
                          {60.0, 0.1, false, true},          {60.0, std::nullopt, true, true},
                          {std::nullopt, 0.0, false, false}, {std::nullopt, 2.0, false, false}};
    for (const Case& c : cases) {
        const ForagingDay d = day(QDate(2024, 5, 1), c.maxF, c.rain);
        EXPECT_EQ(ForagingDays::isFlyable(d), c.flyable) << c.maxF.value_or(-1) << " " << c.rain.value_or(-1);
        EXPECT_EQ(ForagingDays::isObserved(d), c.observed);
        const auto months = ForagingDays::flyableDaysByMonth({d});
        // An unobserved day does not even open an entry for its month, so a month of such days is
        // absent and not zero.
        EXPECT_EQ(months.size(), c.observed ? 1u : 0u);
    }
}

TEST(ForagingDays, MonthlyNormalsNeedFiveYearsOfTwentyFiveDays) {
    std::vector<ForagingDay> days;
    // The first four years sum to 50 flyable days; the fifth value is used for 2015, making 62 / 5
    // = 12.4.
    const int flyable[] = {12, 13, 13, 12, 12};
    for (int i = 0; i < 4; ++i)
        addMonth(days, 2010 + i, 5, 25, flyable[i]);
    // The 20 flyable days are chosen to show up if this year slipped in: the later mean would be
    // 97 / 7 = 13.86 and round to 14.
    addMonth(days, 2014, 5, 24, 20); // too few days: ignored for May
    EXPECT_FALSE(ForagingDays::monthlyFlyableNormals(days).contains(5));
    addMonth(days, 2015, 5, 31, flyable[4]);
    EXPECT_EQ(ForagingDays::monthlyFlyableNormals(days).at(5), 12); // 12.4
    addMonth(days, 2016, 5, 31, 15);                                // 77 / 6 = 12.83
    EXPECT_EQ(ForagingDays::monthlyFlyableNormals(days).at(5), 13);

    // Three years of 12 and three of 13 give exactly 12.5, which must round up to 13; rounding
    // half to even would give 12.
    std::vector<ForagingDay> half;
    for (int i = 0; i < 4; ++i)
        addMonth(half, 2010 + i, 6, 30, i % 2 ? 13 : 12);
    addMonth(half, 2014, 6, 30, 12);
    addMonth(half, 2015, 6, 30, 13); // mean 12.5
    EXPECT_EQ(ForagingDays::monthlyFlyableNormals(half).at(6), 13);
}

TEST(ForagingDays, ByMonthAndByYear) {
    std::vector<ForagingDay> days;
    // 2024 goes in before 2023, so the result has to be sorted by date and not follow the input.
    addMonth(days, 2024, 2, 28, 3);
    addMonth(days, 2023, 2, 28, 1);
    const auto months = ForagingDays::flyableDaysByMonth(days);
    ASSERT_EQ(months.size(), 2u);
    EXPECT_EQ(months[0], (MonthlyFlyable{2023, 2, 1, 28}));
    EXPECT_TRUE(months[0].isComplete());
    EXPECT_FALSE(months[1].isComplete()); // 2024 is a leap year
    EXPECT_TRUE((MonthlyFlyable{2024, 2, 0, 29}).isComplete());

    std::vector<ForagingDay> years;
    // A year needs 350 observed days. 2021 has one too few and is dropped although all its days
    // are flyable; 2022 just qualifies and reports its 31 July days.
    for (QDate d(2021, 1, 1); d < QDate(2021, 12, 16); d = d.addDays(1)) // 349 days
        years.push_back(day(d, 70.0));
    for (QDate d(2022, 1, 1); d < QDate(2022, 12, 17); d = d.addDays(1)) // 350 days
        years.push_back(day(d, d.month() == 7 ? 70.0 : 40.0));
    const auto yearly = ForagingDays::yearlyFlyableFromDays(years);
    ASSERT_EQ(yearly.size(), 1u);
    EXPECT_EQ(yearly[0], std::make_pair(2022, 31));
}

TEST(ForagingDays, ParsesTextAndObjectAlike) {
    // The arrays are matched by index. The bad date takes its 70 with it, so the third row keeps
    // its own null maximum and 0.05 of rain, and the minimum array that ends early leaves that
    // row's minimum unset.
    const QByteArray text = R"({"daily":{"time":["2024-05-01","nonsense","2024-05-03T00:00"],
        "temperature_2m_max":[60.5,70,null],"temperature_2m_min":[40],"precipitation_sum":[0.2,0,0.05]}})";
    const auto fromText = ForagingDays::parseOpenMeteoDaily(text);
    const auto fromObject =
        ForagingDays::parseOpenMeteoDaily(QJsonValue(QJsonDocument::fromJson(text).object()));
    EXPECT_EQ(fromText, fromObject);
    ASSERT_EQ(fromText.size(), 2u);
    EXPECT_EQ(fromText[0], (ForagingDay{QDate(2024, 5, 1), 60.5, 40.0, 0.2, std::nullopt}));
    EXPECT_EQ(fromText[1], (ForagingDay{QDate(2024, 5, 3), std::nullopt, std::nullopt, 0.05, std::nullopt}));

    // A reply with no usable daily block, even one that is not valid JSON, yields no rows; a
    // series of the wrong type beside valid dates throws instead.
    for (const QByteArray& empty : {QByteArray("[1]"), QByteArray(R"({"daily":[]})"),
                                    QByteArray(R"({"daily":{}})"), QByteArray("{broken")})
        EXPECT_TRUE(ForagingDays::parseOpenMeteoDaily(empty).empty()) << empty.constData();
    EXPECT_THROW(ForagingDays::parseOpenMeteoDaily(
                     QByteArray(R"({"daily":{"time":["2024-05-01"],"precipitation_sum":3}})")),
                 MalformedDailyReply);
}

TEST(ForagingDays, FifteenYearsOfDailyRowsParseAndCountEveryDay) {
    QJsonArray time, maxes, mins, rain;
    for (QDate d(2010, 1, 1); d < QDate(2025, 1, 1); d = d.addDays(1)) {
        time.append(d.toString(Qt::ISODate));
        // The maximum cycles from 40 to 79 and each day of the month divisible by 5 is rainy, so
        // both halves of the flyable rule come into play.
        maxes.append(40.0 + d.dayOfYear() % 40);
        mins.append(30.5);
        rain.append(d.day() % 5 ? 0.0 : 0.3);
    }
    const QByteArray body = QJsonDocument(QJsonObject{{"daily", QJsonObject{{"time", time},
                                                                            {"temperature_2m_max", maxes},
                                                                            {"temperature_2m_min", mins},
                                                                            {"precipitation_sum", rain}}}})
                                .toJson(QJsonDocument::Compact);
    const auto days = ForagingDays::parseOpenMeteoDaily(body);
    // Fifteen years of 365 days plus the leap days of 2012, 2016, 2020 and 2024 make 5479, so a
    // single dropped row shows.
    ASSERT_EQ(days.size(), 5479u);
    const auto byYear = ForagingDays::yearlyFlyableFromDays(days);
    EXPECT_EQ(byYear.size(), 15u);
    const auto normals = ForagingDays::monthlyFlyableNormals(days);
    EXPECT_EQ(normals.size(), 12u);
}

} // namespace
} // namespace vd
