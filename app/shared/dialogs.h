#pragma once

#include <QString>

class QWidget;

namespace vd {

// A modal question with two buttons; true when the user confirmed. An empty button text stands for
// the catalogue's "OK" / "Cancel" (a default argument would be read once, in the first language).
bool showConfirmDialog(QWidget* parent, const QString& title, const QString& message,
                       const QString& confirmText = {}, const QString& cancelText = {});
// A modal message with one button.
void showMessageDialog(QWidget* parent, const QString& title, const QString& message,
                       const QString& buttonText = {});

} // namespace vd
