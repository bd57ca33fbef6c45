#pragma once

#include "shared/surface_role.h"

#include <QString>

class QLabel;
class QWidget;

namespace vd {

// A small fully rounded label on a theme role (a status, a family, a zone).
QLabel* cataloguePill(const QString& text, SurfaceRole role, const QString& name, QWidget* parent);

} // namespace vd
