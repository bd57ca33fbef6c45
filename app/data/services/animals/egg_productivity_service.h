#pragma once

#include "data/services/animals/public/egg_productivity_report.h"

#include <QString>
#include <map>

namespace vd {

class GardenDatabase;

// Every egg log of a flock (per-bird, per-kind and whole-flock rows, stashes too) or of one bird.
class EggProductivityService {
public:
    explicit EggProductivityService(GardenDatabase& db)
        : m_db(db) {}

    EggProductivityReport forFlock(const QString& flockId);
    EggProductivityReport forBird(const QString& birdId);
    // Each bird's own report, for the birds of the flock with logs this year or last (one read).
    std::map<QString, EggProductivityReport> forBirdsOf(const QString& flockId);

private:
    EggProductivityReport forColumn(const QString& column, const QString& id);
    GardenDatabase& m_db;
};

} // namespace vd
