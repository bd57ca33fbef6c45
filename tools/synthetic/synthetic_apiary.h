#pragma once

// A synthetic apiary for benchmarks and report tests: hives in yards (some archived, some of no
// place), inspections with counts and ratings, mite-count, manual-treatment, swarm and die-off
// events, treatments of three types, harvests in lb, kg and gallons (a tenth of them apiary
// pulls shared out to two hives), winter records with outcomes, and a line of queens per hive,
// each the daughter of the one before. The records spread evenly over the years up to today.
// Written once through bound statements in one transaction.
#include "data/db/garden_database.h"

#include <QTemporaryDir>

namespace vd::synthetic {

struct ApiarySize {
    int hives = 100;
    int yards = 4;
    int inspections = 20'000; // over all hives
    int events = 10'000;
    int treatments = 5'000;
    int harvests = 10'000;
    int queensPerHive = 3;
    int years = 5;
};

class SyntheticApiary {
public:
    explicit SyntheticApiary(const ApiarySize& size);

    static QString hiveId(int i) { return QStringLiteral("hive%1").arg(i); }
    static QString queenId(int hive, int generation) { return QStringLiteral("q%1-%2").arg(hive).arg(generation); }

    QTemporaryDir dir;
    QString path = dir.filePath(QStringLiteral("garden.sqlite"));
    GardenDatabase db{path};
};

} // namespace vd::synthetic
