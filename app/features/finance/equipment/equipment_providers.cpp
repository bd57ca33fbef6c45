/*
 * Exposes the equipment api's streams as providers for the list, the service logs, the cost to
 * date and the custom labels. Each one gets the api through equipmentApiOf; the two families take
 * an equipment id and open a stream for that record.
 */
#include "features/finance/equipment/equipment_providers.h"

#include "data/services/finance/public/equipment_api.h"
#include "shared/providers/app_providers.h"
#include "shared/providers/face_provider.h"
#include "shared/providers/finance_providers.h"

namespace vd {

namespace {
const EquipmentApi& equipmentApiOf(Ref& ref) {
    return *ref.watch(faceProvider<EquipmentApi>());
}
} // namespace

const StreamProvider<std::vector<EquipmentData>> equipmentListProvider(
    QStringLiteral("equipmentListProvider"), [](Ref& ref) { return equipmentApiOf(ref).watchList(); },
    Lifetime::autoDispose);

const Family<StreamProvider<std::vector<EquipmentServiceLog>>, QString> equipmentServiceLogsProvider(
    QStringLiteral("equipmentServiceLogsProvider"),
    [](Ref& ref, const QString& id) { return equipmentApiOf(ref).watchServiceLogs(id); });

const Family<StreamProvider<std::optional<Money>>, QString> equipmentCostToDateProvider(
    QStringLiteral("equipmentCostToDateProvider"), [](Ref& ref, const QString& id) {
        // The currency is watched rather than read once, so the total depends on the effective
        // currency as well as on the record.
        return equipmentApiOf(ref).watchCostToDate(id, ref.watch(effectiveCurrencyProvider));
    });

const StreamProvider<QStringList> equipmentCustomCategoryLabelsProvider(
    QStringLiteral("equipmentCustomCategoryLabelsProvider"),
    [](Ref& ref) { return equipmentApiOf(ref).watchCustomCategoryLabels(); }, Lifetime::autoDispose);

} // namespace vd
