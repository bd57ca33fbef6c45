#pragma once

// The background a card, banner or panel sits on, as a theme role: its colour comes from the
// theme's style sheet, so it follows a switch between light and dark like the buttons do.
//   auto* card = new QFrame(this);
//   setSurfaceRole(card, SurfaceRole::container);                       // 12 px corners
//   setSurfaceRole(banner, SurfaceRole::primaryContainer, radius::small);

#include "shared/ui_metrics.h"

class QWidget;

namespace vd {

enum class SurfaceRole {
    container,          // a card on the page
    containerHigh,      // a panel that stands out a little more
    containerHighest,   // a field or a pressed row
    primaryContainer,   // a header or a banner in the brand colour
    secondaryContainer, // a note beside a form
    tertiaryContainer,  // a hint
    errorContainer,     // an error box; its labels take the matching text colour
};

// The theme's name of the role ("container", "primaryContainer", …).
const char* surfaceRoleName(SurfaceRole role);
// Gives the widget the role's background and rounded corners of `cornerRadius` px (8, 12 or 16).
void setSurfaceRole(QWidget* widget, SurfaceRole role, int cornerRadius = radius::medium);

} // namespace vd
