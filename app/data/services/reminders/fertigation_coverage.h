#pragma once

#include "data/tables/fertigation_setups_table.h"
#include "data/tables/irrigation_zones_table.h"
#include "data/tables/plantings_table.h"
#include "data/tables/properties_table.h"
#include "data/tables/zones_table.h"

#include <QHash>
#include <QSet>
#include <QString>
#include <QStringList>
#include <map>
#include <optional>
#include <vector>

namespace vd {

class GardenDatabase;

// Which plantings a working fertiliser injector feeds. Only the active property's enabled
// set-ups count. A set-up feeds a planting when its unit key names the planting, the unit that
// waters it (its own set-up, its irrigation zone or its plot's), one of its plots, or the whole
// property. Fresh: fed by at least one set-up whose tank is not past its empty date (a set-up
// with no projection counts as working); stale: fed only by overdue ones.
class FertigationCoverage {
public:
    // What a run has read already and hands on; what is not given is read here.
    struct Reads {
        const QHash<QString, QStringList>* plotsOf = nullptr; // plotsOfPlantings of the plantings
        const std::optional<Property>* property = nullptr;    // the active property
        const std::vector<IrrigationZone>* zones = nullptr;   // its irrigation zones
        // Its enabled set-ups in the order made, and when each was last refilled.
        const std::vector<FertigationSetup>* setups = nullptr;
        const QHash<QString, QDateTime>* refills = nullptr;
    };
    static FertigationCoverage read(GardenDatabase& db, const std::optional<QString>& activePropertyId,
                                    const std::vector<Planting>& plantings,
                                    const std::map<QString, Zone>& plotsById, const Reads& reads);
    static FertigationCoverage read(GardenDatabase& db, const std::optional<QString>& activePropertyId,
                                    const std::vector<Planting>& plantings,
                                    const std::map<QString, Zone>& plotsById);

    bool isFresh(const QString& plantingId) const { return m_fresh.contains(plantingId); }
    bool isStale(const QString& plantingId) const { return m_stale.contains(plantingId); }
    const QSet<QString>& fresh() const { return m_fresh; }

    // Every plot each planting stands in: its own and the ones linked to it.
    static QHash<QString, QStringList> plotsOfPlantings(GardenDatabase& db,
                                                        const std::vector<Planting>& plantings);
    // The unit keys under which a set-up feeds this planting.
    static QSet<QString> keysFeeding(const Planting& planting, const std::map<QString, Zone>& plotsById,
                                     const QStringList& plotIds);

private:
    QSet<QString> m_fresh;
    QSet<QString> m_stale;
};

} // namespace vd
