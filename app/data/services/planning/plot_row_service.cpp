/*
 * Keeps a plot's row names as a JSON array in its zone record: reading turns the text into a list,
 * adding appends one name and writes the whole list back.
 */
#include "data/services/planning/plot_row_service.h"

#include "data/db/garden_database.h"
#include "data/tables/zones_table.h"
#include "platform/clock.h"

#include <nlohmann/json.hpp>

namespace vd {

QStringList PlotRowService::savedRows(const QString& plotId) {
    QStringList rows;
    const auto plot = m_db.zones().findById(plotId);
    if (!plot)
        return rows;
    // With exceptions off, malformed text parses to a discarded value, which is no array, so the
    // list comes back empty.
    const auto json = nlohmann::json::parse(plot->savedRowNamesJson.toStdString(), nullptr, false);
    if (json.is_array())
        for (const auto& v : json)
            if (v.is_string())
                rows << QString::fromStdString(v.get<std::string>());
    return rows;
}

QStringList PlotRowService::addRowIfMissing(const QString& plotId, const QString& rowName) {
    const QString name = rowName.trimmed();
    QStringList rows = savedRows(plotId);
    if (name.isEmpty())
        return rows;
    // With "North" saved, adding " north " trims to "north", matches here and returns without a
    // write.
    for (const QString& r : rows)
        if (r.compare(name, Qt::CaseInsensitive) == 0)
            return rows;
    rows << name;
    nlohmann::json json = nlohmann::json::array();
    for (const QString& r : rows)
        json.push_back(r.toStdString());
    m_db.zones().update(
        ZonesCompanion{.savedRowNamesJson = QString::fromStdString(json.dump()), .updatedAt = Clock::now()},
        QStringLiteral("\"id\" = ?"), {plotId});
    return rows;
}

} // namespace vd
