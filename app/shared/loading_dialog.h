#pragma once

#include "shared/in_window_dialog.h"

#include <QDialog>
#include <QPointer>

namespace vd {

// A modal progress dialog that neither Escape, a click outside nor the window's close button
// dismisses; the caller closes it with finish() once the work is done.
class LoadingDialog : public InWindowDialog {
    Q_OBJECT
public:
    LoadingDialog(const QString& message, QWidget* parent);
    void finish();
    void reject() override {}

protected:
    void closeEvent(QCloseEvent* event) override;
    void keyPressEvent(QKeyEvent* event) override;

private:
    bool m_finishing = false;
};

// Opens the dialog and returns at once.
QPointer<LoadingDialog> showLoadingDialog(QWidget* parent, const QString& message);

} // namespace vd
