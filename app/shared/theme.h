#pragma once

#include <QColor>
#include <QPalette>
#include <QString>

class QApplication;

namespace vd {

// The colour roles of one scheme generated from the seed colour.
struct ColorScheme {
    bool dark = false;
    QColor primary, onPrimary, primaryContainer, onPrimaryContainer;
    QColor secondary, onSecondary, secondaryContainer, onSecondaryContainer;
    QColor tertiary, onTertiary, tertiaryContainer, onTertiaryContainer;
    QColor surface, onSurface, surfaceVariant, onSurfaceVariant, surfaceContainer;
    QColor surfaceContainerHigh, surfaceContainerHighest;
    QColor error, onError, errorContainer, onErrorContainer, outline, outlineVariant, inverseSurface,
        onInverseSurface;
};

// The application's look: a palette and a style sheet made from one scheme.
struct GardenTheme {
    ColorScheme scheme;
    QPalette palette;
    QString styleSheet;
};

inline constexpr QRgb kSeedColor = 0xFF4F7C3F;
// Splash and brand colours.
inline constexpr QRgb kCreamColor = 0xFFFBF6E9;
inline constexpr QRgb kBrandDarkColor = 0xFF1F2A1B;
inline constexpr QRgb kBrandAccentColor = 0xFF4F7C3F;

// A tonal scheme around the seed's hue (tones as in Material's third version).
ColorScheme colorSchemeFromSeed(QColor seed, bool dark);
const GardenTheme& gardenLightTheme();
const GardenTheme& gardenDarkTheme();
// The system's setting: a dark default palette means a dark desktop.
bool systemPrefersDark();
// Applies the theme that the system's light or dark setting selects.
void applyGardenTheme(QApplication& app);
// The one colour accessor: the scheme of the theme applied last (the light one before any).
const ColorScheme& activeColorScheme();

// "#rrggbb", or "rgba(r, g, b, a)" when `alpha` (times the colour's own) is below one, for the few
// style sheets a widget truly needs.
QString cssColor(const QColor& color, double alpha = 1.0);
// The colour at an opacity from 0 to 1.
QColor withAlpha(QColor color, double alpha);

} // namespace vd
