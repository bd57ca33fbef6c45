#pragma once

#include <QDialog>

namespace vd {

// A modal panel that rises from the bottom of its window; Escape or a click on the scrim closes it.
class BottomSheet : public QDialog {
    Q_OBJECT
public:
    BottomSheet(QWidget* content, QWidget* parent);

protected:
    void showEvent(QShowEvent* event) override;
};

// Shows the sheet and waits for it to close; the result is the dialog code.
int showBottomSheet(QWidget* parent, QWidget* content);

} // namespace vd
