#pragma once

#include "shared/theme.h"

#include <QColor>

namespace vd {

// The colour roles the home screens paint with: the theme's scheme plus the container roles
// of the error and tertiary colours, which the alert tones and the hero banner use.
struct HomeColors {
    ColorScheme scheme;
    QColor tertiary, onTertiary, tertiaryContainer, onTertiaryContainer;
    QColor errorContainer, onErrorContainer;
    QColor surfaceContainerHigh;
};

// The roles of the scheme the application runs with (light or dark as the system says).
const HomeColors& homeColors();

// "#rrggbb" or "rgba(r, g, b, a)" for style sheets.
QString cssColor(const QColor& color);

} // namespace vd
