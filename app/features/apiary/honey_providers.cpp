#include "features/apiary/honey_providers.h"

#include "data/api/apis.h"
#include "data/helpers/property_time_zone.h"
#include "data/services/apiary/apiary_weather_api.h"
#include "data/services/apiary/honey_api.h"
#include "shared/providers/app_providers.h"

#include <stdexcept>

namespace vd {

const Family<FutureProvider<std::optional<HarvestCuringRunUp>>, HarvestCuringKey> harvestCuringRunUpProvider(
    QStringLiteral("harvestCuringRunUpProvider"),
    [](Ref& ref, const HarvestCuringKey& key) {
        const auto& weather = *ref.watch(apisProvider)->apiaryWeather;
        return thenOnUiThread(ref, weather.curingRunUp(key.hiveId, dateOnly(key.day)),
                              [](Result<std::optional<HarvestCuringRunUp>> answer) {
                                  if (!answer)
                                      throw std::runtime_error(answer.failure().message.toStdString());
                                  return answer.value();
                              });
    },
    Lifetime::autoDispose);

const StreamProvider<std::vector<Bucket>> bucketsProvider(
    QStringLiteral("bucketsProvider"),
    [](Ref& ref) { return ref.watch(apisProvider)->honey->watchBuckets(); }, Lifetime::autoDispose);

} // namespace vd
