#pragma once

namespace vd {

// What one SeedLoader::seedIfEmpty call repaired.
struct SeedReport {
    int lifecycleRepairs = 0; // lifecycle backfills among the post-seed repairs
    int catalogRepairs = 0;   // crop merges of the start-up repair chain; 0 after an import
    bool operator==(const SeedReport&) const = default;
};

} // namespace vd
