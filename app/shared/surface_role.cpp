#include "shared/surface_role.h"

#include <QStyle>
#include <QWidget>

namespace vd {

const char* surfaceRoleName(SurfaceRole role) {
    switch (role) {
    case SurfaceRole::container:
        return "container";
    case SurfaceRole::containerHigh:
        return "containerHigh";
    case SurfaceRole::containerHighest:
        return "containerHighest";
    case SurfaceRole::primaryContainer:
        return "primaryContainer";
    case SurfaceRole::secondaryContainer:
        return "secondaryContainer";
    case SurfaceRole::tertiaryContainer:
        return "tertiaryContainer";
    case SurfaceRole::errorContainer:
        return "errorContainer";
    }
    return "container";
}

void setSurfaceRole(QWidget* widget, SurfaceRole role, int cornerRadius) {
    // A plain QWidget paints a style-sheet background only when asked to.
    widget->setAttribute(Qt::WA_StyledBackground, true);
    widget->setProperty("surface", QString::fromLatin1(surfaceRoleName(role)));
    widget->setProperty("corner", cornerRadius);
    // The properties may change after the widget was first styled.
    widget->style()->unpolish(widget);
    widget->style()->polish(widget);
}

} // namespace vd
