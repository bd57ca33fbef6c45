#pragma once

#include <QDate>
#include <QString>
#include <optional>

namespace vd {

// The Umm al-Qura (Hijri) date of a Gregorian date, as "5 Ramadan 1447". Nothing when `show`
// is false or the date lies outside the Umm al-Qura table (1300 … 1600 AH).
std::optional<QString> hijriLabel(const QDate& date, bool show);

} // namespace vd
