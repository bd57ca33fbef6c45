#include "data/services/animals/egg_productivity_service.h"

#include "data/db/garden_database.h"
#include "data/services/animals/public/egg_days.h"

namespace vd {

EggProductivityReport EggProductivityService::forFlock(const QString& flockId) {
    return forColumn(QStringLiteral("flock_id"), flockId);
}

EggProductivityReport EggProductivityService::forBird(const QString& birdId) {
    return forColumn(QStringLiteral("bird_id"), birdId);
}

namespace {

// One report filled row by row; the cut-off is the same day a year back (29 February falls on
// 1 March in a year without one).
class EggReportAccumulator {
public:
    explicit EggReportAccumulator(const QDate& today) {
        m_out.year = today.year();
        m_cutOff = QDate(m_out.year - 1, today.month(), today.day());
        if (!m_cutOff.isValid())
            m_cutOff = QDate(m_out.year - 1, 3, 1);
    }
    void add(const QDate& day, std::int64_t n) {
        if (day.year() == m_out.year) {
            m_out.thisYearByMonth[day.month() - 1] += n;
            m_out.totalThisYear += n;
        } else if (day.year() == m_out.year - 1) {
            m_anyLastYear = true;
            m_lastYear[day.month() - 1] += n;
            m_lastTotal += n;
            if (day <= m_cutOff)
                m_lastToDate += n;
        }
    }
    EggProductivityReport report() const {
        EggProductivityReport out = m_out;
        if (m_anyLastYear) {
            out.lastYearByMonth = m_lastYear;
            out.lastYearTotal = m_lastTotal;
            out.lastYearToDate = m_lastToDate;
        }
        return out;
    }

private:
    EggProductivityReport m_out;
    QDate m_cutOff;
    std::array<std::int64_t, 12> m_lastYear{};
    std::int64_t m_lastTotal = 0, m_lastToDate = 0;
    bool m_anyLastYear = false;
};

// Only last year's and this year's rows (a day of margin for the zones).
std::int64_t eggReportEarliest(const QDate& today) {
    return EggDays::startOf(QDate(today.year() - 1, 1, 1)).toSecsSinceEpoch() - 86'400;
}

} // namespace

EggProductivityReport EggProductivityService::forColumn(const QString& column, const QString& id) {
    const QDate today = EggDays::today();
    EggReportAccumulator report(today);
    for (const auto& r : m_db.select(QStringLiteral("SELECT \"logged_for_date\" AS d, \"count\" AS n FROM "
                                                    "\"egg_logs\" WHERE \"") +
                                         column + QStringLiteral("\" = ? AND \"logged_for_date\" >= ?"),
                                     {id, eggReportEarliest(today)}))
        report.add(EggDays::dayOf(QDateTime::fromSecsSinceEpoch(r.integer(QStringLiteral("d")))),
                   r.integer(QStringLiteral("n")));
    return report.report();
}

std::map<QString, EggProductivityReport> EggProductivityService::forBirdsOf(const QString& flockId) {
    const QDate today = EggDays::today();
    std::map<QString, EggReportAccumulator> reports;
    for (const auto& r :
         m_db.select(QStringLiteral("SELECT \"bird_id\" AS b, \"logged_for_date\" AS d, "
                                    "\"count\" AS n FROM \"egg_logs\" WHERE \"flock_id\" = ? "
                                    "AND \"bird_id\" IS NOT NULL AND \"logged_for_date\" >= ?"),
                     {flockId, eggReportEarliest(today)})) {
        auto it = reports.try_emplace(r.text(QStringLiteral("b")), today).first;
        it->second.add(EggDays::dayOf(QDateTime::fromSecsSinceEpoch(r.integer(QStringLiteral("d")))),
                       r.integer(QStringLiteral("n")));
    }
    std::map<QString, EggProductivityReport> out;
    for (const auto& [bird, report] : reports)
        out.emplace(bird, report.report());
    return out;
}

} // namespace vd
