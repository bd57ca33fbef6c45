#pragma once

#include <QDate>
#include <QString>

namespace vd {

// A day of the year without a year (day 1..31, not checked against the month).
struct MonthDay {
    int month = 1;
    int day = 1;

    // The date in `year`, normalised by the calendar: 30 February is 2 March (1 March in a leap
    // year), 29 February of a common year is 1 March.
    QDate inYear(int year) const { return QDate(year, month, 1).addDays(day - 1); }
    // "Mar 15": English month abbreviation and the day, not localised.
    QString toString() const;
    bool operator==(const MonthDay&) const = default;
};

// A yearly planting window. A close earlier in the calendar than the open is kept as it is:
// callers decide the year of each end.
struct PlantingWindow {
    MonthDay open{};
    MonthDay close{};

    // "Mar 15 – Apr 26"
    QString label() const { return open.toString() + QStringLiteral(" – ") + close.toString(); }
    QDate openDate(int year) const { return open.inYear(year); }
    QDate closeDate(int year) const { return close.inYear(year); }
    bool operator==(const PlantingWindow&) const = default;
};

} // namespace vd
