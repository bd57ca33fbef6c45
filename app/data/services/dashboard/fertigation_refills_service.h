#pragma once

#include "data/services/dashboard/public/fertigation_refill.h"

#include <vector>

namespace vd {

class GardenDatabase;

// The enabled fertigation set-ups of the active property whose refill is due soon or overdue,
// overdue first. A set-up whose unit no longer waters (zone disabled, planting archived or
// without a watering type) is left out. Database errors propagate.
class FertigationRefillsService {
public:
    explicit FertigationRefillsService(GardenDatabase& db)
        : m_db(db) {}

    std::vector<FertigationRefill> compute();

private:
    GardenDatabase& m_db;
};

} // namespace vd
