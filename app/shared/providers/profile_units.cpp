/*
 * Listens to the user profile and reports its units when they differ from the caller's.
 */
#include "shared/providers/profile_units.h"

#include "shared/providers/app_providers.h"
#include "shared/providers/consumer_ref.h"

namespace vd {

void followProfileUnits(ConsumerRef& ref, const Units& units, std::function<void(Units)> changed) {
    if (!ref.hasContainer())
        return;
    // `units` is captured by reference, so each comparison uses the caller's present value.
    ref.listen(userProfileProvider, [&units, changed = std::move(changed)](
                                        const AsyncValue<std::optional<UserProfileData>>& profile) {
        if (profile.hasValue() && profile.value() && profile.value()->units != units)
            changed(profile.value()->units);
    });
}

} // namespace vd
