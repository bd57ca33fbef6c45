#pragma once

#include <QDate>
#include <optional>

class QWidget;

namespace vd {

// A calendar between two dates (both included), opened on `initial` held inside them; the picked
// day, or nothing when dismissed. Buttons "cancelButton" and "confirmButton"; the calendar is
// "calendar" (a double click picks at once).
std::optional<QDate> pickDate(QWidget* parent, const QDate& initial, const QDate& first, const QDate& last);

} // namespace vd
