#pragma once

#include "data/tables/user_profile_table.h"
#include "shared/providers/providers.h"

#include <QFuture>
#include <memory>
#include <optional>

namespace vd {

class GardenDatabase;

// The screens' database instance; closed when the provider scope ends.
extern const Provider<std::shared_ptr<GardenDatabase>> databaseProvider;
// The boot tasks, once per start.
extern const FutureProvider<Unit> bootTasksProvider;
// The profile with the active property's location laid over it; none before setup.
extern const FutureProvider<std::optional<UserProfileData>> userProfileProvider;
// The active property's id (resolved and stored again when it is gone).
extern const FutureProvider<std::optional<QString>> activePropertyIdProvider;

// Brings the active property and then the profile up to date after a change of many rows.
// Failures reach the caller through the returned future.
QFuture<Unit> refreshAfterBulkDataChange(ProviderContainer& container);

} // namespace vd
