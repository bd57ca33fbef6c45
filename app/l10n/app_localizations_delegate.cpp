#include "l10n/app_localizations_delegate.h"

#include "l10n/app_language.h"

namespace vd {

bool AppLocalizationsDelegate::isSupported(const QLocale& locale) const {
    return AppLanguage::isSupported(QLocale::languageToCode(locale.language()));
}

} // namespace vd
