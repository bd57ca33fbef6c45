#include "shared/surface_role.h"

#include <QAbstractItemView>
#include <QLabel>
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
    case SurfaceRole::surface:
        return "surface";
    case SurfaceRole::surfaceVariant:
        return "surfaceVariant";
    case SurfaceRole::primary:
        return "primary";
    case SurfaceRole::outlineVariant:
        return "outlineVariant";
    case SurfaceRole::error:
        return "error";
    case SurfaceRole::tertiary:
        return "tertiary";
    case SurfaceRole::outline:
        return "outline";
    }
    return "container";
}

namespace {
// The properties may change after the widget was first styled.
void repolish(QWidget* widget) {
    widget->style()->unpolish(widget);
    widget->style()->polish(widget);
}
} // namespace

void setSurfaceRole(QWidget* widget, SurfaceRole role, int cornerRadius) {
    // A plain QWidget paints a style-sheet background only when asked to.
    widget->setAttribute(Qt::WA_StyledBackground, true);
    widget->setProperty("surface", QString::fromLatin1(surfaceRoleName(role)));
    widget->setProperty("corner", cornerRadius);
    repolish(widget);
}

void setOutlineRole(QWidget* widget, OutlineRole role, int cornerRadius) {
    widget->setAttribute(Qt::WA_StyledBackground, true);
    const char* names[] = {"variant", "strong", "primary", "tertiary"};
    widget->setProperty("outline", QString::fromLatin1(names[static_cast<int>(role)]));
    widget->setProperty("corner", cornerRadius);
    repolish(widget);
}

void setOutlinedFields(QWidget* container) {
    container->setProperty("fields", QStringLiteral("outlined"));
    repolish(container);
}

void setLargeField(QWidget* field) {
    field->setProperty("field", QStringLiteral("large"));
    repolish(field);
}

void setHoverLayer(QWidget* widget) {
    widget->setAttribute(Qt::WA_Hover, true);
    widget->setProperty("hoverLayer", true);
    repolish(widget);
}

void setBubbleRole(QLabel* label, bool mine) {
    label->setProperty("bubble", mine ? QStringLiteral("mine") : QStringLiteral("theirs"));
    repolish(label);
}

void setClearList(QAbstractItemView* view, bool rows) {
    view->setProperty("clear", rows ? QStringLiteral("rows") : QStringLiteral("view"));
    repolish(view);
}

void setChipRole(QLabel* label, SurfaceRole role, int cornerRadius) {
    label->setProperty("chip", true);
    setSurfaceRole(label, role, cornerRadius);
}

} // namespace vd
