#pragma once

class QBoxLayout;
class QLabel;

namespace vd {

// Adds a wrapped text to a column, centred and at most `maxWidth` wide, with the height its lines
// need at the width it gets (an empty state's explanation). A wrapped label placed with the
// column's own centre alignment keeps the height of its first size hint and is cut top and
// bottom once its lines wrap differently.
void addCentredText(QBoxLayout* column, QLabel* text, int maxWidth);

} // namespace vd
