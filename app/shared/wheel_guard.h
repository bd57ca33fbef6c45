#pragma once

class QApplication;
class QWidget;

namespace vd {

// A mouse-wheel turn over a drop-down or a spin box edits it only while it has the keyboard
// focus; otherwise the turn goes on to the page, which scrolls. Without this, scrolling a form
// past a drop-down silently changes (and saves) its value. Guarded controls no longer take the
// focus from the wheel either: a click or Tab gives it.
void installWheelGuard(QApplication& app);

// Whether the guard holds the wheel back from `widget` now (for tests).
bool wheelHeldBack(const QWidget* widget);

} // namespace vd
