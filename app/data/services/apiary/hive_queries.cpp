/*
 * Reads the hive tables for the apiary screens with one short select per question and keeps no
 * rows between calls. The readers that take a place add its ownership filter to a status test, and
 * those for one hive's records filter on its id and mostly return the newest first. Archived hives
 * are read in windows, each ending at a cursor that the next one starts after. Finding where a
 * hive stands combines several reads, going from a stay away to the home yard, the hive and the
 * place.
 */
#include "data/services/apiary/hive_queries.h"

#include "data/db/garden_database.h"
#include "data/repositories/active_property_repository.h"
#include "data/tables/properties_table.h"

#include <QHash>

namespace vd {

namespace {

// Holds one placeholder, so the hive id has to be the first bind of any filter that starts with
// it.
const QString kByHive = QStringLiteral("\"hive_id\" = ?");
const QString kActiveHive = QStringLiteral("\"status\" = 'active'");

} // namespace

const QSet<QString>& HiveQueries::hiveTables() {
    static const QSet<QString> tables{QStringLiteral("hives")};
    return tables;
}

const QSet<QString>& HiveQueries::hiveListTables() {
    static const QSet<QString> tables{QStringLiteral("hives"), QStringLiteral("hive_inspections")};
    return tables;
}

// Properties belong here because resolveLocation falls back to the place's coordinates when
// neither the yard nor the hive has any.
const QSet<QString>& HiveQueries::locationTables() {
    static const QSet<QString> tables{QStringLiteral("hives"), QStringLiteral("hive_location_periods"),
                                      QStringLiteral("apiaries"), QStringLiteral("properties")};
    return tables;
}

std::vector<Hive> HiveQueries::activeHives(const std::optional<QString>& propertyId) {
    // The filter brings its own SQL and binds. The parentheses around it keep an OR inside from
    // slipping past the status test and letting archived hives in.
    const SqlFilter owned =
        ActivePropertyRepository::ownedOrLegacy(QStringLiteral("\"property_id\""), propertyId);
    return m_db.hives().select(kActiveHive + QStringLiteral(" AND (") + owned.sql + u')', owned.binds,
                               QStringLiteral("\"name\" ASC"));
}

std::optional<Hive> HiveQueries::firstActiveHive(const std::optional<QString>& propertyId) {
    const SqlFilter owned =
        ActivePropertyRepository::ownedOrLegacy(QStringLiteral("\"property_id\""), propertyId);
    // Must keep the same filter and order as activeHives, or this would stop being the first hive
    // of that list.
    auto first = m_db.hives().select(kActiveHive + QStringLiteral(" AND (") + owned.sql + u')', owned.binds,
                                     QStringLiteral("\"name\" ASC"), 1);
    if (first.empty())
        return std::nullopt;
    return std::move(first.front());
}

ArchivedHivesWindow HiveQueries::archivedWindow(const std::optional<QString>& propertyId,
                                                const std::optional<ArchivedHiveCursor>& after,
                                                const std::optional<ArchivedHiveCursor>& until, int limit) {
    const SqlFilter owned =
        ActivePropertyRepository::ownedOrLegacy(QStringLiteral("\"property_id\""), propertyId);
    // An archived hive's updated_at is its archive time. The archived hives' index in this order
    // starts the walk at the cursor's time.
    QString where = QStringLiteral("\"status\" = 'archived' AND (") + owned.sql + u')';
    // Binds are positional: the ownership filter's come first, then those of `after`, then those
    // of `until`, in the order the conditions are appended below.
    SqlValues binds = owned.binds;
    const auto bindCursor = [&](const ArchivedHiveCursor& c) {
        // The time goes in twice, once for the plain range and once for the tie test, followed by
        // name and id for rows archived in the same second.
        binds.insert(binds.end(), {c.archivedAt, c.archivedAt, c.name, c.id});
    };
    // Strictly after the cursor. With a cursor at time 100, name B, a hive at 99 passes whatever
    // its name, one at 100 named C passes, and one at 100 named A does not.
    if (after) {
        where += QStringLiteral(
            " AND \"updated_at\" <= ? AND (\"updated_at\" < ? OR (\"name\", \"id\") > (?, ?))");
        bindCursor(*after);
    }
    // The mirror test, but it includes the cursor's own row. A window up to a cursor and the next
    // one after it therefore meet without a gap or a shared hive.
    if (until) {
        where += QStringLiteral(
            " AND \"updated_at\" >= ? AND (\"updated_at\" > ? OR (\"name\", \"id\") <= (?, ?))");
        bindCursor(*until);
    }
    // One more than the window tells whether another follows.
    const bool limited = !until && limit >= 0;
    ArchivedHivesWindow out;
    out.hives =
        m_db.hives().select(where, binds, QStringLiteral("\"updated_at\" DESC, \"name\" ASC, \"id\" ASC"),
                            limited ? limit + 1 : -1);
    // Here `limit` is ignored: the caller rereads a known stretch, which may have grown or shrunk
    // since, and its end stays where it was.
    if (until) {
        out.end = until;
    } else if (limited && static_cast<int>(out.hives.size()) > limit) {
        // With a limit of 2 and rows a, b, c, the extra c is dropped and the cursor is taken from
        // b, so the next window begins with c. When only a and b come back, no end is set, meaning
        // nothing follows.
        out.hives.pop_back();
        out.end = ArchivedHiveCursor::of(out.hives.back());
    }
    return out;
}

int HiveQueries::archivedHiveCount(const std::optional<QString>& propertyId) {
    const SqlFilter owned =
        ActivePropertyRepository::ownedOrLegacy(QStringLiteral("\"property_id\""), propertyId);
    return static_cast<int>(
        m_db.hives().count(QStringLiteral("\"status\" = 'archived' AND (") + owned.sql + u')', owned.binds));
}

std::optional<Hive> HiveQueries::hiveById(const QString& hiveId) {
    return m_db.hives().findById(hiveId);
}

std::vector<Hive> HiveQueries::emptyHives(const QString& exceptHiveId) {
    // A hive qualifies when it has no queen rows at all or when each of its queens has an end
    // date. The subquery names hives.id in full because queens has an id of its own.
    return m_db.hives().select(
        kActiveHive + QStringLiteral(" AND \"id\" <> ? AND NOT EXISTS (SELECT 1 FROM queens q WHERE "
                                     "q.hive_id = hives.id AND q.end_date IS NULL)"),
        {exceptHiveId}, QStringLiteral("\"name\" ASC"));
}

std::vector<HiveEvent> HiveQueries::eventsFor(const QString& hiveId) {
    return m_db.hiveEvents().select(kByHive, {hiveId}, QStringLiteral("\"occurred_at\" DESC"));
}

std::vector<HiveInspection> HiveQueries::inspectionsFor(const QString& hiveId) {
    return m_db.hiveInspections().select(kByHive, {hiveId}, QStringLiteral("\"inspected_at\" DESC"));
}

std::vector<HoneyHarvest> HiveQueries::harvestsFor(const QString& hiveId) {
    return m_db.honeyHarvests().select(kByHive, {hiveId}, QStringLiteral("\"harvested_at\" DESC"));
}

std::vector<QueenCell> HiveQueries::queenCellsFor(const QString& hiveId) {
    return m_db.queenCells().select(kByHive, {hiveId}, QStringLiteral("\"created_at\" DESC"));
}

std::vector<Queen> HiveQueries::queensFor(const QString& hiveId) {
    return m_db.queens().select(kByHive, {hiveId}, QStringLiteral("\"introduction_date\" DESC"));
}

std::optional<Queen> HiveQueries::currentQueen(const QString& hiveId) {
    // If several queens of the hive have no end date, the one introduced last is taken.
    const auto rows = m_db.queens().select(kByHive + QStringLiteral(" AND \"end_date\" IS NULL"), {hiveId},
                                           QStringLiteral("\"introduction_date\" DESC"), 1);
    if (rows.empty())
        return std::nullopt;
    return rows.front();
}

std::optional<HiveInspection> HiveQueries::newestInspection(const QString& hiveId) {
    auto rows = m_db.hiveInspections().select(kByHive, {hiveId}, QStringLiteral("\"inspected_at\" DESC"), 1);
    if (rows.empty())
        return std::nullopt;
    return std::move(rows.front());
}

ApiaryHarvestsHead HiveQueries::apiaryHarvestsHead(int newest) {
    // Both through the (hive, harvested) index: the count is the index's, not the rows'.
    return m_db.transaction([&] {
        // One transaction covers both reads, so the count and the list describe the same state
        // even if a harvest is written in between.
        ApiaryHarvestsHead head;
        const auto count = m_db.selectFirst(
            QStringLiteral("SELECT COUNT(*) FROM \"honey_harvests\" WHERE \"hive_id\" IS NULL"));
        head.count = count ? int(Int::fromSql(count->at(0), "count")) : 0;
        head.newest = m_db.honeyHarvests().select(QStringLiteral("\"hive_id\" IS NULL"), {},
                                                  QStringLiteral("\"harvested_at\" DESC"), newest);
        return head;
    });
}

std::vector<Apiary> HiveQueries::apiaries() {
    return m_db.apiaries().select({}, {}, QStringLiteral("\"name\" ASC"));
}

std::vector<HiveLocationPeriod> HiveQueries::stays(const QString& hiveId) {
    return m_db.hiveLocationPeriods().select(kByHive, {hiveId}, QStringLiteral("\"started_at\" DESC"));
}

ResolvedHiveLocation HiveQueries::resolveLocation(const QString& hiveId, const QDateTime& at,
                                                  const std::optional<QString>& propertyId) {
    const std::optional<Hive> hive = hiveById(hiveId);
    if (!hive)
        return ResolvedHiveLocation{.label = QStringLiteral("unknown"), .noCoordinates = true};
    // Stays are compared in whole seconds, so any fraction in `at` is dropped.
    const qint64 when = at.toSecsSinceEpoch();
    // The start is included and the end is not: a stay from 1000 to 2000 covers 1999 but not 2000.
    // An open stay covers everything from its start, and of overlapping stays the latest started
    // wins.
    const auto covering = m_db.hiveLocationPeriods().select(
        kByHive + QStringLiteral(" AND \"started_at\" <= ? AND (\"ended_at\" IS NULL OR \"ended_at\" > ?)"),
        {hiveId, when, when}, QStringLiteral("\"started_at\" DESC"), 1);
    if (!covering.empty()) {
        const HiveLocationPeriod& stay = covering.front();
        if (stay.destinationApiaryId) {
            const auto yard = m_db.apiaries().findById(*stay.destinationApiaryId);
            // The yard answers only with both coordinates. Otherwise the stay's own label and
            // position are used, without a yard id.
            if (yard && yard->latitude && yard->longitude)
                return ResolvedHiveLocation{yard->name, yard->latitude, yard->longitude, yard->id, false};
        }
        const QString label = stay.label.value_or(QStringLiteral("away"));
        if (stay.latitude && stay.longitude)
            return ResolvedHiveLocation{label, stay.latitude, stay.longitude, std::nullopt, false};
        // A covering stay without a position ends the search here. Falling through to the home
        // yard would show the hive at home while it is away.
        return ResolvedHiveLocation{.label = label, .noCoordinates = true};
    }
    // Stays empty when the hive has no yard or its yard row is gone. The label is then the plain
    // word "home".
    std::optional<Apiary> home;
    if (hive->apiaryId)
        home = m_db.apiaries().findById(*hive->apiaryId);
    ResolvedHiveLocation out{.label = home ? home->name : QStringLiteral("home"),
                             .apiaryId = home ? std::optional<QString>(home->id) : std::nullopt};
    // Only the coordinates move down this chain. The label and yard id remain the home yard's even
    // when the position comes from the hive or the place.
    if (home && home->latitude && home->longitude) {
        out.latitude = home->latitude;
        out.longitude = home->longitude;
    } else if (hive->latitude && hive->longitude) {
        out.latitude = hive->latitude;
        out.longitude = hive->longitude;
    } else if (propertyId) {
        if (const auto place = m_db.properties().findById(*propertyId)) {
            out.latitude = place->latitude;
            out.longitude = place->longitude;
        }
    }
    return out;
}

std::vector<HiveTag> HiveQueries::tagsOf(const std::vector<Hive>& hives) {
    // All yards are read once up front, so a long sheet of tags doesn't cost a lookup per hive.
    QHash<QString, QString> yardNames;
    for (const Apiary& yard : m_db.apiaries().all())
        yardNames.insert(yard.id, yard.name);
    std::vector<HiveTag> tags;
    tags.reserve(hives.size());
    for (const Hive& hive : hives) {
        QString yard = hive.apiaryId ? yardNames.value(*hive.apiaryId) : QString();
        // A yard that is missing, unnamed or named with blanks only gives way to the hive's free
        // text.
        if (yard.trimmed().isEmpty())
            yard = hive.yard.value_or(QString());
        tags.push_back(HiveTag{hive.id, hive.name, yard.trimmed(), hive.establishedDate});
    }
    return tags;
}

std::vector<LoggedTarget> HiveQueries::activeHivesWithLastInspection() {
    std::vector<LoggedTarget> rows;
    // The subquery keeps hives that were never inspected, with a NULL time. Names sort without
    // regard to ASCII case, unlike in activeHives, and equal names keep their row order.
    for (const auto& r : m_db.select(QStringLiteral(
             "SELECT h.id, h.name, (SELECT MAX(i.inspected_at) FROM hive_inspections i WHERE i.hive_id = "
             "h.id) AS last "
             "FROM hives h WHERE h.status = 'active' ORDER BY h.name COLLATE NOCASE, h.rowid"))) {
        LoggedTarget row{r.text(QStringLiteral("id")), r.text(QStringLiteral("name")), std::nullopt};
        // A NULL fails the integer test, so a hive without inspections keeps an empty lastLogged
        // instead of showing 1970.
        if (const SqlValue* last = r.find(QStringLiteral("last"));
            last && std::holds_alternative<std::int64_t>(*last))
            row.lastLogged = QDateTime::fromSecsSinceEpoch(std::get<std::int64_t>(*last));
        rows.push_back(std::move(row));
    }
    return rows;
}

QStringList HiveQueries::activeHiveIds() {
    QStringList ids;
    // No order is asked for, so callers can't rely on the sequence of the ids.
    for (const auto& hive : m_db.hives().select(kActiveHive))
        ids << hive.id;
    return ids;
}

// Status is not checked, so an archived hive still gives its name.
std::optional<QString> HiveQueries::hiveName(const QString& hiveId) {
    if (const auto hive = m_db.hives().findById(hiveId))
        return hive->name;
    return std::nullopt;
}

} // namespace vd
