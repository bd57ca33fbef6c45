#pragma once

#include "data/db/garden_database.h"
#include "data/services/planning/tombstoned_delete.h"
#include "data/stream/query_stream.h"
#include "data/table/joined_columns.h"
#include "data/tables/crops_table.h"
#include "data/tables/varieties_table.h"
#include "platform/clock.h"

#include <QUuid>
#include <memory>
#include <vector>

namespace vd {

// A list of varieties kept in a table of (id, variety_id, note, created_at, updated_at): the
// wishlist and the perennial plans. At most one row per variety through add; deletes leave a
// tombstone so a paired installation drops the row too.
template <class RowT, class EntryT> class VarietyListStore {
public:
    explicit VarietyListStore(GardenDatabase& db)
        : m_db(db) {}

    static QString table() { return QString::fromLatin1(RowT::declaration().sqlName); }

    // The variety's row id: the one there, or a new one. One transaction, so two quick calls for
    // the same variety leave one row.
    QString add(const QString& varietyId) {
        return m_db.transaction([&] {
            if (const auto existing = m_db.selectFirst(QStringLiteral("SELECT id FROM ") + table() +
                                                           QStringLiteral(" WHERE variety_id = ? LIMIT 1"),
                                                       {varietyId}))
                return existing->text(QStringLiteral("id"));
            const QString id = QUuid::createUuid().toString(QUuid::WithoutBraces);
            const std::int64_t now = Clock::nowSeconds();
            m_db.execute(QStringLiteral("INSERT INTO ") + table() +
                             QStringLiteral(" (id, variety_id, created_at, updated_at) VALUES (?, ?, ?, ?)"),
                         {id, varietyId, now, now}, {TableUpdate{table(), UpdateKind::insert}});
            return id;
        });
    }

    void remove(const QString& id) { deleteWithTombstone(m_db, table(), id); }

    void removeByVariety(const QString& varietyId) {
        m_db.transaction([&] {
            for (const auto& row : m_db.select(QStringLiteral("SELECT id FROM ") + table() +
                                                   QStringLiteral(" WHERE variety_id = ?"),
                                               {varietyId}))
                remove(row.text(QStringLiteral("id")));
        });
    }

    bool contains(const QString& varietyId) {
        return m_db
            .selectFirst(QStringLiteral("SELECT 1 AS x FROM ") + table() +
                             QStringLiteral(" WHERE variety_id = ? LIMIT 1"),
                         {varietyId})
            .has_value();
    }

    // Newest first; rows whose variety or crop is gone are left out.
    std::shared_ptr<QueryStream<std::vector<EntryT>>> watch() {
        const QSet<QString> tables{table(), QStringLiteral("varieties"), QStringLiteral("crops")};
        return m_db.watch<std::vector<EntryT>>(tables, [](GardenDatabase& db) { return entries(db); });
    }

    static std::vector<EntryT> entries(GardenDatabase& db) {
        static const QString sql =
            QStringLiteral("SELECT ") + joinedColumns(RowT::declaration(), QStringLiteral("l")) +
            QStringLiteral(", ") + joinedColumns(Variety::declaration(), QStringLiteral("v")) +
            QStringLiteral(", ") + joinedColumns(Crop::declaration(), QStringLiteral("c")) +
            QStringLiteral(" FROM ") + table() +
            QStringLiteral(
                " AS l INNER JOIN varieties AS v ON v.id = l.variety_id "
                "INNER JOIN crops AS c ON c.id = v.crop_id ORDER BY l.created_at DESC, l.rowid DESC");
        std::vector<EntryT> out{};
        for (const auto& row : db.select(sql))
            out.push_back(EntryT{RowT::fromResult(row, QStringLiteral("l")),
                                 Variety::fromResult(row, QStringLiteral("v")),
                                 Crop::fromResult(row, QStringLiteral("c"))});
        return out;
    }

private:
    GardenDatabase& m_db;
};

} // namespace vd
