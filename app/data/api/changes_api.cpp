#include "data/api/changes_api.h"

#include "data/db/garden_database.h"

namespace vd {

ChangesApi::ChangesApi(std::shared_ptr<GardenDatabase> db)
    : m_db(std::move(db)) {}

void ChangesApi::whenTablesChange(const TableWatch& tables, QObject* context,
                                  std::function<void()> onChange) const {
    m_db->whenTablesChange(tables, context, std::move(onChange));
}

} // namespace vd
