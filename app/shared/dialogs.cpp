#include "shared/dialogs.h"

#include <QMessageBox>
#include <QPushButton>

namespace vd {

bool showConfirmDialog(QWidget* parent, const QString& title, const QString& message,
                       const QString& confirmText, const QString& cancelText) {
    QMessageBox box(parent);
    box.setWindowTitle(title);
    box.setText(message);
    auto* confirm = box.addButton(confirmText, QMessageBox::AcceptRole);
    box.addButton(cancelText, QMessageBox::RejectRole);
    box.setDefaultButton(qobject_cast<QPushButton*>(confirm));
    box.exec();
    return box.clickedButton() == confirm;
}

void showMessageDialog(QWidget* parent, const QString& title, const QString& message,
                       const QString& buttonText) {
    QMessageBox box(parent);
    box.setWindowTitle(title);
    box.setText(message);
    box.addButton(buttonText, QMessageBox::AcceptRole);
    box.exec();
}

} // namespace vd
