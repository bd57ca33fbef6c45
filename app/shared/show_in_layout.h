#pragma once

class QWidget;

namespace vd {

// Shows a widget that was hidden and stands in its parent's layout, without the extra layout
// pass Qt runs on showing a widget at whatever size it has then (for a hidden widget, a stale
// one): when the parent is on screen the widget first gets the width of the parent's column;
// when it is not, the widget is laid out once the parent appears, at its real size. A widget
// that was never hidden shows with its parent and is left alone.
void showInLayout(QWidget* widget);

} // namespace vd
