#pragma once

#include <QString>
#include <QStringList>
#include <utility>
#include <vector>

namespace vd {

// Lets an older archive's table and column names find the current ones. Both lists are empty in
// this schema version; an upgrade that renames a table or a column adds its line here.
class SchemaRenameRegistry {
public:
    struct ColumnRename {
        const char* table;
        const char* oldName;
        const char* newName;
    };
    struct TableRename {
        const char* oldName;
        const char* currentName;
    };

    static const std::vector<ColumnRename>& columnRenames();
    static const std::vector<TableRename>& tableRenames();

    // The current name of an archive column of `table` (itself when it was not renamed).
    static QString remapColumn(const QString& table, const QString& column);
    // The table's own name, then its old names, in registry order.
    static QStringList candidateBackupTableNames(const QString& table);
    // True when `name` is an old name of a current table.
    static bool isRenamedTable(const QString& name);
};

} // namespace vd
