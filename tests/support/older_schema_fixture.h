#pragma once

#include <QString>
#include <QStringList>
#include <map>

namespace vd::test {

// Writes a database file as an older version of the application left it: every table and column
// that existed at that schema version (from the version each declared column was added in), plus
// the shapes the schema history changed since (the crops category, the misnamed fertigation dose
// columns, the first form of plantings.irrigation_zone_id, columns added by plain ALTER statements
// with their own type names), the seed rows and indexes such a file held, and the stored version.
class OlderSchemaFixture {
public:
    enum class Rows { none, oneInEveryTable };

    // Creates the file at `path` (which must not exist yet). Throws std::runtime_error on failure.
    // With `oneInEveryTable`, every table of that version holds one row whose references name the
    // rows of the other tables.
    static void write(const QString& path, int version, Rows rows = Rows::none);
    // For each table of that version, the WHERE condition that finds its fixture row.
    static std::map<QString, QString> rowConditions(int version);
    // The CREATE TABLE and CREATE INDEX statements of that version, in creation order.
    static QStringList statements(int version);
    // The first schema version that had the table.
    static int tableCreatedIn(const QString& table);
};

} // namespace vd::test
