#pragma once

#include <QByteArray>
#include <QDate>
#include <QJsonValue>
#include <map>
#include <optional>
#include <stdexcept>
#include <vector>

namespace vd {

// One day of an Open-Meteo daily series, in °F, inches and mph.
struct ForagingDay {
    QDate date{};
    std::optional<double> tempMaxF{};
    std::optional<double> tempMinF{};
    std::optional<double> precipIn{};
    std::optional<double> windMaxMph{};
    friend bool operator==(const ForagingDay&, const ForagingDay&) = default;
};

// The flyable days of one calendar month of one year.
struct MonthlyFlyable {
    int year = 0;
    int month = 1;
    int flyable = 0;
    int observed = 0; // days with a known maximum
    bool isComplete() const { return observed >= QDate(year, month, 1).daysInMonth(); }
    friend bool operator==(const MonthlyFlyable&, const MonthlyFlyable&) = default;
};

// A daily series whose value lists are not lists.
class MalformedDailyReply : public std::runtime_error {
public:
    using std::runtime_error::runtime_error;
};

// Days warm and dry enough for bees to fly: at least 55 °F at the warmest and under 0.1 inch of
// rain (none counts as 0). A day without a maximum is not observed and counts nowhere.
class ForagingDays {
public:
    static bool isObserved(const ForagingDay& day) { return day.tempMaxF.has_value(); }
    static bool isFlyable(const ForagingDay& day);

    // The days of a reply's "daily" block, in its order; a time that does not parse is skipped
    // with its values. Throws MalformedDailyReply when a value list is present but not a list.
    static std::vector<ForagingDay> parseOpenMeteoDaily(const QJsonValue& reply);
    // The same from JSON text (text that is not JSON gives no days).
    static std::vector<ForagingDay> parseOpenMeteoDaily(const QByteArray& text);

    // Month (1-12) to the mean flyable days of the years observed on at least 25 days of it, for
    // months with five such years; rounded halves away from zero.
    static std::map<int, int> monthlyFlyableNormals(const std::vector<ForagingDay>& days);
    // One entry per (year, month) with an observed day, ascending.
    static std::vector<MonthlyFlyable> flyableDaysByMonth(const std::vector<ForagingDay>& days);
    // Year to flyable days, for years observed on at least 350 days, in first-seen order.
    static std::vector<std::pair<int, int>> yearlyFlyableFromDays(const std::vector<ForagingDay>& days);
};

} // namespace vd
