/*
 * Keeps one flag whose in-memory state leads and whose stored copy follows: set() changes the
 * state before it touches Preferences, so the card can go even if the write throws, and a
 * std::exception from the store ends in false.
 */
#include "features/animals/breeds/breed_guide_collapsed_notifier.h"

#include "platform/platform.h"
#include "platform/preferences.h"

namespace vd {

bool BreedGuideCollapsedNotifier::build(Ref&) {
    try {
        const auto prefs = Platform::get<Preferences>();
        return prefs ? prefs->getBool(prefKey()).value_or(false) : false;
    } catch (const std::exception&) {
        return false;
    }
}

bool BreedGuideCollapsedNotifier::set() {
    setState(true);
    try {
        const auto prefs = Platform::get<Preferences>();
        if (!prefs)
            return false;
        prefs->setBool(prefKey(), true);
        return true;
    } catch (const std::exception&) {
        return false;
    }
}

const NotifierProvider<BreedGuideCollapsedNotifier>
    breedGuideCollapsedProvider(QStringLiteral("breedGuideCollapsedProvider"));

} // namespace vd
