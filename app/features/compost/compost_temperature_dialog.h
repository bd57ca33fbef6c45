#pragma once

#include "data/enums.h"
#include "shared/in_window_dialog.h"

#include <optional>

class QLabel;

namespace vd {

class OutlinedField;

// "Internal temperature": one reading in the profile's units. Log closes it only for a finite
// reading a pile can have; anything else is said at the field and the dialog stays.
class CompostTemperatureDialog : public InWindowDialog {
    Q_OBJECT
public:
    CompostTemperatureDialog(std::optional<Units> units, QWidget* parent);

    OutlinedField* field() const { return m_field; }
    void tryAccept();
    // The reading in °F once accepted.
    std::optional<double> tempF() const { return m_tempF; }

private:
    std::optional<Units> m_units;
    OutlinedField* m_field;
    QLabel* m_error;
    std::optional<double> m_tempF;
};

} // namespace vd
