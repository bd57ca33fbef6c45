#pragma once

#include "data/enums.h"
#include "data/helpers/money.h"
#include "data/services/finance/public/new_equipment.h"
#include "data/stream/query_stream.h"
#include "data/tables/equipment_service_logs_table.h"
#include "data/tables/equipment_table.h"

#include <QDateTime>
#include <QString>
#include <QStringList>
#include <functional>
#include <memory>
#include <optional>
#include <vector>

namespace vd {

class GardenDatabase;

// The household's machines and their service history. A purchase or service booked as an
// expense is written in the same transaction as its row, so neither stays without the other.
class EquipmentService {
public:
    using UuidSource = std::function<QString()>;

    explicit EquipmentService(GardenDatabase& db, UuidSource newId = {});

    // Fails (StateError) without a profile, before writing. The new id.
    QString addEquipment(const NewEquipment& equipment);
    void updateEquipment(const QString& id, const EquipmentUpdate& update);
    // With a tombstone; its service logs go with it, its finance entries stay.
    bool deleteEquipment(const QString& id);
    QString addServiceLog(const NewServiceLog& log);

    // Active before retired before sold, each by name.
    std::vector<EquipmentData> list() const;
    std::vector<EquipmentData> activeList() const;
    // Newest first.
    std::vector<EquipmentServiceLog> serviceLogs(const QString& equipmentId) const;
    // Purchase price plus every logged cost, in `currencyCode`; none when a stored value cannot be read.
    std::optional<Money> costToDate(const QString& equipmentId, const QString& currencyCode) const;
    // Distinct non-empty labels of category other, in list order.
    QStringList customCategoryLabels() const;

    static std::shared_ptr<QueryStream<std::vector<EquipmentData>>> watchList(GardenDatabase& db);
    static std::shared_ptr<QueryStream<std::vector<EquipmentServiceLog>>>
    watchServiceLogs(GardenDatabase& db, const QString& equipmentId);

private:
    void logExpense(const QString& equipmentId, const QString& notes, const QDateTime& occurredAt,
                    const std::optional<QString>& propertyId, double amount);

    GardenDatabase& m_db;
    UuidSource m_newId;
};

} // namespace vd
