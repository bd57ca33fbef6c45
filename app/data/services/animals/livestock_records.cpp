/*
 * Reads animals, events and breeding records for the livestock screens, changing nothing. Most
 * lists are a filter and a sort that ends in rowid, so rows with equal dates still come in a fixed
 * order. Place filters come from ownedOrLegacy(), whose SQL and bound values have to be added
 * together and in matching order. active() and pager() share one order, and activeCountsByKind()
 * lists its kinds by it too, so counts and list agree. Traits stored as JSON are decoded here only
 * to collect the colors and coats in use.
 */
#include "data/services/animals/livestock_records.h"

#include "data/db/garden_database.h"
#include "data/repositories/active_property_repository.h"
#include "data/services/animals/keyset_pager.h"
#include "data/services/animals/public/livestock_breeding_traits.h"

#include <algorithm>

namespace vd {

namespace {

// Trimmed texts without blanks or repeats, sorted by character code.
QStringList livestockSortedDistinct(QSet<QString> values) {
    // The set is a copy, so removing the blank entry leaves the caller's set alone. An empty
    // QString equals a null one, so this also drops texts that were only spaces before trimming.
    values.remove(QString());
    QStringList out(values.begin(), values.end());
    // The comparison heeds case: Brown sorts before black, and Black and black stay two entries.
    std::sort(out.begin(), out.end());
    return out;
}

} // namespace

// As in the two functions below, the set is built on the first call and shared afterwards, so the
// returned reference stays valid.
const QSet<QString>& LivestockRecords::animalTables() {
    static const QSet<QString> tables{QStringLiteral("livestock")};
    return tables;
}

const QSet<QString>& LivestockRecords::eventTables() {
    static const QSet<QString> tables{QStringLiteral("livestock_events")};
    return tables;
}

const QSet<QString>& LivestockRecords::breedingTables() {
    static const QSet<QString> tables{QStringLiteral("breeding_records")};
    return tables;
}

// The place filter is put in parentheses so that an OR inside it can't reach past the status test.
std::vector<LivestockData> LivestockRecords::active(const std::optional<QString>& propertyId) {
    const auto owned = ActivePropertyRepository::ownedOrLegacy(QStringLiteral("\"property_id\""), propertyId);
    return m_db.livestock().select(QStringLiteral("\"status\" = 'active' AND (") + owned.sql + u')',
                                   owned.binds, QStringLiteral("\"acquired_date\" DESC, rowid DESC"));
}

std::vector<LivestockData> LivestockRecords::archived() {
    return m_db.livestock().select(QStringLiteral("\"status\" = 'archived'"), {},
                                   QStringLiteral("\"archived_at\" DESC, rowid DESC"));
}

// Builds the pager without reading a row, which is why it needs no database. The place in the
// query counts only for active animals; archived ones are listed from everywhere.
std::shared_ptr<KeysetPager<LivestockData>> LivestockRecords::pager(const LivestockListQuery& query,
                                                                    int pageSize) {
    // The orders of active() and archived(), on the indexes of status, kind and key.
    const QString rowid = QStringLiteral("rowid");
    // rowid settles ties: animals acquired on the same date would otherwise have no definite place
    // at a page border, and a page could repeat or skip one.
    KeysetOrder order = query.archived
                            ? KeysetOrder({{QStringLiteral("\"archived_at\""), true, true}, {rowid, true}})
                            : KeysetOrder({{QStringLiteral("\"acquired_date\""), true}, {rowid, true}});
    // Bound values are added in the order of their question marks: status, then place, then kind.
    // A new condition has to append its SQL and its values at the same point.
    SqlFilter where{QStringLiteral("\"status\" = ?"),
                    {query.archived ? QStringLiteral("archived") : QStringLiteral("active")}};
    if (!query.archived) {
        const auto owned =
            ActivePropertyRepository::ownedOrLegacy(QStringLiteral("\"property_id\""), query.propertyId);
        where.sql += QStringLiteral(" AND ") + owned.sql;
        where.binds.insert(where.binds.end(), owned.binds.begin(), owned.binds.end());
    }
    if (query.kind) {
        where.sql += QStringLiteral(" AND \"kind\" = ?");
        where.binds.push_back(enumName(*query.kind));
    }
    return std::make_shared<KeysetPager<LivestockData>>(
        QStringLiteral("livestock"), std::move(where), std::move(order), pageSize,
        [](const ResultRow& row) { return LivestockData::fromResult(row); });
}

// Counts heads in SQL without loading the animals. A goat row of size 1 and a goat batch of 25
// give 26, and a size below 1 counts as 1, as in countsByKind().
LivestockCounts LivestockRecords::activeCountsByKind(const std::optional<QString>& propertyId) {
    // Kinds in the order they first come in the list: by their newest acquisition, and among
    // kinds acquired last at the same time by the row written last on that date.
    const auto owned = ActivePropertyRepository::ownedOrLegacy(QStringLiteral("\"property_id\""), propertyId);
    SqlValues binds = owned.binds;
    // The place filter stands in the SQL twice, in the grouped part and in the tie lookup, so its
    // values are bound twice.
    binds.insert(binds.end(), owned.binds.begin(), owned.binds.end());
    const QString sql =
        QStringLiteral("WITH k AS (SELECT \"kind\" AS kind, SUM(MAX(\"group_size\", 1)) AS n, "
                       "MAX(\"acquired_date\") AS top FROM \"livestock\" WHERE \"status\" = 'active' AND ") +
        owned.sql +
        QStringLiteral(" GROUP BY \"kind\") SELECT k.kind AS kind, k.n AS n, (SELECT MAX(l.rowid) FROM "
                       "\"livestock\" l WHERE l.\"kind\" = k.kind AND l.\"status\" = 'active' AND "
                       "l.\"acquired_date\" = k.top AND ") +
        owned.sql + QStringLiteral(") AS tie FROM k ORDER BY k.top DESC, tie DESC");
    LivestockCounts out;
    // A kind name the enum doesn't know is left out of the counts.
    for (const auto& row : m_db.select(sql, binds))
        if (const auto kind = enumFromName<LivestockKind>(row.text(QStringLiteral("kind"))))
            out.emplace_back(*kind, row.integer(QStringLiteral("n")));
    return out;
}

std::optional<LivestockData> LivestockRecords::animal(const QString& id) {
    return m_db.livestock().findById(id);
}

std::optional<LivestockEventContext> LivestockRecords::eventContext(const QString& id) {
    const auto row = animal(id);
    if (!row)
        return std::nullopt;
    return LivestockEventContext{row->kind, row->sex};
}

// The limit applies after sorting, so a limit of 5 gives the five latest events.
std::vector<LivestockEvent> LivestockRecords::events(const QString& animalId, int limit) {
    return m_db.livestockEvents().select(QStringLiteral("\"livestock_id\" = ?"), {animalId},
                                         QStringLiteral("\"occurred_at\" DESC, rowid DESC"), limit);
}

// Picks the latest events first and then looks up the animal of each. An event whose animal isn't
// found is skipped after the limit was applied, so the result can be shorter than the limit.
std::vector<HerdEvent> LivestockRecords::herdEvents(LivestockKind kind, int limit) {
    const auto events = m_db.livestockEvents().select(
        QStringLiteral("\"livestock_id\" IN (SELECT id FROM livestock WHERE kind = ?)"), {enumName(kind)},
        QStringLiteral("\"occurred_at\" DESC, rowid DESC"), limit);
    std::vector<HerdEvent> out;
    out.reserve(events.size());
    for (const auto& e : events)
        if (auto animal = m_db.livestock().findById(e.livestockId))
            out.push_back({e, std::move(*animal)});
    return out;
}

// Sorts newest first so that the limit keeps the latest 12, then reverses them into time order. Of
// 15 weighings this returns the 4th to the 15th; an ascending sort with the same limit would
// return the 1st to the 12th.
std::vector<LivestockEvent> LivestockRecords::weightHistory(const QString& animalId) {
    auto rows = m_db.livestockEvents().select(
        QStringLiteral("\"livestock_id\" = ? AND \"event_type\" = 'weighed' AND \"value\" IS NOT NULL"),
        {animalId}, QStringLiteral("\"occurred_at\" DESC, rowid DESC"), 12);
    std::reverse(rows.begin(), rows.end());
    return rows;
}

std::vector<BreedingRecord> LivestockRecords::openBreedingRecords(const QString& animalId) {
    return m_db.breedingRecords().select(
        QStringLiteral("\"livestock_id\" = ? AND \"status\" IN ('pending', 'confirmed')"), {animalId},
        QStringLiteral("\"exposure_date\" DESC, rowid DESC"));
}

// Looks at both parent columns, so the id may be that of a mother or a father.
std::vector<LivestockData> LivestockRecords::offspring(const QString& parentId) {
    return m_db.livestock().select(QStringLiteral("\"mother_id\" = ? OR \"father_id\" = ?"),
                                   {parentId, parentId},
                                   QStringLiteral("\"acquired_date\" DESC, rowid DESC"));
}

// Collects the animal and its descendants in a recursive query and leaves them out, so a choice
// from this list can't close a loop. If A is the mother of B and B of C, then B is offered neither
// itself nor C, but A remains possible.
std::vector<LivestockParentOption> LivestockRecords::parentCandidates(const QString& animalId,
                                                                      LivestockKind kind) {
    // The animal and everything descended from it; UNION stops at a loop in bad data.
    const auto rows = m_db.select(
        QStringLiteral("WITH RECURSIVE line(id) AS (SELECT ? UNION SELECT l.id FROM livestock l JOIN line "
                       "ON l.mother_id = line.id OR l.father_id = line.id) "
                       "SELECT id, name, ear_tag, group_label, sex FROM livestock WHERE kind = ? "
                       "AND sex IN ('female', 'maleIntact') AND id NOT IN (SELECT id FROM line) "
                       "ORDER BY COALESCE(name, ear_tag, group_label, '') COLLATE NOCASE, rowid"),
        {animalId, enumName(kind)});
    std::vector<LivestockParentOption> out;
    out.reserve(rows.size());
    for (const auto& r : rows) {
        // The label falls back from name to ear tag to group label, the same sequence the query
        // sorts by.
        QString label = r.text(QStringLiteral("name"));
        if (label.isEmpty())
            label = r.text(QStringLiteral("ear_tag"));
        if (label.isEmpty())
            label = r.text(QStringLiteral("group_label"));
        if (label.isEmpty())
            label = QStringLiteral("(unnamed)");
        out.push_back(
            {r.text(QStringLiteral("id")), label,
             enumFromName<LivestockSex>(r.text(QStringLiteral("sex"))).value_or(LivestockSex::unknown)});
    }
    return out;
}

// Reads the traits of every animal that has some, whatever its status or place. Text that can't be
// decoded gives empty traits and so adds nothing.
LivestockUsedTraitValues LivestockRecords::usedTraitValues() {
    QSet<QString> colors;
    QSet<QString> coats;
    for (const auto& r : m_db.select(QStringLiteral("SELECT breeding_traits_json AS j FROM livestock "
                                                    "WHERE breeding_traits_json IS NOT NULL"))) {
        const auto traits = LivestockBreedingTraits::decode(r.text(QStringLiteral("j")));
        // Trimmed before it enters the set, so two spellings that differ only in outer spaces
        // become one entry.
        if (traits.color)
            colors.insert(traits.color->trimmed());
        if (traits.coatType)
            coats.insert(traits.coatType->trimmed());
    }
    return {livestockSortedDistinct(colors), livestockSortedDistinct(coats)};
}

// Kinds appear in the order they are first met. Rows of goat 1, sheep 12 and goat 0 give goat 2
// and sheep 12, as a size below 1 still counts as one head.
LivestockCounts LivestockRecords::countsByKind(const std::vector<LivestockData>& animals) {
    LivestockCounts out;
    for (const auto& a : animals) {
        // The iterator is dereferenced only when the kind was found. Otherwise a new entry starts
        // at 0, and the size is added to the reference emplace_back() returns.
        const auto it =
            std::find_if(out.begin(), out.end(), [&](const auto& c) { return c.first == a.kind; });
        (it == out.end() ? out.emplace_back(a.kind, 0) : *it).second +=
            std::max<std::int64_t>(a.groupSize, 1);
    }
    return out;
}

} // namespace vd
