#include "data/services/backup/schema_rename_registry.h"

namespace vd {

const std::vector<SchemaRenameRegistry::ColumnRename>& SchemaRenameRegistry::columnRenames() {
    static const std::vector<ColumnRename> renames;
    return renames;
}

const std::vector<SchemaRenameRegistry::TableRename>& SchemaRenameRegistry::tableRenames() {
    static const std::vector<TableRename> renames;
    return renames;
}

QString SchemaRenameRegistry::remapColumn(const QString& table, const QString& column) {
    for (const ColumnRename& rename : columnRenames()) {
        if (table == QLatin1String(rename.table) && column == QLatin1String(rename.oldName))
            return QString::fromLatin1(rename.newName);
    }
    return column;
}

QStringList SchemaRenameRegistry::candidateBackupTableNames(const QString& table) {
    QStringList names{table};
    for (const TableRename& rename : tableRenames()) {
        if (table == QLatin1String(rename.currentName))
            names << QString::fromLatin1(rename.oldName);
    }
    return names;
}

bool SchemaRenameRegistry::isRenamedTable(const QString& name) {
    for (const TableRename& rename : tableRenames()) {
        if (name == QLatin1String(rename.oldName))
            return true;
    }
    return false;
}

} // namespace vd
