/*
 * Keeps a plot's list of row names, stored as one JSON array in the plot's own record, in step
 * with the labels plantings carry as plain text. Each change rewrites the whole array, and those
 * that depend on the saved list read it in the same transaction. Names are compared without letter
 * case when they are added or could clash, but exactly when an existing row is renamed, counted or
 * removed.
 */
#include "data/services/plot_links/plot_row_service.h"

#include "data/db/garden_database.h"
#include "data/tables/planting_rows_table.h"
#include "data/tables/plantings_table.h"
#include "data/tables/zones_table.h"
#include "platform/clock.h"

#include <nlohmann/json.hpp>

namespace vd {

namespace {
// The saved element equal to the name when both are lower-cased, if any.
const QString* findCaseInsensitive(const QStringList& rows, const QString& name) {
    // The pointer returned leads into the given list, so it holds only until that list changes.
    const QString wanted = name.toLower();
    for (const QString& r : rows)
        if (r.toLower() == wanted)
            return &r;
    return nullptr;
}
} // namespace

QStringList PlotRowService::savedRowsFor(const QString& plotId) {
    const auto plot = m_db.zones().findById(plotId);
    if (!plot)
        return {};
    return decode(plot->savedRowNamesJson);
}

void PlotRowService::writeRows(const QString& plotId, const QStringList& rows) {
    nlohmann::json json = nlohmann::json::array();
    for (const QString& r : rows)
        json.push_back(r.toStdString());
    m_db.zones().update(
        ZonesCompanion{.savedRowNamesJson = QString::fromStdString(json.dump()), .updatedAt = Clock::now()},
        QStringLiteral("\"id\" = ?"), {plotId});
}

QStringList PlotRowService::addRowIfMissing(const QString& plotId, const QString& rowName) {
    const QString name = rowName.trimmed();
    return m_db.transaction([&] {
        QStringList rows = savedRowsFor(plotId);
        // With "North" saved, " north " adds nothing and the list comes back as it was.
        if (name.isEmpty() || findCaseInsensitive(rows, name))
            return rows;
        rows << name;
        writeRows(plotId, rows);
        return rows;
    });
}

void PlotRowService::replaceRows(const QString& plotId, const QStringList& names) {
    QStringList rows{};
    for (const QString& given : names) {
        const QString name = given.trimmed();
        // The check runs against the names kept so far, so the first spelling wins: "North",
        // "north ", "South" becomes "North", "South".
        if (!name.isEmpty() && !findCaseInsensitive(rows, name))
            rows << name;
    }
    m_db.transaction([&] { writeRows(plotId, rows); });
}

bool PlotRowService::renameRow(const QString& plotId, const QString& currentName, const QString& newName) {
    const QString name = newName.trimmed();
    if (name.isEmpty())
        return false;
    return m_db.transaction([&] {
        QStringList rows = savedRowsFor(plotId);
        if (!rows.contains(currentName))
            return false;
        // A change of letter case only clashes with the row itself.
        if (const QString* clash = findCaseInsensitive(rows, name); clash && *clash != currentName)
            return false;
        for (QString& r : rows)
            if (r == currentName)
                r = name;
        const QDateTime now = Clock::now();
        writeRows(plotId, rows);
        // Plantings refer to a row by its text, so without these two updates they would keep a
        // label the plot no longer lists.
        m_db.plantings().update(PlantingsCompanion{.rowLabel = name, .updatedAt = now},
                                QStringLiteral("\"zone_id\" = ? AND \"row_label\" = ?"),
                                {plotId, currentName});
        // The plot is reached through the planting's `zone_id`, which leaves rows of the same
        // label in other plots alone.
        m_db.plantingRows().update(PlantingRowsCompanion{.rowLabel = name},
                                   QStringLiteral("\"row_label\" = ? AND \"planting_id\" IN "
                                                  "(SELECT id FROM plantings WHERE zone_id = ?)"),
                                   {currentName, plotId});
        return true;
    });
}

int PlotRowService::usageCount(const QString& plotId, const QString& rowName) {
    // The left join keeps plantings without split rows, and DISTINCT counts a planting once
    // however many split rows it has. Archived plantings do not count, so they do not hold a row
    // back from removal.
    const auto row = m_db.selectFirst(
        QStringLiteral(
            "SELECT COUNT(DISTINCT p.id) AS c FROM plantings p "
            "LEFT JOIN planting_rows pr ON pr.planting_id = p.id "
            "WHERE p.zone_id = ? AND p.status != 'archived' AND (p.row_label = ? OR pr.row_label = ?);"),
        {plotId, rowName, rowName});
    return row ? static_cast<int>(row->integer(QStringLiteral("c"))) : 0;
}

bool PlotRowService::removeRow(const QString& plotId, const QString& rowName) {
    return m_db.transaction([&] {
        // Counted inside the transaction, so the answer belongs to the same state the list is
        // rewritten in.
        if (usageCount(plotId, rowName) > 0)
            return false;
        QStringList rows = savedRowsFor(plotId);
        if (rows.removeAll(rowName) == 0)
            return false;
        writeRows(plotId, rows);
        return true;
    });
}

} // namespace vd
