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
    QColor tertiary, onTertiary;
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
// The scheme of the theme applied last (the light one before any), for widgets that paint.
const ColorScheme& activeColorScheme();

} // namespace vd
