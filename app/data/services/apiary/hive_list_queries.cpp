#include "data/services/apiary/hive_list_queries.h"

#include "data/db/connection.h"
#include "data/db/garden_database.h"
#include "data/repositories/active_property_repository.h"
#include "data/services/apiary/hive_attention_check.h"
#include "data/table/joined_columns.h"

#include <QJsonArray>
#include <QJsonDocument>
#include <algorithm>

namespace vd {

namespace {

// Every character QString::trimmed() takes off the ends of a yard name, for SQL's trim().
const QString& yardNameBlanks() {
    static const QString blanks = [] {
        QString out;
        for (char32_t c = 0; c <= 0xFFFF; ++c)
            if (QChar::isSpace(c))
                out += QChar(static_cast<char16_t>(c));
        return out;
    }();
    return blanks;
}

QString idsJson(const QStringList& ids) {
    return QString::fromUtf8(QJsonDocument(QJsonArray::fromStringList(ids)).toJson(QJsonDocument::Compact));
}

// The listed hives with their yard key, as the table "listed" of a WITH clause that the list's
// statements read from. A reminder's hives narrow it only while one of them is still listed.
class ListedHives {
public:
    ListedHives(GardenDatabase& db, const HiveListScope& scope) {
        const SqlFilter owned =
            ActivePropertyRepository::ownedOrLegacy(QStringLiteral("h.property_id"), scope.propertyId);
        // Each yard's name is trimmed once, not once per hive.
        m_with =
            QStringLiteral("WITH yards AS MATERIALIZED (SELECT id, NULLIF(trim(name, ?), '') AS yard_key "
                           "FROM apiaries), listed AS (SELECT h.id AS id, h.name AS name, "
                           "h.hive_type AS hive_type, COALESCE(y.yard_key, NULLIF(trim(h.yard, ?), ''), '') "
                           "AS yard_key FROM hives AS h LEFT JOIN yards AS y ON y.id = h.apiary_id "
                           "WHERE h.status = 'active' AND ") +
            owned.sql;
        m_binds = {yardNameBlanks(), yardNameBlanks()};
        m_binds.insert(m_binds.end(), owned.binds.begin(), owned.binds.end());
        if (!scope.onlyHiveIds.isEmpty()) {
            const QString only = QStringLiteral(" AND h.id IN (SELECT value FROM json_each(?))");
            SqlValues binds = m_binds;
            binds.push_back(idsJson(scope.onlyHiveIds));
            const auto any = db.selectFirst(
                m_with + only + QStringLiteral(") SELECT EXISTS (SELECT 1 FROM listed)"), binds);
            if (any && Int::fromSql(any->at(0), "listed") != 0) {
                m_with += only;
                m_binds = std::move(binds);
                m_filtered = true;
            }
        }
        m_with += QStringLiteral(") ");
    }
    // The WITH clause, to be followed by a statement that reads "listed".
    const QString& with() const { return m_with; }
    const SqlValues& binds() const { return m_binds; }
    bool filtered() const { return m_filtered; }

private:
    QString m_with;
    SqlValues m_binds;
    bool m_filtered = false;
};

// The list's order: the yards by key in character order, the hives of none last, then name and id.
const QString kListOrder = QStringLiteral("yard_key = '', yard_key, name, id");

void bindCursor(SqlValues& binds, const HiveListCursor& at) {
    binds.push_back(std::int64_t(at.yardKey.isEmpty() ? 1 : 0));
    binds.push_back(at.yardKey);
    binds.push_back(at.name);
    binds.push_back(at.id);
}

} // namespace

bool HiveListOutline::hasYards() const {
    return std::any_of(sections.begin(), sections.end(),
                       [](const HiveListSection& s) { return !s.yardKey.isEmpty(); });
}

HiveListOutline HiveListQueries::outline(const HiveListScope& scope) {
    return m_db.transaction([&] {
        const ListedHives listed(m_db, scope);
        HiveListOutline out;
        out.filtered = listed.filtered();
        m_db.connection()->selectEach(
            listed.with() +
                QStringLiteral(
                    "SELECT yard_key, COUNT(*) FROM listed GROUP BY yard_key ORDER BY yard_key = '', "
                    "yard_key"),
            listed.binds(), [&](ResultRow&& row) {
                const int n = static_cast<int>(Int::fromSql(row.at(1), "count"));
                out.sections.push_back({Text::fromSql(row.at(0), "yard_key"), n});
                out.total += n;
            });
        return out;
    });
}

HiveListWindow HiveListQueries::window(const HiveListScope& scope, const std::optional<HiveListCursor>& after,
                                       const std::optional<HiveListCursor>& until, int limit) {
    return m_db.transaction([&] {
        const ListedHives listed(m_db, scope);
        QString sql = listed.with() + QStringLiteral("SELECT id, name, hive_type, yard_key FROM listed");
        SqlValues binds = listed.binds();
        QStringList where;
        if (after) {
            where << QStringLiteral("(yard_key = '', yard_key, name, id) > (?, ?, ?, ?)");
            bindCursor(binds, *after);
        }
        if (until) {
            where << QStringLiteral("(yard_key = '', yard_key, name, id) <= (?, ?, ?, ?)");
            bindCursor(binds, *until);
        }
        if (!where.isEmpty())
            sql += QStringLiteral(" WHERE ") + where.join(QStringLiteral(" AND "));
        sql += QStringLiteral(" ORDER BY ") + kListOrder;
        // One more than the window tells whether another follows.
        const bool limited = !until && limit >= 0;
        if (limited)
            sql += QStringLiteral(" LIMIT %1").arg(limit + 1);
        HiveListWindow out;
        m_db.connection()->selectEach(sql, binds, [&](ResultRow&& row) {
            out.hives.push_back({Text::fromSql(row.at(0), "id"), Text::fromSql(row.at(1), "name"),
                                 EnumOf<HiveType>::fromSql(row.at(2), "hive_type"),
                                 Text::fromSql(row.at(3), "yard_key")});
        });
        if (until) {
            out.end = until;
        } else if (limited && static_cast<int>(out.hives.size()) > limit) {
            out.hives.pop_back();
            out.end = out.hives.back().cursor();
        }
        return out;
    });
}

QStringList HiveListQueries::hiveIds(const HiveListScope& scope) {
    return m_db.transaction([&] {
        const ListedHives listed(m_db, scope);
        QStringList ids;
        m_db.connection()->selectEach(
            listed.with() + QStringLiteral("SELECT id FROM listed ORDER BY name, id"), listed.binds(),
            [&](ResultRow&& row) { ids << Text::fromSql(row.at(0), "id"); });
        return ids;
    });
}

std::vector<HiveCardSummary> HiveListQueries::cards(const QStringList& hiveIds,
                                                    const HiveAttentionThresholds& limits,
                                                    const QDateTime& now) {
    std::vector<HiveCardSummary> out;
    if (hiveIds.isEmpty())
        return out;
    // Per hive its latest reigning queen and its newest inspection (through the hive's
    // (hive_id, inspected_at) index), in the order of the ids.
    static const QString sql =
        QStringLiteral("SELECT ") + joinedColumns(Queen::declaration(), QStringLiteral("q")) +
        QStringLiteral(", ") + joinedColumns(HiveInspection::declaration(), QStringLiteral("i")) +
        QStringLiteral(
            " FROM json_each(?) AS ids "
            "LEFT JOIN queens AS q ON q.rowid = (SELECT c.rowid FROM queens AS c "
            "WHERE c.hive_id = ids.value AND c.end_date IS NULL "
            "ORDER BY c.introduction_date DESC LIMIT 1) "
            "LEFT JOIN hive_inspections AS i ON i.rowid = (SELECT n.rowid FROM hive_inspections AS n "
            "WHERE n.hive_id = ids.value ORDER BY n.inspected_at DESC LIMIT 1) "
            "ORDER BY ids.key");
    const QString queenId = QStringLiteral("q.id");
    const QString inspectionId = QStringLiteral("i.id");
    out.reserve(static_cast<std::size_t>(hiveIds.size()));
    m_db.connection()->selectEach(sql, {idsJson(hiveIds)}, [&](ResultRow&& row) {
        HiveCardSummary card;
        if (const SqlValue* q = row.find(queenId); q && !isNull(*q))
            card.queen = Queen::fromResult(row, QStringLiteral("q"));
        std::vector<HiveInspection> newest;
        if (const SqlValue* i = row.find(inspectionId); i && !isNull(*i)) {
            card.newestInspection = HiveInspection::fromResult(row, QStringLiteral("i"));
            newest.push_back(*card.newestInspection);
        }
        // The newest inspection alone: the list's chip is no verdict on the hive's history.
        card.attention = HiveAttentionCheck::evaluate(newest, limits, now);
        out.push_back(std::move(card));
    });
    return out;
}

} // namespace vd
