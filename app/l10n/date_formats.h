#pragma once

#include <QDateTime>
#include <QString>

namespace vd {

// Date texts: named skeletons, in US English unless a language is named (the *In functions). A time's
// own calendar fields are shown (a time in the property zone shows that zone's date and hour).
class DateFormats {
public:
    enum class Skeleton { yMMMd, MMMd, MMM, yMMM, yMMMM, MMMM, yMd, yMMMMd, yMMMEd, E, EEEE };

    static QString format(const QDateTime& time, Skeleton skeleton);
    // The date followed by a blank and the 12-hour time of day ("jm").
    static QString formatWithTime(const QDateTime& time, Skeleton skeleton);
    // The 12-hour time of day alone ("3:07 PM").
    static QString timeOfDay(const QDateTime& time);

    static QString yMMMd(const QDateTime& t) { return format(t, Skeleton::yMMMd); }
    static QString yMMMdWithTime(const QDateTime& t) { return formatWithTime(t, Skeleton::yMMMd); }

    // The same in the conventions of a language ("ar", "fr"; empty: US English), for screens that
    // follow the interface language: its month names, digits and hour cycle.
    static QString formatIn(const QString& localeName, const QDateTime& time, Skeleton skeleton);
    static QString formatWithTimeIn(const QString& localeName, const QDateTime& time, Skeleton skeleton);

    // The ICU pattern behind a skeleton for US English ("MMM d, y" for yMMMd).
    static QString pattern(Skeleton skeleton);
};

} // namespace vd
