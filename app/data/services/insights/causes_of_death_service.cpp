/*
 * Builds two views of plant deaths from the same two sources: counts per cause, and the single
 * entries behind one cause. Plantings archived with a reason count as one death each, while
 * partial-loss events count by their quantity. Both views apply the same scope, the same cutoff
 * and the same perennial flag, so an entry list can be matched to its count; a change to a filter
 * in one has to be made in the other. Reading and sorting happen on each call, with no state kept
 * between them.
 */
#include "data/services/insights/causes_of_death_service.h"

#include "data/db/garden_database.h"
#include "data/enums/enum_support.h"
#include "data/services/properties/public/property_naming.h"

#include <algorithm>
#include <map>

namespace vd {

namespace {

// A fixed 365 days, not a calendar year: from 1 March 2024 it reaches back to 2 March 2023,
// because 29 February lies between.
constexpr qint64 kDeathYearSecs = 365LL * 24 * 60 * 60;

// ?1: the scope's place, NULL for every place.
const QString kDeathScopeClause =
    QStringLiteral("(?1 IS NULL OR p.property_id IS NULL OR p.property_id = ?1)");

// Turns a missing scope into SQL NULL, which the "?1 IS NULL" test in the queries reads as every
// place. An empty string would instead be compared as a property id.
SqlValue deathScopeBind(const std::optional<QString>& scope) {
    return scope ? SqlValue(*scope) : SqlValue();
}

// Keeps a NULL time apart from a real one, since callers fall back to the planting's start date
// when there is none. Stored values are seconds since the epoch.
std::optional<QDateTime> deathTimeOf(const ResultRow& row, const QString& column) {
    const SqlValue* v = row.find(column);
    if (!v || isNull(*v))
        return std::nullopt;
    return QDateTime::fromSecsSinceEpoch(row.integer(column), Qt::LocalTime);
}

// Text that matches no known reason gives no value, and the counting loops skip such a row.
std::optional<ArchivedReason> deathReasonOf(const ResultRow& row) {
    return enumFromName<ArchivedReason>(row.text(QStringLiteral("reason")));
}

// The plant's name: the variety's and the crop's ("Cherokee purple Tomato"), the crop's alone
// for an unspecified variety, the variety id when the catalogue rows are gone.
QString deathLabelOf(const ResultRow& row) {
    // planting_found is the id from the joined planting, so it is NULL when a loss event outlived
    // its planting. The label is then built from a question mark, as there is no variety id left
    // to show either.
    const SqlValue* planting = row.find(QStringLiteral("planting_found"));
    if (!planting || isNull(*planting))
        return displayName(QStringLiteral("?"));
    const SqlValue* crop = row.find(QStringLiteral("crop_name"));
    if (!crop || isNull(*crop))
        return displayName(row.text(QStringLiteral("variety_id")));
    const QString variety = row.text(QStringLiteral("variety_name"));
    const QString cropName = row.text(QStringLiteral("crop_name"));
    // The comparison uses the raw stored name, before displayName can alter it.
    if (variety == QStringLiteral("Unspecified"))
        return displayName(cropName);
    return displayName(variety) + u' ' + displayName(cropName);
}

} // namespace

std::optional<QDateTime> CausesOfDeathService::cutoff(DeathWindow window, const QDateTime& now) {
    if (window == DeathWindow::allTime)
        return std::nullopt;
    return now.addSecs(-kDeathYearSecs);
}

const QSet<QString>& CausesOfDeathService::tables() {
    static const QSet<QString> kTables{QStringLiteral("plantings"), QStringLiteral("planting_loss_events")};
    return kTables;
}

std::vector<CauseOfDeathCount> CausesOfDeathService::causes(DeathWindow window,
                                                            const std::optional<QString>& scopePropertyId,
                                                            const QDateTime& now) const {
    const auto from = cutoff(window, now);
    const SqlValue scope = deathScopeBind(scopePropertyId);
    // INDEXED BY makes SQLite reject the statement when that index is missing or can't serve the
    // query, so renaming the index or rewording the status and reason conditions can break this
    // read. The left joins keep plantings whose variety or crop is gone; COALESCE then counts them
    // as annuals.
    static const QString kWholeSql =
        QStringLiteral("SELECT p.archived_reason AS reason, p.archived_at AS archived_at, "
                       "p.started_date AS started_date, COALESCE(c.is_perennial, 0) AS perennial "
                       "FROM plantings p INDEXED BY idx_plantings_deaths "
                       "LEFT JOIN varieties v ON v.id = p.variety_id LEFT JOIN crops c ON c.id = v.crop_id "
                       "WHERE p.status = 'archived' AND p.archived_reason IS NOT NULL AND ") +
        kDeathScopeClause;
    // Without a scope an event of a planting that is gone still counts (as an annual).
    static const QString kPartialSql = QStringLiteral(
        "SELECT e.reason AS reason, e.quantity AS quantity, "
        "COALESCE(c.is_perennial, 0) AS perennial "
        "FROM planting_loss_events e LEFT JOIN plantings p ON p.id = e.planting_id "
        "LEFT JOIN varieties v ON v.id = p.variety_id LEFT JOIN crops c ON c.id = v.crop_id "
        "WHERE e.reason IS NOT NULL AND (?2 IS NULL OR e.occurred_at >= ?2) "
        "AND (?1 IS NULL OR (p.id IS NOT NULL AND (p.property_id IS NULL OR p.property_id = ?1)))");

    std::vector<CauseOfDeathCount> counts;
    // Maps each reason and perennial flag to a position in counts. Positions stay valid while the
    // vector grows, where pointers to its elements would not, and the vector itself keeps the
    // order in which the groups were first met.
    std::map<std::pair<ArchivedReason, bool>, std::size_t> at;
    const auto add = [&](ArchivedReason reason, bool perennial, int n) {
        const auto key = std::make_pair(reason, perennial);
        auto it = at.find(key);
        if (it == at.end()) {
            // The size is taken before the push, so it is the index the new group is about to get.
            it = at.emplace(key, counts.size()).first;
            counts.push_back({reason, 0, perennial});
        }
        counts[it->second].count += n;
    };

    for (const ResultRow& row : m_db.select(kWholeSql, {scope})) {
        const auto reason = deathReasonOf(row);
        if (!reason || !isPlantDeath(*reason))
            continue;
        if (from) {
            // A planting archived without a time is dated by its start. The window is therefore
            // tested here and not in the SQL, where a NULL archived_at would have dropped the row.
            const auto when = deathTimeOf(row, QStringLiteral("archived_at"))
                                  .value_or(QDateTime::fromSecsSinceEpoch(
                                      row.integer(QStringLiteral("started_date")), Qt::LocalTime));
            if (when < *from)
                continue;
        }
        add(*reason, row.integer(QStringLiteral("perennial")) != 0, 1);
    }
    // With no cutoff ?2 is NULL and the query takes events of any date.
    const SqlValue fromBind = from ? SqlValue(std::int64_t{from->toSecsSinceEpoch()}) : SqlValue();
    for (const ResultRow& row : m_db.select(kPartialSql, {scope, fromBind})) {
        const auto reason = deathReasonOf(row);
        if (!reason || !isPlantDeath(*reason))
            continue;
        // Adds the number of plants lost, into the same group as whole plantings: two annuals
        // archived for a cause plus one event of 3 annuals for it give a count of 5.
        add(*reason, row.integer(QStringLiteral("perennial")) != 0,
            static_cast<int>(row.integer(QStringLiteral("quantity"))));
    }
    std::stable_sort(
        counts.begin(), counts.end(),
        [](const CauseOfDeathCount& a, const CauseOfDeathCount& b) { return a.count > b.count; });
    return counts;
}

std::vector<CauseOfDeathEntry> CausesOfDeathService::deathsFor(const DeathsForCauseKey& key,
                                                               const std::optional<QString>& scopePropertyId,
                                                               const QDateTime& now) const {
    // Reasons that are not deaths never appear in the counts, so they get an empty list here
    // without a query.
    if (!isPlantDeath(key.cause))
        return {};
    const auto from = cutoff(key.window, now);
    const SqlValue scope = deathScopeBind(scopePropertyId);
    const SqlValue reason(enumName(key.cause));
    static const QString kLabelColumns =
        QStringLiteral("p.id AS planting_found, p.variety_id AS variety_id, v.name AS variety_name, "
                       "c.name AS crop_name, COALESCE(c.is_perennial, 0) AS perennial ");
    static const QString kCatalogueJoins =
        QStringLiteral("LEFT JOIN varieties v ON v.id = p.variety_id LEFT JOIN crops c ON c.id = v.crop_id ");
    static const QString kWholeSql =
        QStringLiteral("SELECT p.id AS planting_id, p.archived_at AS archived_at, "
                       "p.started_date AS started_date, ") +
        kLabelColumns + QStringLiteral("FROM plantings p ") + kCatalogueJoins +
        QStringLiteral("WHERE p.status = ?2 AND p.archived_reason = ?3 AND ") + kDeathScopeClause;
    static const QString kPartialSql =
        QStringLiteral("SELECT e.planting_id AS planting_id, e.quantity AS quantity, "
                       "e.occurred_at AS occurred_at, ") +
        kLabelColumns +
        QStringLiteral("FROM planting_loss_events e LEFT JOIN plantings p ON p.id = e.planting_id ") +
        kCatalogueJoins +
        QStringLiteral(
            "WHERE e.reason = ?3 AND (?2 IS NULL OR e.occurred_at >= ?2) "
            "AND (?1 IS NULL OR (p.id IS NOT NULL AND (p.property_id IS NULL OR p.property_id = ?1)))");

    std::vector<CauseOfDeathEntry> entries;
    // ?2 holds the status in this query but the cutoff in the partial-loss one, so the order of
    // the bound values differs between the two calls.
    for (const ResultRow& row :
         m_db.select(kWholeSql, {scope, SqlValue(enumName(PlantingStatus::archived)), reason})) {
        // The counts are split by this flag, so without the check the list for an annual cause
        // would also hold the perennials lost to it.
        if ((row.integer(QStringLiteral("perennial")) != 0) != key.perennial)
            continue;
        const QDateTime date = deathTimeOf(row, QStringLiteral("archived_at"))
                                   .value_or(QDateTime::fromSecsSinceEpoch(
                                       row.integer(QStringLiteral("started_date")), Qt::LocalTime));
        if (from && date < *from)
            continue;
        // A whole planting is entered with quantity 1 and the partial flag false; loss events
        // below carry their own quantity and true.
        entries.push_back({row.text(QStringLiteral("planting_id")), deathLabelOf(row), 1, false, date});
    }
    const SqlValue fromBind = from ? SqlValue(std::int64_t{from->toSecsSinceEpoch()}) : SqlValue();
    for (const ResultRow& row : m_db.select(kPartialSql, {scope, fromBind, reason})) {
        if ((row.integer(QStringLiteral("perennial")) != 0) != key.perennial)
            continue;
        entries.push_back(
            {row.text(QStringLiteral("planting_id")), deathLabelOf(row),
             static_cast<int>(row.integer(QStringLiteral("quantity"))), true,
             QDateTime::fromSecsSinceEpoch(row.integer(QStringLiteral("occurred_at")), Qt::LocalTime)});
    }
    // Entries of equal date keep whole plantings ahead of partial losses, because the whole ones
    // were added first.
    std::stable_sort(entries.begin(), entries.end(),
                     [](const CauseOfDeathEntry& a, const CauseOfDeathEntry& b) { return a.date > b.date; });
    return entries;
}

} // namespace vd
