#pragma once

#include <QFont>

namespace vd {

// The one spacing scale every screen lays out with.
namespace spacing {
inline constexpr int xs = 4;
inline constexpr int s = 8;
inline constexpr int m = 12;
inline constexpr int l = 16;
inline constexpr int xl = 24;
} // namespace spacing

// Corner radii of cards, sheets and chips.
namespace radius {
inline constexpr int small = 8;
inline constexpr int medium = 12;
inline constexpr int large = 16;
} // namespace radius

// Below this width the home shell switches to its narrow layout (bottom bar, two-week calendar).
inline constexpr int kNarrowWidth = 720;

// The type scale: every label takes its size and weight from one of these roles.
enum class TypeRole {
    displaySmall,  // 36 px
    headlineSmall, // 24 px
    titleLarge,    // 22 px
    titleMedium,   // 16 px, medium weight
    titleSmall,    // 14 px, medium weight
    bodyLarge,     // 16 px
    bodyMedium,    // 14 px
    bodySmall,     // 12 px
    labelLarge,    // 14 px, medium weight
    labelMedium,   // 12 px, medium weight
    labelSmall,    // 11 px, medium weight
};

// The application font at the role's pixel size and weight.
QFont typeFont(TypeRole role);
int typePixelSize(TypeRole role);

} // namespace vd
