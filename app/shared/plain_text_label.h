#pragma once

#include "shared/ui_metrics.h"

#include <QColor>
#include <QString>

class QLabel;
class QWidget;

namespace vd {

// A wrapping label that shows its text as plain text (never as rich text), in one type role and,
// when given, one colour.
QLabel* plainTextLabel(const QString& text, TypeRole role, const QColor& color, QWidget* parent,
                       const QString& objectName = {});

} // namespace vd
