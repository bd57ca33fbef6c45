#include "data/services/reports/egg_production_report_service.h"

#include "data/db/garden_database.h"
#include "data/db/raw_rows.h"
#include "data/db/row_tally.h"
#include "data/services/animals/public/egg_days.h"
#include "data/services/properties/public/property_naming.h"
#include "data/table/column.h"
#include "data/tables/flocks_table.h"
#include "data/tables/properties_table.h"
#include "platform/clock.h"

#include <QSet>
#include <algorithm>

namespace vd {

namespace {

// The bird events the timeline marks.
const char* const kEggReportEvents =
    "('broody', 'molt', 'startedLaying', 'stoppedLaying', 'illness', 'injury')";

// The logs of the report's flocks (l): one flock, or every flock of the place and of none, or
// every flock there is; never a log whose flock is gone.
struct EggScope {
    QString sql;
    SqlValues binds;
};

EggScope eggScopeOf(const QString& column, const std::optional<QString>& flockId,
                    const std::optional<QString>& propertyId) {
    if (flockId)
        return {column + QStringLiteral(" = ?"), {*flockId}};
    if (propertyId)
        return {column + QStringLiteral(" IN (SELECT \"id\" FROM \"flocks\" WHERE \"property_id\" IS NULL OR "
                                        "\"property_id\" = '' OR \"property_id\" = ?)"),
                {*propertyId}};
    return {column + QStringLiteral(" IN (SELECT \"id\" FROM \"flocks\")"), {}};
}

EggScope eggLogScope(const std::optional<QString>& flockId, const std::optional<QString>& propertyId) {
    return eggScopeOf(QStringLiteral("l.\"flock_id\""), flockId, propertyId);
}

EggScope eggBirdScope(const std::optional<QString>& flockId, const std::optional<QString>& propertyId) {
    return eggScopeOf(QStringLiteral("b.\"flock_id\""), flockId, propertyId);
}

std::int64_t eggInteger(const SqlValue& v) {
    if (const auto* i = std::get_if<std::int64_t>(&v))
        return *i;
    if (const auto* d = std::get_if<double>(&v))
        return std::int64_t(*d);
    if (const auto* t = std::get_if<QString>(&v))
        return t->toLongLong();
    return 0;
}

EggKindKey eggKindOf(const SqlValue& v) {
    if (std::holds_alternative<std::monostate>(v))
        return std::nullopt;
    return enumFromName<PoultryKind>(std::get_if<QString>(&v) ? *std::get_if<QString>(&v) : QString());
}

// The first instant of each window's first day and of tomorrow, on the property's calendar.
struct EggWindows {
    std::int64_t week, month, year, end;
};

EggWindows eggWindowsOf(const QDate& today) {
    return {EggDays::startOf(today.addDays(-6)).toSecsSinceEpoch(),
            EggDays::startOf(today.addDays(-29)).toSecsSinceEpoch(),
            EggDays::startOf(QDate(today.year(), 1, 1)).toSecsSinceEpoch(),
            EggDays::startOf(today.addDays(1)).toSecsSinceEpoch()};
}

constexpr std::int64_t kEggYearByHenAfterDays = 90;

// A hen's eggs of a window from its logs there: stash finds left out of the last 7 and 30 days, as
// the year keeps them. A hen with no log in the window is not in its list.
QString eggWindowSumSql(EggBirdWindow window, SqlValues& binds, const EggWindows& w) {
    const std::int64_t from = window == EggBirdWindow::last7    ? w.week
                              : window == EggBirdWindow::last30 ? w.month
                                                                : w.year;
    binds.push_back(from);
    binds.push_back(w.end);
    const QString stash =
        window == EggBirdWindow::yearToDate ? QString() : QStringLiteral(" AND l.\"is_stash_find\" = 0");
    // Past the first months a year's logs are most of the file: the sums walk the logs hen by hen
    // (the index by hen and day, no sort of the year's logs) rather than the year's days.
    const bool byHen = window == EggBirdWindow::yearToDate && w.end - w.year > kEggYearByHenAfterDays * 86400;
    const QString day =
        byHen ? QStringLiteral("+l.\"logged_for_date\"") : QStringLiteral("l.\"logged_for_date\"");
    return day + QStringLiteral(" >= ? AND ") + day + QStringLiteral(" < ?") + stash;
}

// The eggs by stored day, kind, stash, size and flock with each group's first log, kept by this
// connection beside the file (see ensureRowTally): a few rows a day however many hens log, so a
// report reads them instead of every log of every year. A group whose logs are all gone keeps a
// row without a first; it is not there for the report.
const RowTallyShape& eggReportDayShape() {
    static const RowTallyShape shape{
        .name = QStringLiteral("egg_report_days"),
        .table = QStringLiteral("egg_logs"),
        .keys = {QStringLiteral("day"), QStringLiteral("kind"), QStringLiteral("stash"),
                 QStringLiteral("size"), QStringLiteral("flock_id")},
        .keyValues = {QStringLiteral("%1.logged_for_date"), QStringLiteral("%1.poultry_kind"),
                      QStringLiteral("%1.is_stash_find"), QStringLiteral("%1.size"),
                      QStringLiteral("%1.flock_id")},
        .counted = {},
        .followed = {QStringLiteral("logged_for_date"), QStringLiteral("poultry_kind"),
                     QStringLiteral("is_stash_find"), QStringLiteral("size"), QStringLiteral("flock_id"),
                     QStringLiteral("count")},
        // Through the report's index of the logs, which leads with the same columns.
        .firstAgain = QStringLiteral(
            "SELECT MIN(rowid) FROM egg_logs WHERE logged_for_date IS %1.logged_for_date AND poultry_kind IS "
            "%1.poultry_kind AND is_stash_find IS %1.is_stash_find AND size IS %1.size AND flock_id IS "
            "%1.flock_id"),
        .fill = {},
        .summed = QStringLiteral("%1.count"),
    };
    return shape;
}

} // namespace

std::vector<BirdEggSummary> EggProductionReportService::birds(const EggBirdsQuery& query,
                                                              const std::optional<EggBirdKey>& after,
                                                              int limit) {
    const EggScope scope = eggLogScope(query.flockId, query.propertyId);
    const EggScope birdScope = eggBirdScope(query.flockId, query.propertyId);
    const EggWindows w = eggWindowsOf(EggDays::today());
    SqlValues binds;
    const QString inWindow = eggWindowSumSql(query.window, binds, w);
    binds.insert(binds.end(), scope.binds.begin(), scope.binds.end());
    QString sql =
        QStringLiteral(
            "SELECT t.\"bird\", t.\"eggs\", b.\"name\", b.\"breed\" FROM (SELECT l.\"bird_id\" AS \"bird\", "
            "SUM(l.\"count\") AS \"eggs\" FROM \"egg_logs\" l WHERE ") +
        inWindow + QStringLiteral(" AND l.\"bird_id\" IS NOT NULL AND ") + scope.sql +
        QStringLiteral(" GROUP BY l.\"bird_id\"");
    if (after) {
        // Most eggs first, then by id: the window after the last hen read.
        sql += QStringLiteral(" HAVING SUM(l.\"count\") < ? OR (SUM(l.\"count\") = ? AND l.\"bird_id\" > ?)");
        binds.push_back(after->eggs);
        binds.push_back(after->eggs);
        binds.push_back(after->birdId);
    }
    // Named only when the hen is one of the scope's.
    sql += QStringLiteral(" ORDER BY \"eggs\" DESC, \"bird\" ASC LIMIT ?) t LEFT JOIN \"birds\" b ON "
                          "b.\"id\" = t.\"bird\" AND ") +
           birdScope.sql + QStringLiteral(" ORDER BY t.\"eggs\" DESC, t.\"bird\" ASC");
    binds.push_back(std::int64_t(std::max(0, limit)));
    binds.insert(binds.end(), birdScope.binds.begin(), birdScope.binds.end());
    std::vector<BirdEggSummary> out;
    for (const ResultRow& row : m_db.select(sql, binds)) {
        BirdEggSummary s;
        s.birdId = row.text(row.name(0));
        s.count = eggInteger(row.at(1));
        s.label = row.text(row.name(2));
        if (!std::holds_alternative<std::monostate>(row.at(3)))
            s.subtitle = row.text(row.name(3));
        out.push_back(std::move(s));
    }
    return out;
}

EggProductionReportData EggProductionReportService::build(const std::optional<QString>& flockId,
                                                          const std::optional<QString>& propertyId) {
    EggProductionReportData out;
    out.asOf = Clock::now();
    const QDate today = EggDays::today();
    const EggScope scope = eggLogScope(flockId, propertyId);
    const EggScope birdScope = eggBirdScope(flockId, propertyId);

    // The flocks the report lists: those of the scope with birds or logs in it.
    std::vector<Flock> placeFlocks;
    for (Flock& f : m_db.flocks().select({}, {}, QStringLiteral("rowid")))
        if ((!flockId || f.id == *flockId) &&
            (!propertyId || !f.propertyId || f.propertyId->isEmpty() || *f.propertyId == *propertyId))
            placeFlocks.push_back(std::move(f));
    QSet<QString> used;
    for (const char* table : {"birds", "egg_logs"})
        for (const ResultRow& row :
             m_db.select(QStringLiteral("SELECT DISTINCT l.\"flock_id\" FROM \"") +
                             QString::fromLatin1(table) + QStringLiteral("\" l WHERE ") + scope.sql,
                         scope.binds))
            used.insert(row.text(row.name(0)));
    const auto properties = m_db.properties().select({}, {}, QStringLiteral("rowid"));
    for (const Flock& f : placeFlocks) {
        if (!used.contains(f.id))
            continue;
        QString label = f.name;
        if (f.propertyId)
            for (const Property& p : properties)
                if (p.id == *f.propertyId)
                    label = propertyDisplayName(p, properties);
        out.flockLocationLabels[f.id] = label;
        out.flocks.push_back(f);
    }

    // The scope's birds' events, marked on their days and this year's months.
    for (const ResultRow& row :
         m_db.select(QStringLiteral("SELECT e.\"occurred_at\", e.\"event_type\", b.\"name\" FROM "
                                    "\"bird_events\" e JOIN \"birds\" b "
                                    "ON b.\"id\" = e.\"bird_id\" WHERE e.\"event_type\" IN ") +
                         QString::fromLatin1(kEggReportEvents) + QStringLiteral(" AND ") + birdScope.sql +
                         QStringLiteral(" ORDER BY e.rowid"),
                     birdScope.binds)) {
        const auto type = enumFromName<BirdEventType>(row.text(row.name(1)));
        if (!type)
            continue;
        const BirdEventMarker marker{row.text(row.name(2)), *type};
        const QDate day = EggDays::dayOf(DateTime::fromSql(row.at(0), "occurred_at"));
        out.eventsByDay[day].push_back(marker);
        if (day.year() == today.year())
            out.eventsByMonth[day.month()].push_back(marker);
    }

    // The eggs by stored day, kind, stash, size and flock, with each group's first log, from the
    // tally of the logs. The days, the kinds in the order their first log came and the eggs of each
    // size all come from them.
    std::map<int, std::array<std::int64_t, 12>> years;
    std::map<PoultryKind, std::int64_t> firstLogOfKind;
    const EggScope tallyScope = eggScopeOf(QStringLiteral("t.\"flock_id\""), flockId, propertyId);
    m_db.transaction([&] {
        ensureRowTally(m_db, eggReportDayShape());
        // The groups come mostly in the order the tally was filled, by day: each day read once for
        // its run of rows.
        std::optional<SqlValue> lastStored;
        QDate day;
        forEachRawRow(
            m_db,
            QStringLiteral("SELECT t.\"day\", t.\"kind\", t.\"stash\", t.\"size\", t.\"n\", t.\"first\" FROM "
                           "temp.\"egg_report_days\" t WHERE t.\"first\" IS NOT NULL AND ") +
                tallyScope.sql,
            tallyScope.binds, [&](const RawRow& row) {
                SqlValue stored = row.value(0);
                if (!lastStored || *lastStored != stored) {
                    day = EggDays::dayOf(DateTime::fromSql(stored, "logged_for_date"));
                    lastStored = std::move(stored);
                }
                const EggKindKey kind = eggKindOf(row.value(1));
                const std::int64_t n = eggInteger(row.value(4));
                out.dailyByKind[day][kind] += n;
                if (eggInteger(row.value(2)) != 0)
                    out.stashDailyByKind[day][kind] += n;
                out.monthlyByKind[day.year()][day.month()][kind] += n;
                years[day.year()][std::size_t(day.month() - 1)] += n;
                if (!row.isNull(3))
                    if (const auto size = enumFromName<EggSize>(QString::fromUtf8(row.text(3))))
                        out.sizeByKind[*size][kind] += n;
                if (kind) {
                    const std::int64_t first = row.integer(5);
                    const auto seen = firstLogOfKind.find(*kind);
                    if (seen == firstLogOfKind.end() || first < seen->second)
                        firstLogOfKind[*kind] = first;
                }
            });
    });
    for (auto it = years.rbegin(); it != years.rend() && out.yearTotals.size() < 5; ++it)
        out.yearTotals.push_back({it->first, it->second});
    std::vector<std::pair<std::int64_t, PoultryKind>> kindsInOrder;
    for (const auto& [kind, first] : firstLogOfKind)
        kindsInOrder.emplace_back(first, kind);
    std::sort(kindsInOrder.begin(), kindsInOrder.end());
    for (const auto& entry : kindsInOrder)
        out.kinds.push_back(entry.second);

    // The hens' first windows; the lists read on from there.
    out.hasPerBirdLogs =
        m_db.selectFirst(QStringLiteral("SELECT 1 FROM \"egg_logs\" l WHERE l.\"bird_id\" IS NOT NULL AND ") +
                             scope.sql + QStringLiteral(" LIMIT 1"),
                         scope.binds)
            .has_value();
    if (out.hasPerBirdLogs) {
        const auto first = [&](EggBirdWindow window) {
            return birds({flockId, propertyId, window}, std::nullopt, kEggReportFirstBirds);
        };
        out.birdsLast7Days = first(EggBirdWindow::last7);
        out.birdsLast30Days = first(EggBirdWindow::last30);
        out.birdsYearToDate = first(EggBirdWindow::yearToDate);
    }
    return out;
}

} // namespace vd
