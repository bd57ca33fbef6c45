#pragma once

#include "data/services/irrigation/public/fertigation_recommendation.h"
#include "data/tables/fertigation_setups_table.h"

#include <QString>
#include <vector>

namespace vd {

class GardenDatabase;

// A fertiliser injector whose tank is due for a refill.
struct FertigationRefill {
    FertigationRecommendation rec;
    FertigationSetup setup;
};

// The enabled fertigation set-ups of the active property whose refill is due soon or overdue,
// overdue first. A set-up whose unit no longer waters (zone disabled, planting archived or
// without a watering type) is left out. Database errors propagate.
class FertigationRefillsService {
public:
    explicit FertigationRefillsService(GardenDatabase& db)
        : m_db(db) {}

    std::vector<FertigationRefill> compute();

    // Whole calendar days from today to `at` on the property's calendar (negative: past).
    static qint64 daysFromToday(const QDateTime& at);

private:
    GardenDatabase& m_db;
};

} // namespace vd
