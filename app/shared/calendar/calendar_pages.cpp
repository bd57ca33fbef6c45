#include "shared/calendar/calendar_pages.h"

#include <algorithm>

namespace vd {

QDate calendarWeekStart(const QDate& day, Qt::DayOfWeek firstDayOfWeek) {
    const int back = (day.dayOfWeek() - int(firstDayOfWeek) + 7) % 7;
    return day.addDays(-back);
}

std::vector<QDate> calendarPageDays(CalendarFormat format, const QDate& focused,
                                    Qt::DayOfWeek firstDayOfWeek) {
    QDate start;
    qint64 count = 0;
    switch (format) {
    case CalendarFormat::month: {
        const QDate first(focused.year(), focused.month(), 1);
        const QDate last = first.addDays(first.daysInMonth() - 1);
        start = calendarWeekStart(first, firstDayOfWeek);
        count = (start.daysTo(last) / 7 + 1) * 7;
        break;
    }
    case CalendarFormat::twoWeeks:
        start = calendarWeekStart(focused, firstDayOfWeek);
        count = 14;
        break;
    case CalendarFormat::week:
        start = calendarWeekStart(focused, firstDayOfWeek);
        count = 7;
        break;
    }
    std::vector<QDate> days;
    days.reserve(std::size_t(count));
    for (qint64 i = 0; i < count; ++i)
        days.push_back(start.addDays(i));
    return days;
}

QDate calendarStep(CalendarFormat format, const QDate& focused, int direction) {
    switch (format) {
    case CalendarFormat::month:
        return focused.addMonths(direction); // Qt keeps the day, or the month's last when shorter
    case CalendarFormat::twoWeeks:
        return focused.addDays(14 * direction);
    case CalendarFormat::week:
        return focused.addDays(7 * direction);
    }
    return focused;
}

bool calendarCanStep(CalendarFormat format, const QDate& focused, int direction, Qt::DayOfWeek firstDayOfWeek,
                     const QDate& first, const QDate& last) {
    const auto days = calendarPageDays(format, calendarStep(format, focused, direction), firstDayOfWeek);
    if (format == CalendarFormat::month) {
        // A month page counts only its own month, not the neighbours' days that fill its weeks.
        const QDate target = calendarStep(format, focused, direction);
        const QDate monthFirst(target.year(), target.month(), 1);
        const QDate monthLast = monthFirst.addDays(monthFirst.daysInMonth() - 1);
        return monthLast >= first && monthFirst <= last;
    }
    return days.back() >= first && days.front() <= last;
}

QDate calendarClamp(const QDate& day, const QDate& first, const QDate& last) {
    return std::clamp(day, first, last);
}

} // namespace vd
