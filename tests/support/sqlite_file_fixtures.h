#pragma once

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
