#include "data/services/plant_import/public/import_column_mapping.h"

#include "data/services/plant_import/public/import_paste_parser.h"

#include <QRegularExpression>

namespace vd {

namespace {
bool readsAsNumber(const QString& text) {
    static const QRegularExpression number(
        QStringLiteral("^[+-]?(?:[0-9]+(?:\\.[0-9]*)?|\\.[0-9]+)(?:[eE][+-]?[0-9]+)?$"));
    return number.match(text.trimmed()).hasMatch();
}
} // namespace

bool looksLikeHeader(const QStringList& firstRow) {
    bool anyText = false;
    for (const QString& cell : firstRow) {
        if (canonicalFieldFor(cell))
            return true;
        anyText = anyText || !cell.trimmed().isEmpty();
    }
    if (!anyText)
        return false;
    for (const QString& cell : firstRow)
        if (!cell.trimmed().isEmpty() && readsAsNumber(cell))
            return false;
    return true;
}

ColumnMapping detectMapping(const QStringList& firstRow) {
    ColumnMapping mapping;
    for (int i = 0; i < firstRow.size(); ++i)
        if (const auto field = canonicalFieldFor(firstRow[i]); field && mapping.column(*field) < 0)
            mapping.column(*field) = i;
    if (mapping.name < 0)
        mapping.name = 0;
    return mapping;
}

std::vector<ParsedImportRow> gridToRows(const std::vector<QStringList>& grid, const ColumnMapping& mapping,
                                        bool hasHeader, DateOrder order) {
    std::vector<ParsedImportRow> rows;
    for (std::size_t r = hasHeader ? 1 : 0; r < grid.size(); ++r)
        if (auto row = importRowFromCells(grid[r], mapping, order))
            rows.push_back(std::move(*row));
    return rows;
}

} // namespace vd
