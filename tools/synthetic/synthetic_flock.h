#pragma once

// A synthetic poultry side for benchmarks: a place with flocks, birds (some archived), bird and
// flock events, and daily egg logs (whole-flock and per-bird) over several years, each flock's logs
// ending today. Written once through bound statements in one transaction.
#include "data/db/garden_database.h"

#include <QTemporaryDir>

namespace vd::synthetic {

struct FlockSize {
    int flocks = 1;
    int birds = 300;        // over all flocks
    int birdEvents = 5'000; // over all birds, half of the events of the flocks
    int flockEvents = 1'000;
    int years = 5;
};

class SyntheticFlock {
public:
    explicit SyntheticFlock(const FlockSize& size);

    // Adds the flocks to a file that may already hold a profile and the place "home" (kept as they
    // are, the profile then keeping chickens).
    static void addTo(GardenDatabase& db, const FlockSize& size);

    static QString flockId(int i) { return QStringLiteral("f%1").arg(i); }
    static QString birdId(int i) { return QStringLiteral("b%1").arg(i); }

    QTemporaryDir dir;
    QString path = dir.filePath(QStringLiteral("garden.sqlite"));
    GardenDatabase db{path};
};

} // namespace vd::synthetic
