#pragma once

#include "data/db/garden_database.h"

#include <QByteArray>
#include <QFile>
#include <QString>
#include <sqlite3.h>

namespace vd::test {

// A plain SQLite file (not made by the program) holding a few pages of rows and `userVersion`.
inline void writeSqliteFile(const QString& path, int userVersion) {
    sqlite3* db = nullptr;
    sqlite3_open(path.toUtf8().constData(), &db);
    const QByteArray sql = QByteArrayLiteral("CREATE TABLE filler (id INTEGER PRIMARY KEY, text TEXT);"
                                             "WITH RECURSIVE n(i) AS (SELECT 1 UNION ALL SELECT i + 1 FROM n "
                                             "WHERE i < 2000) INSERT INTO filler SELECT i, "
                                             "printf('row %08d of the filler table', i) FROM n;"
                                             "PRAGMA user_version = ") +
                           QByteArray::number(userVersion) + ';';
    sqlite3_exec(db, sql.constData(), nullptr, nullptr, nullptr);
    sqlite3_close(db);
}

// A file of this build with a few pages of rows in a table of its own; the page number of that
// table's root, to damage without touching the schema.
inline int writeCurrentFileWithFiller(const QString& path) {
    {
        GardenDatabase db(path);
        db.execute(QStringLiteral("CREATE TABLE filler (id INTEGER PRIMARY KEY, text TEXT)"));
        db.execute(
            QStringLiteral("WITH RECURSIVE n(i) AS (SELECT 1 UNION ALL SELECT i + 1 FROM n WHERE i < "
                           "3000) INSERT INTO filler SELECT i, printf('row %08d of the filler', i) FROM n"));
        db.close();
    }
    sqlite3* raw = nullptr;
    sqlite3_open(path.toUtf8().constData(), &raw);
    sqlite3_stmt* stmt = nullptr;
    sqlite3_prepare_v2(raw, "SELECT rootpage FROM sqlite_master WHERE name = 'filler'", -1, &stmt, nullptr);
    const int root = sqlite3_step(stmt) == SQLITE_ROW ? sqlite3_column_int(stmt, 0) : -1;
    sqlite3_finalize(stmt);
    sqlite3_close(raw);
    return root;
}

// Overwrites one page in the middle of the file with garbage, as a failing disk would.
inline void damagePage(const QString& path, int page = 3) {
    QFile file(path);
    file.open(QIODevice::ReadWrite);
    file.seek(qint64(page - 1) * 4096);
    file.write(QByteArray(4096, char(0xA5)));
}

inline QByteArray fileBytes(const QString& path) {
    QFile file(path);
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
}

} // namespace vd::test
