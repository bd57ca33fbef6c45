#include "data/services/apiary/hive_log_queries.h"

#include "data/db/garden_database.h"
#include "data/tables/hives_table.h"

namespace vd {

const QSet<QString>& HiveLogQueries::hiveListTables() {
    static const QSet<QString> tables{QStringLiteral("hives"), QStringLiteral("hive_inspections")};
    return tables;
}

std::vector<LoggedTarget> HiveLogQueries::activeHivesWithLastInspection() {
    std::vector<LoggedTarget> rows;
    for (const auto& r : m_db.select(QStringLiteral(
             "SELECT h.id, h.name, (SELECT MAX(i.inspected_at) FROM hive_inspections i WHERE i.hive_id = "
             "h.id) AS last "
             "FROM hives h WHERE h.status = 'active' ORDER BY h.name COLLATE NOCASE, h.rowid"))) {
        LoggedTarget row{r.text(QStringLiteral("id")), r.text(QStringLiteral("name")), std::nullopt};
        if (const SqlValue* last = r.find(QStringLiteral("last"));
            last && std::holds_alternative<std::int64_t>(*last))
            row.lastLogged = QDateTime::fromSecsSinceEpoch(std::get<std::int64_t>(*last));
        rows.push_back(std::move(row));
    }
    return rows;
}

QStringList HiveLogQueries::activeHiveIds() {
    QStringList ids;
    for (const auto& hive : m_db.hives().select(QStringLiteral("\"status\" = 'active'")))
        ids << hive.id;
    return ids;
}

std::optional<QString> HiveLogQueries::hiveName(const QString& hiveId) {
    if (const auto hive = m_db.hives().findById(hiveId))
        return hive->name;
    return std::nullopt;
}

} // namespace vd
