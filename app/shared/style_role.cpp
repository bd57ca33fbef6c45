#include "shared/style_role.h"

#include <QStyle>
#include <QWidget>
#include <array>

namespace vd {

namespace {
// In the order of StyleRole.
constexpr std::array<const char*, 16> kStyleRoleNames{
    "chip", "outlinedChip", "segment", "tile", "choiceTile", "badge",    "rating",   "heading",
    "row",  "search",       "thin",    "tabs", "text",       "outlined", "fabTonal", "dangerTonal"};
static_assert(kStyleRoleNames.size() == static_cast<std::size_t>(StyleRole::dangerTonal) + 1);
} // namespace

const char* styleRoleName(StyleRole role) {
    return kStyleRoleNames[static_cast<std::size_t>(role)];
}

void setStyleRole(QWidget* widget, StyleRole role) {
    widget->setProperty("role", QString::fromLatin1(styleRoleName(role)));
    if (widget->isVisible()) {
        widget->style()->unpolish(widget);
        widget->style()->polish(widget);
    }
}

} // namespace vd
