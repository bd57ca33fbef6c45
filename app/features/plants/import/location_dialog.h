#pragma once

#include "shared/in_window_dialog.h"

#include <optional>

namespace vd {

class OutlinedField;

// "Location": one free-text field for where a plant grows ("e.g. Raised bed 2").
class LocationDialog : public InWindowDialog {
    Q_OBJECT
public:
    LocationDialog(const QString& current, QWidget* parent);
    // The text trimmed (empty clears the location), or nothing when cancelled.
    static std::optional<QString> ask(QWidget* parent, const QString& current);
    QString text() const;

private:
    OutlinedField* m_field;
};

} // namespace vd
