#pragma once

#include <QString>

namespace vd {

class GardenDatabase;
struct UserProfileData;

// The periodic cycle's outside-knowledge steps: the property's iNaturalist places, the daily
// observation pull, the daily native classification of new plantings and the weekly name
// completion, plus their manual twin and the immediate classification of a new planting.
// Blocking; each step catches its own failures, prints them and leaves a retry possible.

inline constexpr const char* kNativeAutoclassifyStampKey = "native_autoclassify_last";
inline constexpr const char* kNameResolutionStampKey = "name_resolution_last";

// The four cycle steps in order, each guarded on its own.
void runInatSteps(GardenDatabase& db, const UserProfileData& profile);

// Stores the county and state place ids when the property has no state place yet; errors are
// swallowed (the next cycle tries again).
void ensureInatPlaceIds(GardenDatabase& db, const UserProfileData& profile);
// One observation pull, skipped when the last one is younger than `minimumHours` (0: never
// skipped) or there is no user name or position. A failure is written to the state row.
void _runInatSync(GardenDatabase& db, const UserProfileData& profile, int minimumHours);
// At most once a day: classifies active plantings that have no native flag yet.
void _maybeAutoClassifyNatives(GardenDatabase& db, const UserProfileData& profile);
// At most once a week: completes half-known crop names.
void _maybeResolveExactNames(GardenDatabase& db);
// Classifies one newly added planting at once; never throws.
void classifyPlantingNativeNow(GardenDatabase& db, const QString& plantingId);
// "Sync iNaturalist now": false without a location profile or when the step itself failed.
bool syncInaturalistNow();
bool syncInaturalistNow(GardenDatabase& db);

} // namespace vd
