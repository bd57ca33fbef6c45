#pragma once

#include <QString>

class QWidget;

namespace vd {

// A modal question with two buttons; true when the user confirmed.
bool showConfirmDialog(QWidget* parent, const QString& title, const QString& message,
                       const QString& confirmText = QStringLiteral("OK"),
                       const QString& cancelText = QStringLiteral("Cancel"));
// A modal message with one button.
void showMessageDialog(QWidget* parent, const QString& title, const QString& message,
                       const QString& buttonText = QStringLiteral("OK"));

} // namespace vd
