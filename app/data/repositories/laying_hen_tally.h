#pragma once

namespace vd {

class GardenDatabase;

// The hens that can lay (sex hen, a positive group size; a bird of no size is one) summed by
// flock, kind, hatch, arrival and leaving, each key with the hens of its rows, kept by this
// connection beside the file (see ensureRowTally): the hen-days of a flock of thousands read a
// row for each such key.
class LayingHenTally {
public:
    // Readies the tally; its table (`kTable`, columns flock_id, poultry_kind, hatched_date,
    // acquired_date, archived_at, n) then answers within the caller's transaction. A key whose
    // hens went keeps its row, with n at zero.
    static void ensure(GardenDatabase& db);
    static constexpr const char* kTable = "temp.laying_hen_tally";
};

} // namespace vd
