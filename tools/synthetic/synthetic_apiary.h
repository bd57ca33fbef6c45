#pragma once

// A synthetic apiary for benchmarks, soak and report tests: places (the first "home", north, the
// second south of the equator) with their yards, hives in those yards (one in ten archived, one in
// seven of no place, each with a legacy free-text yard), a line of queens per hive (each the
// daughter of the one before), inspections with counts and ratings, events of every kind,
// feedings with feed type and amount, treatments of three types, harvests in lb, kg and gallons
// (a tenth of them apiary pulls shared out to two hives), winter records with outcomes, and stays
// away from the home yard. Records spread evenly over the years up to `now`, each hive getting its
// share in turn. Written through bound statements in one transaction.
#include "data/db/garden_database.h"

#include <QTemporaryDir>

namespace vd::synthetic {

struct ApiarySize {
    int places = 2;
    int hives = 100;
    int yards = 4;            // spread over the places in turn
    int inspections = 20'000; // over all hives
    int events = 10'000;
    int feedings = 0;
    int treatments = 5'000;
    int harvests = 10'000;
    int queensPerHive = 3;
    int stays = 0;
    int years = 5;
    qint64 now = 0; // unix seconds; 0 is the moment of writing
};

class SyntheticApiary {
public:
    explicit SyntheticApiary(const ApiarySize& size);

    // Adds the apiary to a file that may already hold a profile and the place "home" (kept as
    // they are, the profile then keeping bees).
    static void addTo(GardenDatabase& db, const ApiarySize& size);

    static QString placeId(int i) {
        return i == 0 ? QStringLiteral("home") : QStringLiteral("place%1").arg(i);
    }
    static QString yardId(int i) { return QStringLiteral("yard%1").arg(i); }
    static QString hiveId(int i) { return QStringLiteral("hive%1").arg(i); }
    static QString queenId(int hive, int generation) {
        return QStringLiteral("q%1-%2").arg(hive).arg(generation);
    }
    // Hive i's place, or none.
    static std::optional<int> placeOf(int hive, int places);

    QTemporaryDir dir;
    QString path = dir.filePath(QStringLiteral("garden.sqlite"));
    GardenDatabase db{path};
};

} // namespace vd::synthetic
