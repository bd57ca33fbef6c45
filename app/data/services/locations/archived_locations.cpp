#include "data/services/locations/archived_locations.h"

#include "data/db/garden_database.h"
#include "data/tables/crops_table.h"
#include "data/tables/plantings_table.h"
#include "data/tables/varieties_table.h"

#include <QHash>

namespace vd {

int ArchivedLocations::countOf(const char* table, const QString& propertyId) const {
    const auto row = m_db.selectFirst(QStringLiteral("SELECT COUNT(*) AS n FROM \"%1\" WHERE \"property_id\" = ?")
                                          .arg(QLatin1String(table)),
                                      {propertyId});
    return row ? static_cast<int>(row->integer(QStringLiteral("n"))) : 0;
}

std::vector<ArchivedLocation> ArchivedLocations::list() const {
    std::vector<ArchivedLocation> out;
    for (Property& place : m_db.properties().select(QStringLiteral("\"status\" = ?"), {enumName(PropertyStatus::archived)},
                                                    QStringLiteral("\"archived_at\" DESC"))) {
        const QString id = place.id;
        out.push_back({std::move(place), countOf("zones", id), countOf("plantings", id)});
    }
    return out;
}

std::vector<NamedPlanting> ArchivedLocations::plantingsOf(const QString& propertyId) const {
    QHash<QString, Variety> varieties;
    for (Variety& v : m_db.varieties().all())
        varieties.insert(v.id, std::move(v));
    QHash<QString, Crop> crops;
    for (Crop& c : m_db.crops().all())
        crops.insert(c.id, std::move(c));
    std::vector<NamedPlanting> out;
    for (const Planting& p : m_db.plantings().select(QStringLiteral("\"property_id\" = ?"), {propertyId})) {
        NamedPlanting named{QStringLiteral("Planting"), p.archivedReason};
        const auto variety = varieties.constFind(p.varietyId);
        const auto crop = variety == varieties.cend() ? crops.cend() : crops.constFind(variety->cropId);
        if (crop != crops.cend())
            named.name = variety->name == QLatin1String("Unspecified") ? crop->name
                                                                        : variety->name + QStringLiteral(" · ") + crop->name;
        out.push_back(std::move(named));
    }
    return out;
}

QString ArchivedLocations::countsText(const ArchivedLocation& location) {
    return QStringLiteral("%1 plots, %2 plantings").arg(location.plotCount).arg(location.plantingCount);
}

QString ArchivedLocations::reasonLabel(ArchivedReason reason) {
    switch (reason) {
    case ArchivedReason::removed: return QStringLiteral("Removed");
    case ArchivedReason::harvestedOut: return QStringLiteral("Harvested out");
    case ArchivedReason::sold: return QStringLiteral("Sold");
    case ArchivedReason::gaveAway: return QStringLiteral("Gave away");
    case ArchivedReason::processed: return QStringLiteral("Processed");
    case ArchivedReason::died: return QStringLiteral("Died");
    case ArchivedReason::killedByCold: return QStringLiteral("Killed by cold");
    case ArchivedReason::killedByHeat: return QStringLiteral("Killed by heat");
    case ArchivedReason::killedByDrought: return QStringLiteral("Killed by drought");
    case ArchivedReason::killedByOverwatering: return QStringLiteral("Killed by overwatering");
    case ArchivedReason::killedByPests: return QStringLiteral("Killed by pests");
    case ArchivedReason::killedByDisease: return QStringLiteral("Killed by disease");
    case ArchivedReason::killedByAnimals: return QStringLiteral("Killed by animals");
    case ArchivedReason::killedByHuman: return QStringLiteral("Human error");
    case ArchivedReason::unknownCause: return QStringLiteral("Unknown cause");
    case ArchivedReason::diedOut: return QStringLiteral("Died out");
    case ArchivedReason::combined: return QStringLiteral("Combined");
    case ArchivedReason::relocated: return QStringLiteral("Relocated");
    case ArchivedReason::deceased: return QStringLiteral("Deceased");
    case ArchivedReason::escaped: return QStringLiteral("Escaped");
    case ArchivedReason::predated: return QStringLiteral("Predated");
    case ArchivedReason::removedToMakeRoom: return QStringLiteral("Removed to make room");
    case ArchivedReason::leftAtPriorLocation: return QStringLiteral("Left at prior location");
    }
    return {};
}

} // namespace vd
