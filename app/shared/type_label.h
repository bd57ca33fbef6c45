#pragma once

#include "shared/ui_metrics.h"

#include <QColor>
#include <QString>

class QLabel;
class QWidget;

namespace vd {

// A plain-text label in a type role; wrapping unless `oneLine`. It starts at the reading
// direction's start side whatever its text (an English alert in the Arabic interface sits at the
// right) and keeps outside text in its own reading order.
QLabel* typeLabel(const QString& text, TypeRole role, const QColor& color, QWidget* parent,
                  bool oneLine = false);
// The same made of a label of the caller's own kind (a QLabel subclass), which it returns.
QLabel* typeLabel(QLabel* label, const QString& text, TypeRole role, const QColor& color,
                  bool oneLine = false);
// Gives a label (or a divider line) a text colour without a style sheet.
void setLabelColor(QWidget* widget, const QColor& color);
// The interface's start side (left, or right in a right-to-left language) as an absolute
// alignment: Qt otherwise aligns a label by the direction of its own text.
Qt::Alignment startAlignment();
// Spreads the label's letters by `spacing` px for a small heading. Left out in a right-to-left
// interface: spacing pulls the joined letters of Arabic apart.
void spaceLetters(QLabel* label, qreal spacing);

} // namespace vd
