#pragma once

#include "data/db/garden_database.h"
#include "data/tables/crops_table.h"
#include "data/tables/varieties_table.h"

#include <QHash>
#include <QString>

namespace vd {

// Every crop and variety by id, read once for a pass over many plantings.
struct CropCatalogueMaps {
    QHash<QString, Crop> crops;
    QHash<QString, Variety> varieties;

    static CropCatalogueMaps read(GardenDatabase& db) {
        CropCatalogueMaps maps;
        for (Crop& c : db.crops().all())
            maps.crops.insert(c.id, std::move(c));
        for (Variety& v : db.varieties().all())
            maps.varieties.insert(v.id, std::move(v));
        return maps;
    }
};

} // namespace vd
