#pragma once

// Colours the theme's tonal scheme has no role for, each with a tone for the light and one for the
// dark scheme: hues that tell categories apart at a glance (a calendar's dots, a chart's bars) and
// the scale of an outside source (the drought monitor's map). A screen names the hue; the kit
// holds the colours:
//   painter.setBrush(accentColor(AccentHue::pink, AccentTone::fill));
//   label colour: accentColor(AccentHue::pink, AccentTone::onFill);

#include <QColor>

namespace vd {

enum class AccentHue { green, amber, red, brown, teal, pink, violet };

enum class AccentTone {
    mark,   // a dot or a line on the page's surface
    fill,   // a bar or a box
    onFill, // text and icons on `fill`
};

// The hue's tone in the scheme applied now, or in the light or dark one.
QColor accentColor(AccentHue hue, AccentTone tone);
QColor accentColor(AccentHue hue, AccentTone tone, bool dark);

// The drought monitor's scale, step 0 (none) to 5 (D4, exceptional): the map's own fill, the same
// in either scheme, and a text colour that reads beside it on the scheme's surface.
QColor droughtScaleFill(int step);
QColor droughtScaleText(int step, bool dark);

} // namespace vd
