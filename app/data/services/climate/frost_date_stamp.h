#pragma once

#include <QDate>
#include <QDateTime>

namespace vd {

// How a frost date, a plain calendar day, is kept in the frost_dates table: as midnight UTC of
// that day, read back as the nearest UTC midnight. Neither the computer's zone nor the garden's
// enters either way, so a date never moves by a day between the writer and a reader; rows written
// earlier at the computer's own midnight (up to twelve hours off UTC) still read as their day.
struct FrostDateStamp {
    static QDateTime toStored(const QDate& date);
    static QDate dateOf(const QDateTime& stored);
};

} // namespace vd
