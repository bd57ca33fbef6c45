#pragma once

#include <QString>

namespace vd {

class AppLocalizations;

// The one localisation scope of the interface: the catalogue in use, the reading direction
// (right to left for Arabic) and Qt's own texts (dialog buttons, pickers) in the same language.
class LocalizationScope {
public:
    static const AppLocalizations* current();

    // Switches the interface to this language's table; returns it. A language without a table
    // is a programming error (see lookupAppLocalizations).
    static const AppLocalizations& install(const QString& languageCode);

    // Leaves no catalogue installed and the direction left to right.
    static void clear();
};

} // namespace vd
