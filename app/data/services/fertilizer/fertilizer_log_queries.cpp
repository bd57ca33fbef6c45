#include "data/services/fertilizer/fertilizer_log_queries.h"

#include "data/db/garden_database.h"
#include "data/helpers/property_time_zone.h"
#include "data/plot_area.h"
#include "data/tables/zones_table.h"
#include "platform/clock.h"

#include <algorithm>

namespace vd {

namespace {

std::vector<FertilizerApplication> applicationsOf(GardenDatabase& db, const QString& targetId,
                                                  EntityType type) {
    return db.fertilizerApplications().select(QStringLiteral("\"target_type\" = ? AND \"target_id\" = ?"),
                                              {enumName(type), targetId},
                                              QStringLiteral("\"applied_at\" DESC, rowid DESC"));
}

std::optional<double> realOrNone(const SqlValue& v) {
    if (isNull(v))
        return std::nullopt;
    if (const auto* d = std::get_if<double>(&v))
        return *d;
    if (const auto* i = std::get_if<std::int64_t>(&v))
        return static_cast<double>(*i);
    return std::nullopt;
}

struct SetupShare {
    QString id;
    std::optional<double> coverageSqft;
    double share = 1;
};

std::vector<SetupShare> setupsKeyed(GardenDatabase& db, const QString& key) {
    std::vector<SetupShare> out;
    for (const auto& r : db.select(QStringLiteral("SELECT id, coverage_sqft FROM fertigation_setups "
                                                  "WHERE attached_unit_key = ?"),
                                   {key}))
        out.push_back({r.text(QStringLiteral("id")), realOrNone(r.value(QStringLiteral("coverage_sqft")))});
    return out;
}

// Nitrogen of the year's measured refills, each set-up's pounds poured times its N fraction
// times the target's share of it; one pass over the refills.
double refillNitrogen(GardenDatabase& db, const std::vector<SetupShare>& setups, std::int64_t from,
                      std::int64_t to) {
    if (setups.empty())
        return 0;
    QStringList marks;
    SqlValues binds;
    for (const auto& s : setups) {
        marks << QStringLiteral("?");
        binds.push_back(s.id);
    }
    binds.push_back(from);
    binds.push_back(to);
    const auto rows = db.select(
        QStringLiteral("SELECT e.setup_id AS setup, SUM(e.quantity_lb * s.fertilizer_n_pct) AS n "
                       "FROM fertigation_events e JOIN fertigation_setups s ON s.id = e.setup_id "
                       "WHERE e.setup_id IN (") +
            marks.join(QStringLiteral(", ")) +
            QStringLiteral(
                ") AND e.type = 'refilled' AND e.quantity_lb IS NOT NULL AND s.fertilizer_n_pct > 0 "
                "AND e.occurred_at >= ? AND e.occurred_at < ? GROUP BY e.setup_id"),
        binds);
    double sum = 0;
    for (const auto& r : rows) {
        const QString id = r.text(QStringLiteral("setup"));
        for (const auto& s : setups)
            if (s.id == id) {
                sum += s.share * realOrNone(r.value(QStringLiteral("n"))).value_or(0);
                break;
            }
    }
    return sum;
}

} // namespace

std::vector<FertilizerApplication> FertilizerLogQueries::applicationsForTarget(const QString& targetId,
                                                                               EntityType targetType) {
    return applicationsOf(m_db, targetId, targetType);
}

std::shared_ptr<QueryStream<std::vector<FertilizerApplication>>>
FertilizerLogQueries::watchApplicationsForTarget(GardenDatabase& db, const QString& targetId,
                                                 EntityType targetType) {
    return db.watch<std::vector<FertilizerApplication>>(
        {QStringLiteral("fertilizer_applications")},
        std::function<std::vector<FertilizerApplication>(GardenDatabase&)>(
            [targetId, targetType](GardenDatabase& own) {
                return applicationsOf(own, targetId, targetType);
            }));
}

std::vector<FertilizerProduct> FertilizerLogQueries::products() {
    return m_db.fertilizerProducts().select({}, {}, QStringLiteral("\"name\" COLLATE NOCASE, rowid"));
}

FertSeasonSummary FertilizerLogQueries::seasonSummary(std::optional<double> areaSqft, const QString& targetId,
                                                      EntityType targetType, std::optional<QDateTime> now) {
    const int year = asPropertyTime(now.value_or(Clock::now())).date().year();
    const std::int64_t from = propertyDateTime(QDate(year, 1, 1), QTime(0, 0)).toSecsSinceEpoch();
    const std::int64_t to = propertyDateTime(QDate(year + 1, 1, 1), QTime(0, 0)).toSecsSinceEpoch();
    // One pass over the target's feedings: the area is that of the first one logged with an area,
    // found again by its row id.
    const auto totals = m_db.selectFirst(
        QStringLiteral(
            "SELECT n, lb, unknown, (SELECT area_sqft FROM fertilizer_applications WHERE rowid = first_area) "
            "AS area FROM (SELECT COUNT(*) AS n, TOTAL(lb_n) AS lb, SUM(lb_n IS NULL) AS unknown, "
            "MIN(CASE WHEN area_sqft IS NOT NULL THEN rowid END) AS first_area FROM fertilizer_applications "
            "WHERE target_type = ? AND target_id = ? AND applied_at >= ? AND applied_at < ?)"),
        {enumName(targetType), targetId, from, to});
    FertSeasonSummary out;
    if (totals) {
        out.applicationCount = static_cast<int>(totals->integer(QStringLiteral("n")));
        out.totalLbN = totals->real(QStringLiteral("lb"));
        out.hasUnknownN = totals->integer(QStringLiteral("unknown")) > 0;
        out.areaSqft = areaSqft ? areaSqft : realOrNone(totals->value(QStringLiteral("area")));
    } else {
        out.areaSqft = areaSqft;
    }
    out.fertigationLbN = fertigationNitrogen(targetType, targetId, from, to);
    out.totalLbN += out.fertigationLbN;
    return out;
}

double FertilizerLogQueries::fertigationNitrogen(EntityType targetType, const QString& targetId,
                                                 std::int64_t from, std::int64_t to) {
    if (targetType == EntityType::property)
        return refillNitrogen(m_db, setupsKeyed(m_db, QStringLiteral("property:") + targetId), from, to);
    if (targetType != EntityType::zone)
        return 0;
    // Older set-ups were keyed to the plot itself and feed it whole.
    std::vector<SetupShare> setups = setupsKeyed(m_db, QStringLiteral("zone:") + targetId);
    const auto plot = m_db.zones().findById(targetId);
    if (plot && plot->irrigationZoneId) {
        auto onZone = setupsKeyed(m_db, QStringLiteral("irrigationZone:") + *plot->irrigationZoneId);
        if (!onZone.empty()) {
            const auto plotArea = PlotArea::of(*plot);
            const auto plotsOnZone =
                m_db.zones().count(QStringLiteral("\"irrigation_zone_id\" = ?"), {*plot->irrigationZoneId});
            for (auto& s : onZone) {
                s.share = plotArea && s.coverageSqft && *s.coverageSqft > 0
                              ? std::min(1.0, *plotArea / *s.coverageSqft)
                              : 1.0 / static_cast<double>(std::max<std::int64_t>(1, plotsOnZone));
                setups.push_back(s);
            }
        }
    }
    return refillNitrogen(m_db, setups, from, to);
}

} // namespace vd
