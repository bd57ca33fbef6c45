#pragma once

namespace vd {

class GardenDatabase;

// The plantings counted by variety, status, rating, native marks and place, each with the rowid of
// its first planting (the order they came in), kept by this connection beside the file (see
// ensureRowTally): the counts of a garden of any size read at once.
class PlantingTally {
public:
    // Readies the tally; its table (`kTable`, columns variety_id, status, performance_rating,
    // native_establishment, is_native, property_id, n and first) then answers within the caller's
    // transaction. A key whose plantings went keeps its row, with n at zero.
    static void ensure(GardenDatabase& db);
    static constexpr const char* kTable = "temp.planting_tally";
};

} // namespace vd
