#pragma once

// The background a card, banner or panel sits on, as a theme role: its colour comes from the
// theme's style sheet, so it follows a switch between light and dark like the buttons do.
//   auto* card = new QFrame(this);
//   setSurfaceRole(card, SurfaceRole::container);                       // 12 px corners
//   setSurfaceRole(banner, SurfaceRole::primaryContainer, radius::small);
//   setOutlineRole(tile, OutlineRole::variant);                         // a 1 px border
//   setChipRole(tag, SurfaceRole::primaryContainer);                    // a tag in the matching text colour

#include "shared/ui_metrics.h"

class QAbstractItemView;
class QLabel;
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
    surface,            // the page's own colour: a tile drawn with an outline on a card
    surfaceVariant,     // a neutral tag
    primary,            // a banner or badge in the brand colour itself
    outlineVariant,     // a divider line
    error,              // a status dot in the error colour (something severe)
    tertiary,           // a status dot in the tertiary colour (something to watch)
    outline,            // a status dot in the muted outline colour (something mild)
};

// A 1 px border in one of the theme's outline colours.
enum class OutlineRole {
    variant,  // the faint one of dividers and tiles
    strong,   // the one of fields
    primary,  // the brand colour, half strength: the current step of a list, a finished card
    tertiary, // the tertiary colour, half strength: a card that still asks for something
};

// The theme's name of the role ("container", "primaryContainer", …).
const char* surfaceRoleName(SurfaceRole role);
// Gives the widget the role's background and rounded corners of `cornerRadius` px (4, 6, 8, 9, 10,
// 12, 16 or 20: the theme has rules for these; none at 0).
void setSurfaceRole(QWidget* widget, SurfaceRole role, int cornerRadius = radius::medium);
// Gives the widget a border in the role's colour and rounded corners (none at 0). Combines with a
// surface role.
void setOutlineRole(QWidget* widget, OutlineRole role, int cornerRadius = radius::medium);
// A small label on the role's background in the matching text colour (a tag, a badge, a status
// pill), with the chip's padding.
void setChipRole(QLabel* label, SurfaceRole role, int cornerRadius = radius::small);
// The text fields, drop-downs and spin boxes inside `container` take the forms' outlined look.
void setOutlinedFields(QWidget* container);
// A drop-down that stands beside OutlinedField's text fields: their outline, corners and inset.
void setLargeField(QWidget* field);
// A tile that is itself a button: a layer over its surface while the pointer is on it.
void setHoverLayer(QWidget* widget);
// A message of a conversation: a rounded bubble in the user's colours (`mine`) or the other side's.
void setBubbleRole(QLabel* label, bool mine);
// A list that lets the page show through: with `rows`, its rows too (a delegate paints the cards).
void setClearList(QAbstractItemView* view, bool rows = false);

} // namespace vd
