#include "shared/accent_hues.h"

#include "shared/theme.h"

#include <algorithm>
#include <array>

namespace vd {

namespace {

// The tones of one hue: light scheme, then dark.
struct HueTones {
    QRgb mark, fill, onFill;
    QRgb darkMark, darkFill, darkOnFill;
};

// Material's 600/200/900 tones on light surfaces, 300/800/50 on dark ones.
constexpr std::array<HueTones, 7> kHueTones{{
    {0xFF43A047, 0xFFA5D6A7, 0xFF1B5E20, 0xFF81C784, 0xFF2E7D32, 0xFFE8F5E9}, // green
    {0xFFFFA000, 0xFFFFE082, 0xFF6D4C00, 0xFFFFD54F, 0xFF8F6500, 0xFFFFF8E1}, // amber
    {0xFFEF5350, 0xFFEF9A9A, 0xFF7F1010, 0xFFE57373, 0xFFB71C1C, 0xFFFFEBEE}, // red
    {0xFF8D6E63, 0xFFBCAAA4, 0xFF3E2723, 0xFFA1887F, 0xFF4E342E, 0xFFEFEBE9}, // brown
    {0xFF26A69A, 0xFF80CBC4, 0xFF004D40, 0xFF4DB6AC, 0xFF00695C, 0xFFE0F2F1}, // teal
    {0xFFD4537E, 0xFFED93B1, 0xFF5C0F30, 0xFFED93B1, 0xFF993556, 0xFFFAD9E4}, // pink
    {0xFF7E57C2, 0xFFCBB2F0, 0xFF3A1E63, 0xFFB39DDB, 0xFF5B3A8C, 0xFFEFE3FC}, // violet
}};

// The drought monitor's map colours, and text colours that read on the light and dark surfaces.
struct ScaleTone {
    QRgb fill, textLight, textDark;
};
constexpr std::array<ScaleTone, 6> kDroughtScale{{
    {0xFFFFFFFF, 0xFF616161, 0xFFCCCCCC}, // none
    {0xFFFFFF00, 0xFF8A6D00, 0xFFFFE066}, // D0
    {0xFFFCD37F, 0xFF8A5A00, 0xFFFFD08A}, // D1
    {0xFFFFAA00, 0xFF8A4B00, 0xFFFFB74D}, // D2
    {0xFFE60000, 0xFFB71C1C, 0xFFFF6659}, // D3
    {0xFF730000, 0xFF730000, 0xFFFF8A80}, // D4
}};

const ScaleTone& droughtStep(int step) {
    return kDroughtScale[static_cast<std::size_t>(std::clamp(step, 0, int(kDroughtScale.size()) - 1))];
}

} // namespace

QColor accentColor(AccentHue hue, AccentTone tone, bool dark) {
    const HueTones& t = kHueTones[static_cast<std::size_t>(hue)];
    switch (tone) {
    case AccentTone::mark:
        return QColor::fromRgba(dark ? t.darkMark : t.mark);
    case AccentTone::fill:
        return QColor::fromRgba(dark ? t.darkFill : t.fill);
    case AccentTone::onFill:
        return QColor::fromRgba(dark ? t.darkOnFill : t.onFill);
    }
    return QColor::fromRgba(t.mark);
}

QColor accentColor(AccentHue hue, AccentTone tone) {
    return accentColor(hue, tone, activeColorScheme().dark);
}

QColor droughtScaleFill(int step) {
    return QColor::fromRgba(droughtStep(step).fill);
}

QColor droughtScaleText(int step, bool dark) {
    return QColor::fromRgba(dark ? droughtStep(step).textDark : droughtStep(step).textLight);
}

} // namespace vd
