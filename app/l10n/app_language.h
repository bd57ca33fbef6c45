#pragma once

#include <QString>
#include <QStringList>
#include <optional>

namespace vd {

// Which message table the interface uses.
class AppLanguage {
public:
    // The language code for a profile's stored locale code (may be absent or empty) and the
    // device's preferred languages in order. A forced code picks its own table; without one the
    // first preferred language with a table wins. Anything without a table falls back to English,
    // the template language, rather than to the first table in the list.
    static QString resolve(const std::optional<QString>& forcedLocaleCode,
                           const QStringList& preferredLanguages);

    // The device's preferred interface languages, most preferred first.
    static QStringList devicePreferredLanguages();

    static bool isSupported(const QString& localeTag);
    static bool isRightToLeft(const QString& languageCode);

    static inline const QString fallback = QStringLiteral("en");
};

} // namespace vd
