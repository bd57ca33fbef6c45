#include "features/settings/settings_providers.h"

#include "data/services/api_keys/public/api_keys_api.h"
#include "data/services/locations/public/places_api.h"
#include "data/services/settings/public/settings_api.h"
#include "shared/answered.h"
#include "shared/providers/app_providers.h"
#include "shared/providers/face_provider.h"

namespace vd {

const StreamProvider<int> settingsArchivedCountProvider(
    QStringLiteral("settingsArchivedCountProvider"),
    [](Ref& ref) { return ref.watch(faceProvider<PlacesApi>())->watchArchivedCount(); },
    Lifetime::autoDispose);

const StreamProvider<std::optional<StoredSeasonModels>> settingsSeasonWindowProvider(
    QStringLiteral("settingsSeasonWindowProvider"),
    [](Ref& ref) { return ref.watch(faceProvider<SettingsApi>())->watchStoredSeasonWindow(); },
    Lifetime::autoDispose);

const StreamProvider<std::optional<StoredFrostDates>> settingsFrostDatesProvider(
    QStringLiteral("settingsFrostDatesProvider"),
    [](Ref& ref) { return ref.watch(faceProvider<SettingsApi>())->watchFrostDates(); },
    Lifetime::autoDispose);

const FutureProvider<std::map<ApiProvider, bool>> apiKeyPresenceProvider(
    QStringLiteral("apiKeyPresenceProvider"),
    [](Ref& ref) { return valueOrError(ref.watch(faceProvider<ApiKeysApi>())->presence()); },
    Lifetime::autoDispose);

} // namespace vd
