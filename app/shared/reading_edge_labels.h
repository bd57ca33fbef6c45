#pragma once

class QApplication;
class QLabel;
class QLineEdit;

namespace vd {

// A label aligned to its leading side starts at the interface's reading edge, whatever script its
// text is in: Qt otherwise takes the side from the text, so an English sentence in the
// right-to-left interface would sit on the left. Labels aligned otherwise, or inside a view kept
// left to right (a map, coordinates), are left as they are.
void installReadingEdgeLabels(QApplication& app);

// What the installed filter does to one label as it is polished (for tests).
void placeAtReadingEdge(QLabel* label);
// The same for a text field: its placeholder ("Search crops") and its text start at the reading
// edge, where Qt would put an English placeholder at the left of the Arabic interface.
void placeAtReadingEdge(QLineEdit* edit);

} // namespace vd
