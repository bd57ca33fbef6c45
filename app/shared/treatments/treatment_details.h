#pragma once

#include "data/services/apiary/public/treatment_label.h"

#include <QWidget>

namespace vd {

// One catalogue entry: its name (with an "ORGANIC" chip) unless it sits inside the picker, then
// the active ingredient, dose, withdrawal period, notes and citations that it has.
class TreatmentDetails : public QWidget {
    Q_OBJECT
public:
    TreatmentDetails(const TreatmentType& entry, bool insidePicker, QWidget* parent = nullptr);
};

} // namespace vd
