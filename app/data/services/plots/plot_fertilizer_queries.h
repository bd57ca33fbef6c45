#pragma once

#include "data/services/fertilizer/public/feeding_archetype.h"
#include "data/services/plots/public/plot_fertilizer_data.h"
#include "data/tables/crops_table.h"
#include "data/tables/soil_tests_table.h"
#include "data/tables/zones_table.h"

#include <QSet>
#include <optional>
#include <vector>

namespace vd {

class GardenDatabase;

// Reads what the plot's fertiliser card shows.
class PlotFertilizerQueries {
public:
    explicit PlotFertilizerQueries(GardenDatabase& db)
        : m_db(db) {}

    PlotFertilizerData load(const QString& plotId, QDate today = {});
    // The tables load() reads.
    static const QSet<QString>& tables();

private:
    GardenDatabase& m_db;
};

} // namespace vd
