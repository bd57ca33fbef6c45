#pragma once

namespace vd {

class GardenDatabase;

// The birds counted by flock and status, a row standing for its group's birds (no size, or less
// than one: one bird), kept by this connection beside the file (see ensureRowTally): a flock's
// count reads a row for each status.
class BirdStatusTally {
public:
    // Readies the tally; its table (`kTable`, columns flock_id, status, n) then answers within
    // the caller's transaction. A key whose birds went keeps its row, with n at zero.
    static void ensure(GardenDatabase& db);
    static constexpr const char* kTable = "temp.bird_status_tally";
};

} // namespace vd
