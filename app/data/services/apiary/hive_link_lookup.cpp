#include "data/services/apiary/hive_link_lookup.h"

#include "data/db/garden_database.h"
#include "data/tables/hives_table.h"

namespace vd {

std::optional<QString> HiveLinkLookup::hiveName(const QString& hiveId) const {
    const std::optional<Hive> hive = m_db.hives().findById(hiveId);
    return hive ? std::optional<QString>(hive->name) : std::nullopt;
}

} // namespace vd
