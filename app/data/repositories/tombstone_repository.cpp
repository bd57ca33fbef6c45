#include "data/repositories/tombstone_repository.h"

#include "data/db/garden_database.h"
#include "data/db/synced_tables.h"
#include "data/helpers/new_uuid.h"
#include "data/repositories/device_identity_repository.h"
#include "data/repositories/tombstone_row_key.h"
#include "data/table/table_base.h"
#include "data/tables/deleted_rows_table.h"
#include "platform/clock.h"

#include <QDebug>
#include <array>
#include <functional>
#include <string_view>

namespace vd {

namespace {

bool isUpdateGuarded(const QString& table) {
    const QByteArray name = table.toUtf8();
    const std::string_view key(name.constData(), static_cast<std::size_t>(name.size()));
    for (const auto& t : kUpdateGuardedTables)
        if (t == key)
            return true;
    return false;
}

// A table whose rows tombstones may delete or restore: synced and in the schema, with a key.
const TableDeclaration* tombstoneTarget(const QString& table) {
    if (!isSyncedTable(table))
        return nullptr;
    const TableDeclaration* decl = GardenDatabase::declarationNamed(table);
    if (!decl || decl->primaryKey.empty())
        return nullptr;
    return decl;
}

QString quoted(const QString& name) {
    return u'"' + name + u'"';
}

// The condition naming one row by its key (column names from the schema, values bound), or
// nothing when the row id does not fit the table's key.
struct RowMatch {
    QString where;
    SqlValues binds;
};

std::optional<RowMatch> rowMatch(const TableDeclaration& decl, const QString& rowId) {
    const QStringList columns = decl.primaryKeyNames();
    const auto values = TombstoneRowKey::split(rowId, columns.size());
    if (!values)
        return std::nullopt;
    RowMatch match;
    for (qsizetype i = 0; i < columns.size(); ++i) {
        if (i > 0)
            match.where += QStringLiteral(" AND ");
        match.where += quoted(columns[i]) + QStringLiteral(" = ?");
        match.binds.push_back(values->at(i));
    }
    return match;
}

// Peer text in a log line: short, one line.
QString printable(const QString& text) {
    QString out = text.left(120);
    for (QChar& c : out)
        if (!c.isPrint())
            c = u'?';
    return out;
}

void logRefused(const QString& table, const QString& rowId, const char* why) {
    qInfo().noquote() << QStringLiteral("Tombstone refused (%1): table \"%2\", row \"%3\"")
                             .arg(QString::fromLatin1(why), printable(table), printable(rowId));
}

// The tables a write to `sqlName` reports: itself when it is a table of the schema.
QSet<QString> tablesUpdatedFor(const QString& sqlName) {
    if (GardenDatabase::declarationNamed(sqlName))
        return {sqlName};
    return {};
}

// Keeps at most one tombstone per row: inserts one, or updates the one there with what
// `changesFor` gives. Read and write share one transaction, so two callers cannot both insert.
void upsertTombstone(GardenDatabase& db, const QString& entityTable, const QString& rowId,
                     const QDateTime& deletedAt, const QString& deviceId,
                     const std::optional<QString>& payloadJson,
                     const std::function<DeletedRowsCompanion(const DeletedRow&)>& changesFor) {
    db.transaction([&] {
        const auto existing = db.deletedRows().selectOne(
            QStringLiteral("\"entity_table\" = ? AND \"row_id\" = ?"), {entityTable, rowId});
        if (!existing) {
            db.deletedRows().insert(DeletedRowsCompanion{
                .id = newUuid(),
                .entityTable = entityTable,
                .rowId = rowId,
                .deletedAt = deletedAt,
                .deviceId = deviceId,
                .payloadJson = payloadJson,
            });
            return;
        }
        const DeletedRowsCompanion changes = changesFor(*existing);
        if (!changes.toColumns().empty())
            db.deletedRows().update(changes, QStringLiteral("\"id\" = ?"), {existing->id});
    });
}

} // namespace

void TombstoneRepository::record(const QString& entityTable, const QString& rowId,
                                 const std::optional<QString>& payloadJson) {
    const QString deviceId = DeviceIdentityRepository(m_db).currentId();
    // Read and write under one lock so two callers cannot both insert a tombstone for the row.
    const QDateTime now = Clock::now();
    upsertTombstone(m_db, entityTable, rowId, now, deviceId, payloadJson, [&](const DeletedRow&) {
        DeletedRowsCompanion changes{.deletedAt = now, .deviceId = deviceId};
        if (payloadJson)
            changes.payloadJson = *payloadJson;
        return changes;
    });
}

bool TombstoneRepository::deleteAndRecord(const QString& entityTable, const QString& rowId) {
    const TableDeclaration* decl = tombstoneTarget(entityTable);
    if (!decl)
        return false;
    const auto match = rowMatch(*decl, rowId);
    if (!match)
        return false;
    return m_db.transaction([&] {
        const auto row = m_db.selectFirst(QStringLiteral("SELECT * FROM ") + quoted(entityTable) +
                                              QStringLiteral(" WHERE ") + match->where,
                                          match->binds);
        if (!row)
            return false;
        const QString payload = QString::fromStdString(row->toStoredMap().dump());
        TableUpdates updates;
        for (const auto& t : tablesUpdatedFor(entityTable))
            updates.push_back(TableUpdate{t, UpdateKind::any, rowChangeKeys(*decl, *row)});
        const int deleted = m_db.execute(QStringLiteral("DELETE FROM ") + quoted(entityTable) +
                                             QStringLiteral(" WHERE ") + match->where,
                                         match->binds, updates);
        if (deleted == 0)
            return false;
        record(entityTable, rowId, payload);
        return true;
    });
}

int TombstoneRepository::deleteMatchingAndRecord(const QString& entityTable, const QString& where,
                                                 const SqlValues& binds) {
    const TableDeclaration* decl = tombstoneTarget(entityTable);
    if (!decl)
        return 0;
    const QStringList keyColumns = decl->primaryKeyNames();
    QStringList quotedKeys;
    for (const QString& column : keyColumns)
        quotedKeys << quoted(column);
    return m_db.transaction([&] {
        int deleted = 0;
        const auto rows = m_db.select(QStringLiteral("SELECT ") + quotedKeys.join(QStringLiteral(", ")) +
                                          QStringLiteral(" FROM ") + quoted(entityTable) +
                                          QStringLiteral(" WHERE ") + where,
                                      binds);
        for (const auto& row : rows) {
            QStringList values;
            for (const QString& column : keyColumns)
                values << row.text(column);
            if (deleteAndRecord(entityTable, TombstoneRowKey::join(values)))
                ++deleted;
        }
        return deleted;
    });
}

bool TombstoneRepository::forget(const QString& entityTable, const QString& rowId) {
    return m_db.deletedRows().deleteWhere(QStringLiteral("\"entity_table\" = ? AND \"row_id\" = ?"),
                                          {entityTable, rowId}) > 0;
}

bool TombstoneRepository::restore(const DeletedRow& tombstone) {
    if (!tombstone.payloadJson)
        return false;
    auto payload = nlohmann::ordered_json::parse(tombstone.payloadJson->toStdString(), nullptr, false);
    if (payload.is_discarded() || !payload.is_object())
        return false;
    const TableDeclaration* decl = tombstoneTarget(tombstone.entityTable);
    if (!decl)
        return false;
    if (payload.contains("updated_at"))
        payload["updated_at"] = Clock::nowSeconds();

    QStringList names;
    QStringList marks;
    SqlValues values;
    for (const auto& [key, value] : payload.items()) {
        const QString column = QString::fromStdString(key);
        if (!decl->column(column))
            continue;
        try {
            values.push_back(sqlValueFromJson(value));
        } catch (const nlohmann::json::exception&) {
            return false; // an array that is not a list of bytes
        }
        names << quoted(column);
        marks << QStringLiteral("?");
    }
    if (names.isEmpty())
        return false;

    const QString sql = QStringLiteral("INSERT INTO ") + quoted(tombstone.entityTable) +
                        QStringLiteral(" (") + names.join(QStringLiteral(", ")) +
                        QStringLiteral(") VALUES (") + marks.join(QStringLiteral(", ")) + u')';
    m_db.transaction([&] {
        m_db.execute(sql, values, {TableUpdate{tombstone.entityTable, UpdateKind::insert}});
        m_db.deletedRows().deleteWhere(QStringLiteral("\"id\" = ?"), {tombstone.id});
    });
    return true;
}

void TombstoneRepository::persistIncoming(const QDateTime& deletedAt, const QString& entityTable,
                                          const QString& deviceId, const std::optional<QString>& payloadJson,
                                          const QString& rowId) {
    if (deviceId == DeviceIdentityRepository(m_db).currentId())
        return;
    upsertTombstone(m_db, entityTable, rowId, deletedAt, deviceId, payloadJson,
                    [&](const DeletedRow& existing) {
                        DeletedRowsCompanion changes;
                        if (deletedAt > existing.deletedAt)
                            changes.deletedAt = deletedAt;
                        if (payloadJson)
                            changes.payloadJson = *payloadJson;
                        return changes;
                    });
}

bool TombstoneRepository::apply(const QDateTime& deletedAt, const QString& entityTable,
                                const QString& deviceId, const QString& rowId) {
    if (deviceId == DeviceIdentityRepository(m_db).currentId())
        return false;
    const TableDeclaration* decl = tombstoneTarget(entityTable);
    if (!decl) {
        logRefused(entityTable, rowId, "not a synced table");
        return false;
    }
    const auto match = rowMatch(*decl, rowId);
    if (!match) {
        logRefused(entityTable, rowId, "the row id does not fit the table's key");
        return false;
    }
    const std::int64_t seconds = deletedAt.toMSecsSinceEpoch() / 1000;
    QString sql =
        QStringLiteral("DELETE FROM ") + quoted(entityTable) + QStringLiteral(" WHERE ") + match->where;
    SqlValues binds = match->binds;
    if (isUpdateGuarded(entityTable)) {
        sql += QStringLiteral(" AND (updated_at IS NULL OR updated_at < ?)");
        binds.push_back(seconds);
    }
    const int deleted = m_db.execute(sql, binds);
    if (deleted == 0)
        return false;
    TableUpdates updates;
    for (const auto& t : tablesUpdatedFor(entityTable))
        updates.push_back(TableUpdate{t, UpdateKind::any});
    m_db.notifyUpdates(updates);
    return true;
}

int TombstoneRepository::purgeExpired() {
    const std::int64_t cutoff = Clock::nowSeconds() - kLifetimeSeconds;
    return m_db.deletedRows().deleteWhere(QStringLiteral("\"deleted_at\" < ?"), {cutoff});
}

} // namespace vd
