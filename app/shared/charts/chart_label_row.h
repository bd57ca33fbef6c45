#pragma once

// A row of small centred labels, one equal cell per chart column (empty texts keep their cell),
// for the months or days under a bar strip. Usage:
//   layout->addWidget(chartLabelRow(initials, s.outline, 9, this));

#include <QColor>
#include <QStringList>

class QWidget;

namespace vd {

QWidget* chartLabelRow(const QStringList& labels, const QColor& color, int pixelSize, QWidget* parent);

} // namespace vd
