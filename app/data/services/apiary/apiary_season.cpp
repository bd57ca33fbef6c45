#include "data/services/apiary/apiary_season.h"

#include "data/helpers/property_time_zone.h"

#include <QTime>

namespace vd {

Hemisphere ApiarySeason::hemisphereOf(std::optional<double> latitude) {
    return latitude && *latitude < 0 ? Hemisphere::south : Hemisphere::north;
}

int ApiarySeason::winterStartMonth(std::optional<double> latitude) {
    return shiftedMonth(9, latitude);
}

int ApiarySeason::winterStartYearFor(const QDate& date, std::optional<double> latitude) {
    return date.month() >= winterStartMonth(latitude) ? date.year() : date.year() - 1;
}

QDate ApiarySeason::winterStartFor(const QDate& date, std::optional<double> latitude) {
    return QDate(winterStartYearFor(date, latitude), winterStartMonth(latitude), 1);
}

QDateTime ApiarySeason::countWindowStart(const QDateTime& now, std::optional<double> latitude) {
    return propertyDateTime(winterStartFor(asPropertyTime(now).date(), latitude), QTime(0, 0));
}

int ApiarySeason::shiftedMonth(int northernMonth, std::optional<double> latitude) {
    if (hemisphereOf(latitude) == Hemisphere::north)
        return northernMonth;
    return (northernMonth + 5) % 12 + 1;
}

bool ApiarySeason::inMonthWindow(int month, int northernFrom, int northernTo,
                                 std::optional<double> latitude) {
    const int from = shiftedMonth(northernFrom, latitude);
    const int to = shiftedMonth(northernTo, latitude);
    return from <= to ? month >= from && month <= to : month >= from || month <= to;
}

bool ApiarySeason::inFallStoresWindow(const QDate& date, std::optional<double> latitude) {
    return inMonthWindow(date.month(), 9, 11, latitude);
}

bool ApiarySeason::inWinterReadinessSeason(const QDate& date, std::optional<double> latitude) {
    return inMonthWindow(date.month(), 10, 3, latitude);
}

bool ApiarySeason::inSummerDearthMonths(const QDate& date, std::optional<double> latitude) {
    return inMonthWindow(date.month(), 6, 9, latitude);
}

std::array<int, 3> ApiarySeason::coreWinterMonths(std::optional<double> latitude) {
    return {shiftedMonth(12, latitude), shiftedMonth(1, latitude), shiftedMonth(2, latitude)};
}

} // namespace vd
