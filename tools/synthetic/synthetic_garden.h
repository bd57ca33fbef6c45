#pragma once

// A synthetic garden for planning benchmarks and soak tests: a place with plots, a catalogue of
// crops with varieties, care templates and their lifecycle rules, seed rows, and active plantings
// spread over the plots. Written once through bound statements in one transaction.
#include "data/db/garden_database.h"

#include <QTemporaryDir>

namespace vd::synthetic {

struct PlanningGardenSize {
    int crops = 2'000;
    int varietiesPerCrop = 5;
    int rulesPerTemplate = 10;
    int seedRows = 300;
    int plots = 20;
    int plantings = 600;
};

class PlanningGarden {
public:
    explicit PlanningGarden(const PlanningGardenSize& size);

    static QString plotId(int i) { return QStringLiteral("z%1").arg(i); }
    static QString cropId(int i) { return QStringLiteral("c%1").arg(i); }
    static QString varietyId(int crop, int v) { return QStringLiteral("c%1-v%2").arg(crop).arg(v); }

    QTemporaryDir dir;
    QString path = dir.filePath(QStringLiteral("garden.sqlite"));
    GardenDatabase db{path};
};

} // namespace vd::synthetic
