#pragma once

#include "data/services/plot_links/public/saved_row_names.h"

#include <QStringList>

namespace vd {

class GardenDatabase;

// The names of the rows a plot keeps, in display order (`zones.saved_row_names_json`, a JSON list
// of texts), and a rename carried through to the plantings that use the row. Names are trimmed,
// non-empty and unique in any letter case; plantings match rows exactly. Each change reads and
// writes in one transaction, so two quick calls cannot lose one another's row.
class PlotRowService : public SavedRowNames {
public:
    explicit PlotRowService(GardenDatabase& db)
        : m_db(db) {}

    // Empty for an unknown plot or a stored text that is no JSON list; entries that are not
    // texts are skipped.
    QStringList savedRowsFor(const QString& plotId);
    // Adds the trimmed name unless it is blank or already there in any letter case; the list.
    QStringList addRowIfMissing(const QString& plotId, const QString& rowName);
    // The new order: names trimmed, blanks and later case-insensitive repeats dropped.
    void replaceRows(const QString& plotId, const QStringList& names);
    // False when the new name is blank, the current one is not saved, or another saved row has the
    // new name in any case. Renames the plot's plantings' primary rows and split rows too; all or
    // nothing (a split row already named so rolls the whole rename back, with the error).
    bool renameRow(const QString& plotId, const QString& currentName, const QString& newName);
    // Planned and active plantings of the plot (by their primary plot) using the row.
    int usageCount(const QString& plotId, const QString& rowName);
    // False while a planting uses the row, or when it is not saved. Plantings keep their labels.
    bool removeRow(const QString& plotId, const QString& rowName);

private:
    void writeRows(const QString& plotId, const QStringList& rows);

    GardenDatabase& m_db;
};

} // namespace vd
