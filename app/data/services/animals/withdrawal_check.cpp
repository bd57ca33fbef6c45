#include "data/services/animals/withdrawal_check.h"

#include "data/db/garden_database.h"
#include "data/tables/birds_table.h"
#include "platform/clock.h"

#include <cmath>

namespace vd {

std::optional<WithdrawalLeft> WithdrawalCheck::forBird(const QString& birdId) {
    const auto bird = m_db.birds().findById(birdId);
    if (!bird)
        return std::nullopt;
    return latest(QStringLiteral("(t.\"target_type\" = 'bird' AND t.\"target_id\" = ?) OR "
                                 "(t.\"target_type\" = 'flock' AND t.\"target_id\" = ?)"),
                  {birdId, bird->flockId});
}

std::optional<WithdrawalLeft> WithdrawalCheck::forLivestock(const QString& animalId) {
    return latest(QStringLiteral("t.\"target_type\" = 'livestock' AND t.\"target_id\" = ?"), {animalId});
}

std::optional<WithdrawalLeft> WithdrawalCheck::latest(const QString& targets, const SqlValues& binds) {
    const QDateTime now = Clock::now();
    std::optional<WithdrawalLeft> out;
    qint64 longest = 0;
    for (const auto& row :
         m_db.select(QStringLiteral("SELECT tt.\"name\" AS name, t.\"applied_at\" AS applied, "
                                    "tt.\"withdrawal_period_days\" AS days FROM \"treatments\" t JOIN "
                                    "\"treatment_types\" tt ON tt.\"id\" = t.\"treatment_type_id\" WHERE (") +
                         targets + QStringLiteral(") AND tt.\"withdrawal_period_days\" > 0"),
                     binds)) {
        // Calendar days from the application, so a clock change shifts nothing.
        const QDateTime applied = QDateTime::fromSecsSinceEpoch(row.integer(QStringLiteral("applied")));
        const QDateTime ends = applied.addDays(row.integer(QStringLiteral("days")));
        const qint64 left = now.secsTo(ends);
        if (left > longest) {
            longest = left;
            out = WithdrawalLeft{row.text(QStringLiteral("name")),
                                 static_cast<int>(std::ceil(static_cast<double>(left) / 86400.0))};
        }
    }
    return out;
}

} // namespace vd
