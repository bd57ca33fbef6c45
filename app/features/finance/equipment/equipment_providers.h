#pragma once

#include "data/services/finance/public/equipment_api.h"
#include "shared/providers/providers.h"

#include <QStringList>
#include <optional>
#include <vector>

namespace vd {

// Every equipment row of every location, active before retired before sold, each by name.
extern const StreamProvider<std::vector<EquipmentData>> equipmentListProvider;
// One record's service events, newest first.
extern const Family<StreamProvider<std::vector<EquipmentServiceLog>>, QString> equipmentServiceLogsProvider;
// The purchase price plus every logged cost, in the effective currency.
extern const Family<StreamProvider<std::optional<Money>>, QString> equipmentCostToDateProvider;
// The custom labels of category other already stored, in list order.
extern const StreamProvider<QStringList> equipmentCustomCategoryLabelsProvider;

} // namespace vd
