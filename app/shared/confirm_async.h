#pragma once

#include <QCoro/QCoroTask>
#include <QString>

class QWidget;

namespace vd {

// A question in one of the kit's message dialogs (object name `name`, buttons "confirmCancel" and
// "confirmAccept", the latter in `role`), awaited without a nested event loop; true once confirmed.
QCoro::Task<bool> askToConfirm(QWidget* parent, QString title, QString text, QString confirmText,
                               QString cancelText, const char* name, const char* role = "filled");

} // namespace vd
