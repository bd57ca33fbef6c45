#include "data/services/reports/livestock_production_tallies.h"

#include "data/db/garden_database.h"
#include "data/repositories/user_profile_repository.h"
#include "data/services/animals/livestock_units.h"

namespace vd {

namespace {

std::optional<QString> talliedUnit(const ResultRow& r) {
    if (isNull(r.value(QStringLiteral("unit"))))
        return std::nullopt;
    return r.text(QStringLiteral("unit"));
}

} // namespace

const QSet<QString>& livestockProductionTallyTables() {
    static const QSet<QString> tables{QStringLiteral("livestock"), QStringLiteral("livestock_events"),
                                      QStringLiteral("flocks"), QStringLiteral("birds"),
                                      QStringLiteral("user_profile")};
    return tables;
}

LivestockProductionTallies computeLivestockProductionTallies(GardenDatabase& db, const QDateTime& now) {
    LivestockProductionTallies out;
    const QDate today = now.toLocalTime().date();
    const qint64 monthStart =
        QDateTime(QDate(today.year(), today.month(), 1), QTime(0, 0)).toSecsSinceEpoch();
    const qint64 yearStart = QDateTime(QDate(today.year(), 1, 1), QTime(0, 0)).toSecsSinceEpoch();
    db.transaction([&] {
        if (const auto profile = UserProfileRepository(db).loadProfile())
            out.units = profile->units;
        for (const auto& r :
             db.select(QStringLiteral("SELECT DISTINCT kind FROM livestock WHERE status = 'active'")))
            if (const auto k = enumFromName<LivestockKind>(r.text(QStringLiteral("kind"))))
                out.kindsPresent.insert(*k);
        // Summed in SQL per kind and unit as logged; converted once per group.
        const auto sums = [&](const char* type, qint64 since, auto convert,
                              std::map<LivestockKind, double>& into) {
            for (const auto& r :
                 db.select(QStringLiteral(
                               "SELECT l.kind AS kind, lower(trim(e.unit)) AS unit, SUM(e.value) AS total "
                               "FROM livestock_events e JOIN livestock l ON l.id = e.livestock_id "
                               "WHERE e.event_type = ? AND e.occurred_at >= ? AND e.value IS NOT NULL "
                               "GROUP BY l.kind, lower(trim(e.unit))"),
                           {QString::fromLatin1(type), since}))
                if (const auto k = enumFromName<LivestockKind>(r.text(QStringLiteral("kind"))))
                    into[*k] += convert(talliedUnit(r), r.real(QStringLiteral("total")));
        };
        const Units units = out.units;
        sums(
            "milkLogged", monthStart,
            [units](const std::optional<QString>& unit, double amount) {
                return LivestockUnits::milkIn(units, unit, amount);
            },
            out.milkThisMonthByKind);
        sums("sheared", yearStart, &LivestockUnits::toPounds, out.fleeceThisYearLbByKind);
        for (const auto& r :
             db.select(QStringLiteral("SELECT kind, SUM(dressed_weight_lb) AS total FROM livestock "
                                      "WHERE processed_date >= ? AND dressed_weight_lb IS NOT NULL "
                                      "GROUP BY kind"),
                       {yearStart}))
            if (const auto k = enumFromName<LivestockKind>(r.text(QStringLiteral("kind"))))
                out.meatThisYearLbByKind[*k] += r.real(QStringLiteral("total"));
        for (const auto& r : db.select(QStringLiteral("SELECT DISTINCT kind FROM flocks")))
            if (const auto k = enumFromName<FlockKind>(r.text(QStringLiteral("kind"))))
                out.flockKindsPresent.insert(*k);
        for (const auto& r :
             db.select(QStringLiteral("SELECT f.kind AS kind, SUM(b.dressed_weight_lb) AS total "
                                      "FROM birds b JOIN flocks f ON f.id = b.flock_id "
                                      "WHERE b.processed_date >= ? AND b.dressed_weight_lb IS NOT NULL "
                                      "GROUP BY f.kind"),
                       {yearStart}))
            if (const auto k = enumFromName<FlockKind>(r.text(QStringLiteral("kind"))))
                out.poultryMeatThisYearLbByFlockKind[*k] += r.real(QStringLiteral("total"));
    });
    return out;
}

} // namespace vd
