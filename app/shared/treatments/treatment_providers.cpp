#include "shared/treatments/treatment_providers.h"

#include "data/db/data_thread.h"
#include "data/db/garden_database.h"
#include "shared/providers/app_providers.h"

namespace vd {

const Family<StreamProvider<std::vector<TreatmentType>>, TreatmentTargetKind> treatmentsForKindProvider(
    QStringLiteral("treatmentsForKindProvider"), [](Ref& ref, const TreatmentTargetKind& kind) {
        auto db = ref.watch(databaseProvider);
        return db->watch<std::vector<TreatmentType>>({QStringLiteral("treatment_types")}, [db, kind] {
            return TreatmentCatalogue(*db).forKind(kind);
        });
    });

const Family<FutureProvider<TreatmentCadence>, QString> lastUsedTreatmentCadenceProvider(
    QStringLiteral("lastUsedTreatmentCadenceProvider"),
    [](Ref& ref, const QString& treatmentTypeId) {
        auto db = ref.watch(databaseProvider);
        return DataThread::run(
            [db, treatmentTypeId] { return TreatmentCatalogue(*db).lastUsedCadence(treatmentTypeId); });
    },
    Lifetime::autoDispose);

} // namespace vd
