#pragma once

#include <QColor>
#include <QString>

class QLabel;
class QWidget;

namespace vd {

// A small fully rounded label in the given colours (a status, a family, a zone).
QLabel* cataloguePill(const QString& text, const QColor& background, const QColor& foreground,
                      const QString& name, QWidget* parent);

} // namespace vd
