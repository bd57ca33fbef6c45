#pragma once

#include "shared/ui_metrics.h"

#include <QColor>
#include <QLabel>
#include <QPushButton>
#include <QString>
#include <QToolButton>

namespace vd {

// The small building blocks of the home screens, styled from the scheme in one place.
namespace home_ui {

enum class ButtonKind { filled, tonal, outlined, text };

// A round 40-px icon button with a tooltip.
QToolButton* iconButton(const QString& icon, const QString& tooltip, const QString& objectName,
                        QWidget* parent, const QColor& color = {});
// A button of the kind; `compact` makes it 32 px high instead of 40.
QPushButton* button(ButtonKind kind, const QString& text, const QString& icon, const QString& objectName,
                    QWidget* parent, bool compact = false, const QColor& accent = {});
// A label in a type role; wrapping unless `oneLine`. It starts at the reading direction's
// start side whatever its text (an English alert in the Arabic interface sits at the right).
QLabel* text(const QString& text, TypeRole role, const QColor& color, QWidget* parent, bool oneLine = false);
// The interface's start side (left, or right in a right-to-left language) as an absolute
// alignment: Qt otherwise aligns a label by the direction of its own text.
Qt::Alignment startAlignment();
// Spreads the label's letters by `spacing` px for a small heading. Left out in a right-to-left
// interface: spacing pulls the joined letters of Arabic apart.
void spaceLetters(QLabel* label, qreal spacing);
// The colour at an opacity.
QColor withAlpha(QColor color, qreal alpha);

} // namespace home_ui
} // namespace vd
