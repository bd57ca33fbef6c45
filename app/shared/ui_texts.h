#pragma once

#include <QString>

class QLabel;

namespace vd {

// The catalogue itself is AppLocalizations::ofOrTemplate(); these place its texts on screen.

// The text as a label shows it in the interface's reading direction: in right-to-left a line
// that starts with Latin letters (a place name, an English table name) still starts at the right.
// Use it for sentences of the interface; names and addresses keep their own order and are
// aligned with alignToReadingEdge instead.
QString inReadingDirection(const QString& text);
// A short text whose own direction differs from the interface's, kept as one unit: "2 weeks" in
// the right-to-left interface otherwise shows as "weeks 2", the number pulled to the far side.
QString asOneUnit(const QString& text);
// Aligns the label with the interface's leading edge whatever script its text is in.
void alignToReadingEdge(QLabel* label);

} // namespace vd
