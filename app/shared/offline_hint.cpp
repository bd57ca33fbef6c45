#include "shared/offline_hint.h"

#include "l10n/app_localizations.h"

namespace vd {

QString withOfflineHint(const QString& text, const Failure& failure) {
    if (!failure.network || !failure.network->isOffline())
        return text;
    return text + QLatin1Char(' ') + AppLocalizations::ofOrTemplate().placeOfflineHint();
}

} // namespace vd
