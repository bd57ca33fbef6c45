#pragma once

#include "data/enums.h"

#include <QDate>
#include <QStringList>
#include <cstdint>
#include <optional>

namespace vd {

class GardenDatabase;

// Eggs against the days the hens could lay them.
struct HenDayProductivity {
    std::int64_t eggs = 0;
    double henDays = 0.0;
    // The days the rate runs over, both included; invalid when nothing was read.
    QDate first{};
    QDate last{};
    int days() const { return first.isValid() && last.isValid() ? int(first.daysTo(last)) + 1 : 0; }
    // Eggs per hen per week; none without a laying day.
    std::optional<double> perHenPerWeek() const {
        if (henDays <= 0.0)
            return std::nullopt;
        return static_cast<double>(eggs) / henDays * 7.0;
    }
};

// Days from hatch to the first egg, by kind.
int pointOfLayDaysFor(PoultryKind kind);

// The hen-day laying rate of a set of flocks over whole days of the property's calendar: each
// hen counts from her laying start to her stop or archive (both days included), stashes and
// birds that are not hens are left out.
class EggPerBirdService {
public:
    explicit EggPerBirdService(GardenDatabase& db)
        : m_db(db) {}

    // `first` to `last`, both days included.
    HenDayProductivity forWindow(const QStringList& flockIds, const QDate& first, const QDate& last);
    // The same from the first egg log of the flocks on, when that is later than `first`: the days
    // before anyone logged are not days without eggs. Nothing without a log by `last`.
    HenDayProductivity sinceFirstLog(const QStringList& flockIds, const QDate& first, const QDate& last);

private:
    GardenDatabase& m_db;
};

} // namespace vd
