#pragma once

#include "data/services/reports/public/reports_scope_presence.h"

#include <QSet>
#include <QString>
#include <optional>

namespace vd {

class GardenDatabase;

// Reads which domains' reports a location scope has records for.
class ReportsScopePresenceQuery {
public:
    // Four EXISTS tests in one statement: a planting not archived, an active hive, any animal,
    // any bird of a flock in the scope. `propertyId` none: every location.
    static ReportsScopePresence read(GardenDatabase& db, const std::optional<QString>& propertyId);
    // The tables whose changes can change the answer.
    static const QSet<QString>& tables();
};

} // namespace vd
