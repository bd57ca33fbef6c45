/*
 * Picks the message table from the active profile's locale code and the device's preferred
 * languages; without a profile the code is empty and the device languages remain.
 */
#include "data/services/reminders/reminder_texts.h"

#include "data/repositories/user_profile_repository.h"
#include "l10n/app_language.h"
#include "l10n/app_localizations.h"

namespace vd {

const AppLocalizations& gardenReminderTexts(GardenDatabase& db) {
    const auto profile = UserProfileRepository(db).loadActiveLocationProfileReadOnly();
    return lookupAppLocalizations(AppLanguage::resolve(profile ? profile->localeCode : std::nullopt,
                                                       AppLanguage::devicePreferredLanguages()));
}

} // namespace vd
