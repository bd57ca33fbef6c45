#pragma once

#include "data/services/api_keys/public/api_provider.h"
#include "data/services/settings/public/preference_write.h"
#include "shared/providers/providers.h"

#include <map>
#include <optional>

namespace vd {

// How many places the household has moved away from (all owners); follows the properties table.
extern const StreamProvider<int> settingsArchivedCountProvider;
// The stored season window of the active place; follows the windows and the active place.
extern const StreamProvider<std::optional<StoredSeasonModels>> settingsSeasonWindowProvider;
// The active place's frost dates; follows the dates and the active place.
extern const StreamProvider<std::optional<StoredFrostDates>> settingsFrostDatesProvider;
// Which of the user's keys are stored (non-empty), read off the UI thread. Fails with
// SecretStoreError when the system keyring cannot answer.
extern const FutureProvider<std::map<ApiProvider, bool>> apiKeyPresenceProvider;

} // namespace vd
