#pragma once

#include "data/services/animals/public/hen_day_productivity.h"

#include <QDate>
#include <QStringList>

namespace vd {

class GardenDatabase;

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
