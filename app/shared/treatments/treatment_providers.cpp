#include "shared/treatments/treatment_providers.h"

#include "data/api/apis.h"
#include "data/services/apiary/public/apiary_api.h"
#include "shared/answered.h"
#include "shared/providers/app_providers.h"

namespace vd {

const Family<StreamProvider<std::vector<TreatmentType>>, TreatmentTargetKind>
    treatmentsForKindProvider(QStringLiteral("treatmentsForKindProvider"),
                              [](Ref& ref, const TreatmentTargetKind& kind) {
                                  const Apis& apis = *ref.watch(apisProvider);
                                  return apis.apiary->watchTreatments(kind);
                              });

const Family<FutureProvider<TreatmentCadence>, QString> lastUsedTreatmentCadenceProvider(
    QStringLiteral("lastUsedTreatmentCadenceProvider"),
    [](Ref& ref, const QString& treatmentTypeId) {
        const Apis& apis = *ref.watch(apisProvider);
        return valueOrError(apis.apiary->lastUsedTreatmentCadence(treatmentTypeId));
    },
    Lifetime::autoDispose);

} // namespace vd
