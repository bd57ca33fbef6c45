#pragma once

#include "data/services/succession/succession_service.h"

namespace vd {

// The service's frost rules, for the tests that pin them to crops and dates.
struct SuccessionServiceTestAccess {
    static int frostAllowanceFor(const QString& cropName, std::optional<SeasonRole> role) {
        return SuccessionService::_frostAllowanceFor(cropName, role);
    }
    static std::optional<int> daysUntilFirstFallFrost(GardenDatabase& db, const QDate& today) {
        return SuccessionService(db)._daysUntilFirstFallFrost(today);
    }
};

} // namespace vd
