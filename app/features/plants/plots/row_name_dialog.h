#pragma once

#include "shared/in_window_dialog.h"

class QLineEdit;

namespace vd {

// Asks for a row's name ("Add row", "Rename row"); text() is the field as typed.
class RowNameDialog : public InWindowDialog {
    Q_OBJECT
public:
    RowNameDialog(const QString& initial, const QString& title, QWidget* parent);
    QString text() const;

private:
    QLineEdit* m_field;
};

} // namespace vd
