#include "data/services/animals/egg_productivity_service.h"

#include "data/db/garden_database.h"
#include "data/services/animals/egg_days.h"

namespace vd {

EggProductivityReport EggProductivityService::forFlock(const QString& flockId) {
    return forColumn(QStringLiteral("flock_id"), flockId);
}

EggProductivityReport EggProductivityService::forBird(const QString& birdId) {
    return forColumn(QStringLiteral("bird_id"), birdId);
}

EggProductivityReport EggProductivityService::forColumn(const QString& column, const QString& id) {
    const QDate today = EggDays::today();
    EggProductivityReport out;
    out.year = today.year();
    // The same day a year back; 29 February falls on 1 March in a year without one.
    QDate cutOff(out.year - 1, today.month(), today.day());
    if (!cutOff.isValid())
        cutOff = QDate(out.year - 1, 3, 1);
    std::array<std::int64_t, 12> lastYear{};
    std::int64_t lastTotal = 0, lastToDate = 0;
    bool anyLastYear = false;
    // Only last year's and this year's rows (a day of margin for the zones).
    const std::int64_t earliest = EggDays::startOf(QDate(out.year - 1, 1, 1)).toSecsSinceEpoch() - 86'400;
    for (const auto& r : m_db.select(QStringLiteral("SELECT \"logged_for_date\" AS d, \"count\" AS n FROM "
                                                    "\"egg_logs\" WHERE \"") +
                                         column + QStringLiteral("\" = ? AND \"logged_for_date\" >= ?"),
                                     {id, earliest})) {
        const QDate day = EggDays::dayOf(QDateTime::fromSecsSinceEpoch(r.integer(QStringLiteral("d"))));
        const std::int64_t n = r.integer(QStringLiteral("n"));
        if (day.year() == out.year) {
            out.thisYearByMonth[day.month() - 1] += n;
            out.totalThisYear += n;
        } else if (day.year() == out.year - 1) {
            anyLastYear = true;
            lastYear[day.month() - 1] += n;
            lastTotal += n;
            if (day <= cutOff)
                lastToDate += n;
        }
    }
    if (anyLastYear) {
        out.lastYearByMonth = lastYear;
        out.lastYearTotal = lastTotal;
        out.lastYearToDate = lastToDate;
    }
    return out;
}

} // namespace vd
