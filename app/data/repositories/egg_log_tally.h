#pragma once

#include "data/sql_filter.h"

#include <cstdint>

namespace vd {

class GardenDatabase;

// The eggs logged, summed by flock and slot of days (stash finds with them), kept by this
// connection beside the file (see ensureRowTally): the eggs of years of logs read a few rows a
// flock, and the logs of one slot at the start of the stretch.
class EggLogTally {
public:
    explicit EggLogTally(GardenDatabase& db)
        : m_db(db) {}

    // The eggs of the flocks `flocks` keeps (a condition over "flock_id" with its binds) logged for
    // a day at or after `from`.
    std::int64_t since(const SqlFilter& flocks, std::int64_t from);

    // The seconds of one slot, a power of two.
    static constexpr int kSlotShift = 20;

private:
    GardenDatabase& m_db;
};

} // namespace vd
