#pragma once

#include "l10n/app_localizations.h"

#include <QLocale>

namespace vd {

// How the interface loads the catalogue: tables are compiled in, so loading never waits or reads
// a file, and an unchanged locale is never reloaded.
class AppLocalizationsDelegate {
public:
    bool isSupported(const QLocale& locale) const;
    const AppLocalizations& load(const QLocale& locale) const { return lookupAppLocalizations(locale); }
    bool shouldReload() const { return false; }
};

} // namespace vd
