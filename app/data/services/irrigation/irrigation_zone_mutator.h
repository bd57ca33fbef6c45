#pragma once

#include "data/enums.h"
#include "data/services/irrigation/public/irrigation_zone_edit.h"
#include "data/services/irrigation/public/irrigation_zone_rules.h"
#include "data/tables/fertigation_setups_table.h"
#include "data/tables/irrigation_zones_table.h"

#include <QString>
#include <functional>
#include <optional>
#include <vector>

namespace vd {

class GardenDatabase;

// The writes of the irrigation settings and the zone editor. A save is one transaction: a
// failure anywhere keeps the stored zone, its members and its injector as they were.
class IrrigationZoneMutator : public IrrigationZoneRules {
public:
    using UuidSource = std::function<QString()>;

    explicit IrrigationZoneMutator(GardenDatabase& db, UuidSource newId = {});

    // The one zone of the single-line choice, with no schedule yet. Returns its id.
    QString createSingleZone(const QString& propertyId);
    // Checks the edit, then writes the zone, a schedule snapshot, the plot and plant links and the
    // injector. Never throws: a refused edit or a failed write comes back as the message.
    ZoneSaveOutcome save(const ZoneEdit& edit);
    // Deletes the zone and its injectors with tombstones, so a paired device deletes them too;
    // plots and plantings stay, unlinked. False when the zone was already gone.
    bool remove(const QString& zoneId);

private:
    GardenDatabase& m_db;
    UuidSource m_newId;
};

} // namespace vd
