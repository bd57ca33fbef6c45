#pragma once

#include <QString>

class QLabel;

namespace vd {

class AppLocalizations;

// The catalogue the interface shows: the installed one, else the English table (tests and
// views built before the root view installs a language).
const AppLocalizations& uiTexts();

// The text as a label shows it in the interface's reading direction: in right-to-left a line
// that starts with Latin letters (a place name, an English table name) still starts at the right.
// Use it for sentences of the interface; names and addresses keep their own order and are
// aligned with alignToReadingEdge instead.
QString inReadingDirection(const QString& text);
// Aligns the label with the interface's leading edge whatever script its text is in.
void alignToReadingEdge(QLabel* label);

} // namespace vd
