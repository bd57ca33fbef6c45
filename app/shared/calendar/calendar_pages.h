#pragma once

// The pages of the calendar: which days a month, two-week or week grid shows, and where the
// previous and next buttons lead.

#include <QDate>
#include <vector>

namespace vd {

enum class CalendarFormat { month, twoWeeks, week };

// The first day of the week that holds `day`.
QDate calendarWeekStart(const QDate& day, Qt::DayOfWeek firstDayOfWeek);

// The days of the grid around `focused`, whole weeks, in order: the weeks that hold any day of
// its month (month), the two weeks from the week that holds it (twoWeeks), or that week alone.
std::vector<QDate> calendarPageDays(CalendarFormat format, const QDate& focused,
                                    Qt::DayOfWeek firstDayOfWeek);

// The focused day one page forward (direction 1) or back (-1): the same day of the next or the
// previous month (the month's last day when it is shorter), or 14 or 7 days on.
QDate calendarStep(CalendarFormat format, const QDate& focused, int direction);

// Whether the page one step away still shows a day between `first` and `last`.
bool calendarCanStep(CalendarFormat format, const QDate& focused, int direction, Qt::DayOfWeek firstDayOfWeek,
                     const QDate& first, const QDate& last);

// `day` moved into [first, last].
QDate calendarClamp(const QDate& day, const QDate& first, const QDate& last);

} // namespace vd
