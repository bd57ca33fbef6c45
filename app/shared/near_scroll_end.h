#pragma once

class QLayout;
class QScrollArea;

namespace vd {

// Whether the last row of `rows` (a column inside `scroll`) ends within a view's height below
// the visible part, so a paged list reads its next window before scrolling meets the end.
// False while the last row has no place yet: the range change that follows asks again.
bool nearScrollEnd(QScrollArea* scroll, QLayout* rows);

} // namespace vd
