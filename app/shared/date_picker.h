#pragma once

#include <QDate>
#include <optional>
#include <utility>

class QWidget;

namespace vd {

// A calendar between two dates (both included), opened on `initial` held inside them; the picked
// day, or nothing when dismissed. Buttons "cancelButton" and "confirmButton"; the calendar is
// "calendar" (a double click picks at once). Once the calendar reaches a bound, or when `initial`
// lies beyond them, the line "dateRangeNote" says which dates can be picked.
std::optional<QDate> pickDate(QWidget* parent, const QDate& initial, const QDate& first, const QDate& last);

// Two calendars, the first and the last day of a period between `first` and `last` (both
// included), opened on the given days; the last day never before the first. The days picked, or
// nothing when dismissed. Calendars "rangeStart" and "rangeEnd", buttons "cancelButton" and
// "confirmButton".
std::optional<std::pair<QDate, QDate>> pickDateRange(QWidget* parent, const QDate& initialStart,
                                                     const QDate& initialEnd, const QDate& first,
                                                     const QDate& last);

// How far back planting and start dates may be picked: an orchard is often older than its records.
inline const QDate kEarliestPlantingDate{1900, 1, 1};

} // namespace vd
