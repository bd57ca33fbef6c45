#pragma once

#include "data/variety_and_crop_lookup.h"

#include <QStringList>

namespace vd {

class GardenDatabase;

// Varieties read in bulk with their crops.
class VarietyRepository {
public:
    explicit VarietyRepository(GardenDatabase& database)
        : m_db(database) {}

    // The varieties named (duplicates and unknown ids ignored) and their crops, in two queries.
    VarietyAndCropLookup withCrops(const QStringList& varietyIds);

private:
    GardenDatabase& m_db;
};

} // namespace vd
