#pragma once

// The roles the theme's style sheet draws widgets by, other than the kit's buttons (buttons.h)
// and surfaces (surface_role.h): a screen names the role, never its text.
//   setStyleRole(progress, StyleRole::thin);
//   setStyleRole(chip, StyleRole::chip);

class QWidget;

namespace vd {

enum class StyleRole {
    chip,         // a checkable filter chip
    outlinedChip, // a chip with an outline, perhaps in an accent
    segment,      // one button of a segmented row
    tile,         // a large choice button with an icon and a line
    choiceTile,   // a framed tile of the wizard, selected or not
    badge,        // a small count on a row
    rating,       // a row of stars
    heading,      // a clickable heading, text only
    row,          // a clickable header row of a card
    search,       // a search field
    thin,         // a 3-px progress bar
    tabs,         // underlined tabs
    text,         // a low-emphasis text button
    outlined,     // an outlined button
    fabTonal,     // a floating action in the secondary colours
    dangerTonal,  // a tonal action that deletes or ends something
};

// The theme's name of the role ("chip").
const char* styleRoleName(StyleRole role);
// Gives the widget the role (before it is shown, or it is polished again).
void setStyleRole(QWidget* widget, StyleRole role);

} // namespace vd
