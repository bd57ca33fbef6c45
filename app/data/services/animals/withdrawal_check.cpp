#include "data/services/animals/withdrawal_check.h"

#include "data/db/garden_database.h"
#include "data/helpers/property_time_zone.h"
#include "data/tables/birds_table.h"
#include "platform/clock.h"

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
    const QDate today = asPropertyTime(Clock::now()).date();
    std::optional<WithdrawalLeft> out;
    for (const auto& row :
         m_db.select(QStringLiteral("SELECT tt.\"name\" AS name, t.\"applied_at\" AS applied, "
                                    "tt.\"withdrawal_period_days\" AS days FROM \"treatments\" t JOIN "
                                    "\"treatment_types\" tt ON tt.\"id\" = t.\"treatment_type_id\" WHERE (") +
                         targets + QStringLiteral(") AND tt.\"withdrawal_period_days\" > 0"),
                     binds)) {
        // Calendar days of the place from the day of the application, so a clock change shifts nothing.
        const QDate applied =
            asPropertyTime(QDateTime::fromSecsSinceEpoch(row.integer(QStringLiteral("applied")))).date();
        const qint64 left = today.daysTo(applied.addDays(row.integer(QStringLiteral("days"))));
        if (left > 0 && (!out || left > out->daysLeft))
            out = WithdrawalLeft{row.text(QStringLiteral("name")), static_cast<int>(left)};
    }
    return out;
}

} // namespace vd
