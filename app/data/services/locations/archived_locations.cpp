/*
 * Reads the history of archived places through a shared database reference and writes nothing. The
 * list pairs each archived property with two counts, which costs two further queries per place,
 * while the total is a single query on the status column. Planting names are joined in memory from
 * the variety and crop tables.
 */
#include "data/services/locations/archived_locations.h"

#include "data/db/garden_database.h"
#include "data/tables/crops_table.h"
#include "data/tables/plantings_table.h"
#include "data/tables/varieties_table.h"

#include <QHash>

namespace vd {

// A placeholder can stand only for a value, so the table name goes into the SQL text and has to be
// a fixed name from code, as in list(). The id is bound.
int ArchivedLocations::countOf(const char* table, const QString& propertyId) const {
    const auto row =
        m_db.selectFirst(QStringLiteral("SELECT COUNT(*) AS n FROM \"%1\" WHERE \"property_id\" = ?")
                             .arg(QLatin1String(table)),
                         {propertyId});
    return row ? static_cast<int>(row->integer(QStringLiteral("n"))) : 0;
}

std::vector<ArchivedLocation> ArchivedLocations::list() const {
    std::vector<ArchivedLocation> out;
    for (Property& place :
         m_db.properties().select(QStringLiteral("\"status\" = ?"), {enumName(PropertyStatus::archived)},
                                  QStringLiteral("\"archived_at\" DESC"))) {
        // The braces below are evaluated left to right, so place has already been moved from when
        // the counts run. They need this copy of the id.
        const QString id = place.id;
        out.push_back({std::move(place), countOf("zones", id), countOf("plantings", id)});
    }
    return out;
}

int ArchivedLocations::count() const {
    const auto row = m_db.selectFirst(QStringLiteral("SELECT COUNT(*) AS n FROM properties WHERE status = ?"),
                                      {enumName(PropertyStatus::archived)});
    return row ? static_cast<int>(row->integer(QStringLiteral("n"))) : 0;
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
        NamedPlanting named{QString(), p.archivedReason};
        // Follows planting to variety to crop. A missing variety also yields the crop end
        // iterator, so the one check below covers both gaps and variety is dereferenced only when
        // it was found.
        const auto variety = varieties.constFind(p.varietyId);
        const auto crop = variety == varieties.cend() ? crops.cend() : crops.constFind(variety->cropId);
        if (crop != crops.cend())
            named.name = variety->name == QLatin1String("Unspecified")
                             ? crop->name
                             : variety->name + QStringLiteral(" · ") + crop->name;
        out.push_back(std::move(named));
    }
    return out;
}

} // namespace vd
