#pragma once

#include <QString>
#include <QStringList>

namespace vd {

class SeedLoader;

// What one run of the start-up repairs did. A repair that fails is reported here (and on the
// debug output) and the ones after it still run, so one broken repair cannot hold back the rest
// on every start.
struct StartupRepairReport {
    int count = 0;
    QStringList failedSteps;
    // Reads of the crops table the repairs shared: one while none of them changed the file.
    int cropReads = 0;
};

// The repairs of a stored catalogue, in their fixed order; `count` is the crop merges made.
StartupRepairReport runStartupRepairChain(SeedLoader& loader);
// The repairs after the import or the chain; `count` is the lifecycle rules and overrides added.
StartupRepairReport runPostSeedRepairs(SeedLoader& loader);
StartupRepairReport runFrostTenderBackfill(SeedLoader& loader);

// Registers the three with SeedLoader. Start-up calls it before the first seeding; tests too.
void installCatalogueRepairSteps();

} // namespace vd
