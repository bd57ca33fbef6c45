#pragma once

#include <QSet>
#include <QString>
#include <optional>

namespace vd {

class GardenDatabase;

// Which domains' reports a location scope has records for. A row without a location counts in
// every scope; a bird belongs to the scope of its flock, whatever its own location.
struct ReportsScopePresence {
    bool birds = false;
    bool hives = false;
    bool livestock = false;
    bool plantings = false;
    bool operator==(const ReportsScopePresence&) const = default;

    // Four EXISTS tests in one statement: a planting not archived, an active hive, any animal,
    // any bird of a flock in the scope. `propertyId` none: every location.
    static ReportsScopePresence read(GardenDatabase& db, const std::optional<QString>& propertyId);
    // The tables whose changes can change the answer.
    static const QSet<QString>& tables();
};

} // namespace vd
