#include "l10n/app_language.h"

#include "l10n/app_localizations.h"

#include <QLocale>

namespace vd {

bool AppLanguage::isSupported(const QString& localeTag) {
    return AppLocalizations::supportedLanguages().contains(languageCodeOf(localeTag));
}

QString AppLanguage::resolve(const std::optional<QString>& forcedLocaleCode,
                             const QStringList& preferredLanguages) {
    if (forcedLocaleCode && !forcedLocaleCode->trimmed().isEmpty()) {
        const QString code = languageCodeOf(forcedLocaleCode->trimmed());
        return isSupported(code) ? code : fallback;
    }
    for (const QString& tag : preferredLanguages)
        if (isSupported(tag))
            return languageCodeOf(tag);
    return fallback;
}

QStringList AppLanguage::devicePreferredLanguages() {
    return QLocale::system().uiLanguages();
}

bool AppLanguage::isRightToLeft(const QString& languageCode) {
    return QLocale(languageCodeOf(languageCode)).textDirection() == Qt::RightToLeft;
}

} // namespace vd
