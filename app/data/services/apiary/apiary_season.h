#pragma once

#include <QDate>
#include <QDateTime>
#include <array>
#include <optional>

namespace vd {

enum class Hemisphere { north, south };

// The beekeeping year by hemisphere, one rule for every apiary reading: honey, feeding,
// readiness, analytics and reports. A latitude below zero is southern; none counts as northern.
// A winter starts on 1 September in the north and on 1 March in the south, and the month windows
// told in northern months move six months for the south.
class ApiarySeason {
public:
    static Hemisphere hemisphereOf(std::optional<double> latitude);
    // 9 (September) north, 3 (March) south.
    static int winterStartMonth(std::optional<double> latitude);
    // The year in which the winter holding `date` began: a date before the start month belongs to
    // the winter of the year before.
    static int winterStartYearFor(const QDate& date, std::optional<double> latitude);
    // The first day of the winter holding `date`.
    static QDate winterStartFor(const QDate& date, std::optional<double> latitude);
    // Where the fall count and the counting windows open: the first moment of the current winter's
    // first day on the property's calendar.
    static QDateTime countWindowStart(const QDateTime& now, std::optional<double> latitude);

    // A month (1-12) of a northern window, moved six months for the south.
    static int shiftedMonth(int northernMonth, std::optional<double> latitude);
    // Whether `month` lies in the northern window `from`..`to` (inclusive, may run over the new
    // year), moved for the south.
    static bool inMonthWindow(int month, int northernFrom, int northernTo, std::optional<double> latitude);

    // September to November north.
    static bool inFallStoresWindow(const QDate& date, std::optional<double> latitude);
    // October to March north.
    static bool inWinterReadinessSeason(const QDate& date, std::optional<double> latitude);
    // June to September north: the summer dearth months.
    static bool inSummerDearthMonths(const QDate& date, std::optional<double> latitude);
    // December, January and February north: the months whose flyable days say how hard a winter is.
    static std::array<int, 3> coreWinterMonths(std::optional<double> latitude);
};

} // namespace vd
