#include "shared/ui_metrics.h"

#include <QGuiApplication>

namespace vd {

namespace {

struct TypeSpec {
    int pixels;
    QFont::Weight weight;
};

constexpr TypeSpec specFor(TypeRole role) {
    switch (role) {
    case TypeRole::displaySmall:
        return {36, QFont::Normal};
    case TypeRole::headlineSmall:
        return {24, QFont::Normal};
    case TypeRole::titleLarge:
        return {22, QFont::Normal};
    case TypeRole::titleMedium:
        return {16, QFont::Medium};
    case TypeRole::titleSmall:
        return {14, QFont::Medium};
    case TypeRole::bodyLarge:
        return {16, QFont::Normal};
    case TypeRole::bodyMedium:
        return {14, QFont::Normal};
    case TypeRole::bodySmall:
        return {12, QFont::Normal};
    case TypeRole::labelLarge:
        return {14, QFont::Medium};
    case TypeRole::labelMedium:
        return {12, QFont::Medium};
    case TypeRole::labelSmall:
        return {11, QFont::Medium};
    }
    return {14, QFont::Normal};
}

} // namespace

int typePixelSize(TypeRole role) {
    return specFor(role).pixels;
}

QFont typeFont(TypeRole role) {
    const TypeSpec spec = specFor(role);
    QFont font = QGuiApplication::font();
    font.setPixelSize(spec.pixels);
    font.setWeight(spec.weight);
    return font;
}

} // namespace vd
