/*
 * Offers the equipment calls to the rest of the program as live queries and as writes that answer
 * through a future. A watch either hands over to a static watch of EquipmentService or registers a
 * reader together with the tables whose changes should rerun it. Writes go through onData, which
 * turns the outcome into a Result. The lambdas hold the shared database pointer and copies of the
 * arguments, so they depend neither on this object nor on the caller's variables.
 */
#include "data/services/finance/public/equipment_api.h"

#include "data/api/on_data.h"
#include "data/db/garden_database.h"
#include "data/services/finance/equipment_service.h"

namespace vd {

namespace {
// The cost to date adds a price from one table to the log costs from the other, so a change in
// either has to rerun it.
const QSet<QString> kEquipmentTables{QStringLiteral("equipment"), QStringLiteral("equipment_service_logs")};
} // namespace

std::shared_ptr<QueryStream<std::vector<EquipmentData>>> EquipmentApi::watchList() const {
    return EquipmentService::watchList(*m_db);
}

std::shared_ptr<QueryStream<std::vector<EquipmentData>>> EquipmentApi::watchActiveList() const {
    auto db = m_db;
    return db->watch<std::vector<EquipmentData>>(
        {QStringLiteral("equipment")},
        std::function<std::vector<EquipmentData>()>([db] { return EquipmentService(*db).activeList(); }));
}

std::shared_ptr<QueryStream<std::vector<EquipmentServiceLog>>>
EquipmentApi::watchServiceLogs(QString equipmentId) const {
    return EquipmentService::watchServiceLogs(*m_db, equipmentId);
}

std::shared_ptr<QueryStream<std::optional<Money>>> EquipmentApi::watchCostToDate(QString equipmentId,
                                                                                 QString currency) const {
    auto db = m_db;
    return db->watch<std::optional<Money>>(kEquipmentTables,
                                           std::function<std::optional<Money>()>([db, equipmentId, currency] {
                                               return EquipmentService(*db).costToDate(equipmentId, currency);
                                           }));
}

std::shared_ptr<QueryStream<QStringList>> EquipmentApi::watchCustomCategoryLabels() const {
    auto db = m_db;
    // Labels are read from equipment rows alone, so a new service log need not rerun this query.
    return db->watch<QStringList>({QStringLiteral("equipment")}, std::function<QStringList()>([db] {
                                      return EquipmentService(*db).customCategoryLabels();
                                  }));
}

QFuture<Result<QString>> EquipmentApi::add(NewEquipment equipment) const {
    return onData([db = m_db, equipment] { return EquipmentService(*db).addEquipment(equipment); });
}

QFuture<Result<void>> EquipmentApi::update(QString equipmentId, EquipmentUpdate update) const {
    return onData(
        [db = m_db, equipmentId, update] { EquipmentService(*db).updateEquipment(equipmentId, update); });
}

QFuture<Result<bool>> EquipmentApi::remove(QString equipmentId) const {
    // The bool answers for the equipment row itself, not for its service logs.
    return onData([db = m_db, equipmentId] { return EquipmentService(*db).deleteEquipment(equipmentId); });
}

QFuture<Result<QString>> EquipmentApi::addServiceLog(NewServiceLog log) const {
    return onData([db = m_db, log] { return EquipmentService(*db).addServiceLog(log); });
}

} // namespace vd
