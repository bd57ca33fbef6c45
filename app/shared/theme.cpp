#include "shared/theme.h"

#include "shared/reading_edge_labels.h"

#include <QApplication>
#include <QStyle>
#include <algorithm>

namespace vd {

namespace {
// A colour of the seed's hue at a tone from 0 (black) to 100 (white).
QColor tone(const QColor& seed, int t, double chromaScale = 1.0) {
    const float hue = seed.hslHueF() < 0 ? 0 : seed.hslHueF();
    const float sat = static_cast<float>(std::clamp(seed.hslSaturationF() * chromaScale, 0.0, 1.0));
    return QColor::fromHslF(hue, sat, t / 100.0f);
}

// Material's tertiary roles sit a sixth of the colour wheel away from the seed.
QColor rotated(const QColor& seed, int degrees) {
    const int hue = seed.hslHue() < 0 ? 0 : seed.hslHue();
    return QColor::fromHsl((hue + degrees) % 360, seed.hslSaturation(), seed.lightness());
}

const ColorScheme* g_active = nullptr;

// Buttons keep their rounded ends from 28 px high: a radius over half the height is dropped.
// "text-align: center" is spelled out: without it Qt draws the icon of a wide button in its middle
// and an Arabic text at its far side.
QString sheetFor(const ColorScheme& s) {
    return QStringLiteral(
               "QPushButton[role=\"filled\"] { background: %1; color: %2; border: none; border-radius: 14px; "
               "padding: 8px 20px; text-align: center; }"
               "QPushButton[role=\"filled\"]:disabled { background: %7; color: %8; }"
               "QPushButton[role=\"danger\"] { background: %9; color: %10; border: none; border-radius: "
               "14px; "
               "padding: 8px 20px; text-align: center; }"
               "QPushButton[role=\"text\"] { background: transparent; color: %1; border: none; "
               "border-radius: 14px; "
               "padding: 8px 12px; text-align: center; }"
               "QPushButton[role=\"text\"]:hover { background: %3; }"
               "QPushButton[role=\"outlined\"] { background: transparent; color: %1; border: 1px solid %11; "
               "border-radius: 14px; padding: 7px 16px; text-align: center; }"
               "QPushButton[role=\"outlined\"]:hover { background: %3; }"
               "QWidget#AppBar { background: %3; }"
               "QLabel#AppBarTitle { color: %4; font-size: 20px; }"
               "QFrame#SnackBar { background: %5; border-radius: 6px; }"
               "QFrame#SnackBar QLabel { color: %6; }"
               "QFrame#SnackBar QToolButton { color: %6; border: none; }"
               // A drop-down with a styled border otherwise draws a sunken button frame in its
               // corner, or no arrow at all once its drop-down part is styled.
               "QComboBox::drop-down { subcontrol-origin: padding; subcontrol-position: center right; "
               "width: 24px; border: none; background: transparent; }"
               "QComboBox::down-arrow { image: url(:/ui/arrow_drop_down.svg); width: 20px; height: 20px; }")
        .arg(s.primary.name(), s.onPrimary.name(), s.surfaceContainer.name(), s.onSurface.name(),
             s.inverseSurface.name(), s.onInverseSurface.name(), s.surfaceVariant.name(),
             s.onSurfaceVariant.name(), s.error.name(), s.onError.name(), s.outline.name());
}

QPalette paletteFor(const ColorScheme& s) {
    QPalette p;
    p.setColor(QPalette::Window, s.surface);
    p.setColor(QPalette::WindowText, s.onSurface);
    p.setColor(QPalette::Base, s.surface);
    p.setColor(QPalette::AlternateBase, s.surfaceVariant);
    p.setColor(QPalette::Text, s.onSurface);
    p.setColor(QPalette::Button, s.surfaceContainer);
    p.setColor(QPalette::ButtonText, s.onSurface);
    p.setColor(QPalette::Highlight, s.primary);
    p.setColor(QPalette::HighlightedText, s.onPrimary);
    p.setColor(QPalette::ToolTipBase, s.inverseSurface);
    p.setColor(QPalette::ToolTipText, s.onInverseSurface);
    p.setColor(QPalette::PlaceholderText, s.onSurfaceVariant);
    p.setColor(QPalette::Link, s.primary);
    p.setColor(QPalette::BrightText, s.error);
    p.setColor(QPalette::Disabled, QPalette::Text, s.outline);
    p.setColor(QPalette::Disabled, QPalette::WindowText, s.outline);
    p.setColor(QPalette::Disabled, QPalette::ButtonText, s.outline);
    return p;
}

GardenTheme makeTheme(bool dark) {
    GardenTheme t;
    t.scheme = colorSchemeFromSeed(QColor::fromRgba(kSeedColor), dark);
    t.palette = paletteFor(t.scheme);
    t.styleSheet = sheetFor(t.scheme);
    return t;
}
} // namespace

ColorScheme colorSchemeFromSeed(QColor seed, bool dark) {
    // Secondary and neutral roles are the seed's hue with less colour.
    const QColor err = QColor::fromRgb(0xBA, 0x1A, 0x1A);
    ColorScheme s;
    s.dark = dark;
    if (!dark) {
        s.primary = tone(seed, 35);
        s.onPrimary = tone(seed, 100);
        s.primaryContainer = tone(seed, 88);
        s.onPrimaryContainer = tone(seed, 12);
        s.secondary = tone(seed, 40, 0.35);
        s.onSecondary = tone(seed, 100);
        s.secondaryContainer = tone(seed, 90, 0.35);
        s.onSecondaryContainer = tone(seed, 10, 0.35);
        s.surface = tone(seed, 98, 0.1);
        s.onSurface = tone(seed, 10, 0.1);
        s.surfaceVariant = tone(seed, 90, 0.15);
        s.onSurfaceVariant = tone(seed, 30, 0.15);
        s.surfaceContainer = tone(seed, 94, 0.1);
        s.surfaceContainerHigh = tone(seed, 92, 0.1);
        s.surfaceContainerHighest = tone(seed, 90, 0.1);
        s.tertiary = tone(rotated(seed, 60), 40, 0.6);
        s.onTertiary = tone(seed, 100);
        s.outlineVariant = tone(seed, 80, 0.15);
        s.error = err;
        s.onError = Qt::white;
        s.errorContainer = QColor::fromRgb(0xFF, 0xDA, 0xD6);
        s.onErrorContainer = QColor::fromRgb(0x41, 0x00, 0x02);
        s.outline = tone(seed, 50, 0.15);
        s.inverseSurface = tone(seed, 20, 0.1);
        s.onInverseSurface = tone(seed, 95, 0.1);
    } else {
        s.primary = tone(seed, 75);
        s.onPrimary = tone(seed, 18);
        s.primaryContainer = tone(seed, 28);
        s.onPrimaryContainer = tone(seed, 90);
        s.secondary = tone(seed, 80, 0.35);
        s.onSecondary = tone(seed, 20, 0.35);
        s.secondaryContainer = tone(seed, 30, 0.35);
        s.onSecondaryContainer = tone(seed, 90, 0.35);
        s.surface = tone(seed, 7, 0.1);
        s.onSurface = tone(seed, 90, 0.1);
        s.surfaceVariant = tone(seed, 25, 0.15);
        s.onSurfaceVariant = tone(seed, 80, 0.15);
        s.surfaceContainer = tone(seed, 12, 0.1);
        s.surfaceContainerHigh = tone(seed, 17, 0.1);
        s.surfaceContainerHighest = tone(seed, 22, 0.1);
        s.tertiary = tone(rotated(seed, 60), 80, 0.6);
        s.onTertiary = tone(rotated(seed, 60), 20, 0.6);
        s.outlineVariant = tone(seed, 30, 0.15);
        s.error = QColor::fromRgb(0xFF, 0xB4, 0xAB);
        s.onError = QColor::fromRgb(0x69, 0x00, 0x05);
        s.errorContainer = QColor::fromRgb(0x93, 0x00, 0x0A);
        s.onErrorContainer = QColor::fromRgb(0xFF, 0xDA, 0xD6);
        s.outline = tone(seed, 60, 0.15);
        s.inverseSurface = tone(seed, 90, 0.1);
        s.onInverseSurface = tone(seed, 20, 0.1);
    }
    return s;
}

const GardenTheme& gardenLightTheme() {
    static const GardenTheme t = makeTheme(false);
    return t;
}

const GardenTheme& gardenDarkTheme() {
    static const GardenTheme t = makeTheme(true);
    return t;
}

bool systemPrefersDark() {
    const QPalette system = QApplication::style() ? QApplication::style()->standardPalette() : QPalette();
    return system.color(QPalette::Window).lightnessF() < 0.5;
}

void applyGardenTheme(QApplication& app) {
    const GardenTheme& theme = systemPrefersDark() ? gardenDarkTheme() : gardenLightTheme();
    g_active = &theme.scheme;
    app.setPalette(theme.palette);
    app.setStyleSheet(theme.styleSheet);
    installReadingEdgeLabels(app);
}

const ColorScheme& activeColorScheme() {
    return g_active ? *g_active : gardenLightTheme().scheme;
}

} // namespace vd
