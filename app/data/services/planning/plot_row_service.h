#pragma once

#include <QStringList>

namespace vd {

class GardenDatabase;

// The names of the rows a plot keeps (`zones.saved_row_names_json`, a JSON list of texts).
class PlotRowService {
public:
    explicit PlotRowService(GardenDatabase& db)
        : m_db(db) {}
    QStringList savedRows(const QString& plotId);
    // Adds the trimmed name unless it is blank or already there in any letter case; the list.
    QStringList addRowIfMissing(const QString& plotId, const QString& rowName);

private:
    GardenDatabase& m_db;
};

} // namespace vd
