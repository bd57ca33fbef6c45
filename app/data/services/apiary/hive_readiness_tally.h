#pragma once

namespace vd {

class GardenDatabase;

// Each hive's newest counts as the readiness and mite rules take them, kept by this connection
// beside the file and brought up to date by triggers of its own at every write to the inspections,
// the events and the treatments (see keptTableCurrent): a whole-apiary report reads a row a hive
// instead of every inspection of its season and every manual treatment ever logged.
//
// Of the inspections, the newest with frames of bees, with frames of honey and with a mite count,
// each the first stored at its instant (the one the rules keep of several at the same time): its
// row number, time and the columns the rules read with that count. Of the events, the newest mite
// count with a value (the first stored at its instant) and the newest manual treatment's time, and
// whether a treatment of the hive was logged at that time (which can make it another kind's).
class HiveReadinessTally {
public:
    // Readies the table; it (`kTable`, a row a hive, NULL where a hive has none of a kind) then
    // answers within the caller's transaction. A hive with none of any may have no row.
    static void ensure(GardenDatabase& db);
    static constexpr const char* kTable = "temp.hive_readiness_counts";
};

} // namespace vd
