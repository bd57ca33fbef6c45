#pragma once

#include "data/db/garden_database.h"

#include <QDateTime>
#include <cstdint>

namespace vd::test {

// Short spellings for the values the table tests store and read back.
inline QDateTime at(qint64 secs) {
    return QDateTime::fromSecsSinceEpoch(secs);
}
inline QString s(const char* text) {
    return QString::fromUtf8(text);
}
inline SqlValue n(std::int64_t v) {
    return v;
}

inline std::int64_t countWhere(GardenDatabase& db, const char* table, const char* where,
                               const SqlValues& binds) {
    // Table and column names are constants of the tests.
    const auto row = db.selectFirst(QStringLiteral("SELECT COUNT(*) AS c FROM %1 WHERE %2")
                                        .arg(QLatin1String(table), QLatin1String(where)),
                                    binds);
    return row ? row->integer(QStringLiteral("c")) : -1;
}

inline SqlValue storedValue(GardenDatabase& db, const char* table, const char* column, const QString& id) {
    const auto row = db.selectFirst(QStringLiteral("SELECT %1 AS v FROM %2 WHERE id = ?")
                                        .arg(QLatin1String(column), QLatin1String(table)),
                                    {id});
    return row ? row->value(QStringLiteral("v")) : SqlValue{QStringLiteral("<no row>")};
}

} // namespace vd::test
