#pragma once

#include "shared/surface_role.h"

#include <QString>
#include <optional>

class QPushButton;
class QWidget;

namespace vd {

// One row of a list that opens something: an optional leading icon, a title over a wrapped
// subtitle, and a chevron that points the reading way. The whole row is the button.
struct ListTile {
    QString icon{}; // the icon font's name; none when empty
    QString title{};
    QString subtitle{}; // none when empty
    QString objectName{};
    std::optional<SurfaceRole> surface{}; // clear when none
};

// The title and subtitle labels carry objectName "tileTitle" and "tileSubtitle".
QPushButton* makeListTile(const ListTile& tile, QWidget* parent);

} // namespace vd
