#pragma once

#include <QDate>
#include <QDateTime>

namespace vd {

// Egg logs and the dates the user picks are kept at noon of the property's calendar day; older
// rows at its midnight. Both read back as the same property date, whatever the computer's zone.
class EggDays {
public:
    // The property's calendar date of a stored time.
    static QDate dayOf(const QDateTime& stored);
    // The property's midnight that starts `day` (the first instant after a skipped one).
    static QDateTime startOf(const QDate& day);
    // Today on the property's calendar, by the application clock.
    static QDate today();
};

} // namespace vd
