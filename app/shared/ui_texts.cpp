#include "shared/ui_texts.h"

#include "l10n/app_localizations.h"
#include "l10n/localization_scope.h"

namespace vd {

const AppLocalizations& uiTexts() {
    if (const AppLocalizations* current = LocalizationScope::current())
        return *current;
    return lookupAppLocalizations(QStringLiteral("en"));
}

} // namespace vd
