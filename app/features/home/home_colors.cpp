#include "features/home/home_colors.h"

namespace vd {

namespace {
// Tertiary roles sit a third of the way round the colour wheel from the seed, as in Material's
// tonal palettes; the error containers are Material's fixed reds.
QColor toneOf(const QColor& base, float hueShift, int tone, double chroma) {
    const float hue = base.hslHueF() < 0 ? 0 : base.hslHueF();
    float h = hue + hueShift;
    if (h >= 1)
        h -= 1;
    return QColor::fromHslF(h, static_cast<float>(std::min(1.0, base.hslSaturationF() * chroma)),
                            tone / 100.0f);
}

HomeColors make(bool dark) {
    HomeColors c;
    c.scheme = (dark ? gardenDarkTheme() : gardenLightTheme()).scheme;
    const QColor seed = QColor::fromRgba(kSeedColor);
    constexpr float kTertiaryShift = 1.0f / 3.0f;
    if (!dark) {
        c.tertiary = toneOf(seed, kTertiaryShift, 40, 0.6);
        c.onTertiary = Qt::white;
        c.tertiaryContainer = toneOf(seed, kTertiaryShift, 90, 0.6);
        c.onTertiaryContainer = toneOf(seed, kTertiaryShift, 12, 0.6);
        c.errorContainer = QColor(0xFF, 0xDA, 0xD6);
        c.onErrorContainer = QColor(0x41, 0x00, 0x02);
        c.surfaceContainerHigh = toneOf(seed, 0, 91, 0.12);
    } else {
        c.tertiary = toneOf(seed, kTertiaryShift, 80, 0.6);
        c.onTertiary = toneOf(seed, kTertiaryShift, 20, 0.6);
        c.tertiaryContainer = toneOf(seed, kTertiaryShift, 30, 0.6);
        c.onTertiaryContainer = toneOf(seed, kTertiaryShift, 90, 0.6);
        c.errorContainer = QColor(0x93, 0x00, 0x0A);
        c.onErrorContainer = QColor(0xFF, 0xDA, 0xD6);
        c.surfaceContainerHigh = toneOf(seed, 0, 17, 0.12);
    }
    return c;
}
} // namespace

const HomeColors& homeColors() {
    static const HomeColors light = make(false);
    static const HomeColors dark = make(true);
    return systemPrefersDark() ? dark : light;
}

QString cssColor(const QColor& color) {
    if (color.alpha() == 255)
        return color.name();
    return QStringLiteral("rgba(%1, %2, %3, %4)")
        .arg(color.red())
        .arg(color.green())
        .arg(color.blue())
        .arg(color.alpha());
}

} // namespace vd
