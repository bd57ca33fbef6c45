#pragma once

// A synthetic herd for the livestock benchmarks: animal rows of every kind (one in ten a batch of
// 8, one in nine archived, none at a place) and their events of ten types spread evenly over five
// years from 1 January of `firstYear`. Written through bound statements in one transaction.
#include "data/db/garden_database.h"

#include <QTemporaryDir>

namespace vd::synthetic {

struct HerdSize {
    int animals = 2'000;
    int events = 50'000;
    int firstYear = 2021;
    int years = 5;
};

class SyntheticHerd {
public:
    explicit SyntheticHerd(const HerdSize& size);

    // Adds the herd to a file that may already hold a garden.
    static void addTo(GardenDatabase& db, const HerdSize& size);

    static QString animalId(int i) { return QStringLiteral("a%1").arg(i); }

    QTemporaryDir dir;
    QString path = dir.filePath(QStringLiteral("garden.sqlite"));
    GardenDatabase db{path};
};

} // namespace vd::synthetic
