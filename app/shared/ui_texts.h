#pragma once

namespace vd {

class AppLocalizations;

// The catalogue the interface shows: the installed one, else the English table (tests and
// views built before the root view installs a language).
const AppLocalizations& uiTexts();

} // namespace vd
