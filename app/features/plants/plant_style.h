#pragma once

#include "shared/buttons.h"
#include "shared/theme.h"
#include "shared/ui_metrics.h"

#include <QColor>
#include <QString>

class QLabel;
class QScrollArea;
class QVBoxLayout;
class QWidget;

namespace vd {

// A label in a type role and colour (muted: the outline colour).
QLabel* styledLabel(const QString& text, TypeRole role, QWidget* parent = nullptr, const QColor& color = {});
void setLabelStyle(QLabel* label, TypeRole role, const QColor& color = {});

// A frameless scroll area that resizes its content to its width.
QScrollArea* plainScrollArea(QWidget* parent = nullptr);

// A scroll-area page body whose content column is centred and at most `maxWidth` wide, with the
// plant forms' field style.
QWidget* centredColumn(QWidget* content, int maxWidth = 860);
// A frameless scroll area over such a centred column; `column` is the column's layout, with the
// forms' margins and spacing, to fill.
QScrollArea* scrollingForm(QWidget* parent, QVBoxLayout*& column, int maxWidth = 860);

// A small muted label over a field; `labelOut` receives the label when the caller changes it later.
QWidget* labelledField(const QString& label, QWidget* field, QWidget* parent, QLabel** labelOut = nullptr);
// A plain widget with a margin-less column of the given spacing, to show and hide as one.
QWidget* columnBox(QWidget* parent, QVBoxLayout*& layout, int gap = spacing::s);

// The emoji font family where installed, else the application font's.
QString emojiFontFamily();

} // namespace vd
