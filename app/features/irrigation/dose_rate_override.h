#pragma once

#include "data/enums.h"

#include <QWidget>
#include <optional>

class QLabel;
class QPushButton;

namespace vd {

class OutlinedField;

// Under the fertiliser-form hint: a fold-out that replaces the manufacturer's dose per refill with
// the number from the injector's manual, with calibration guidance by injector kind. Both dose
// texts are kept whichever form is shown, and both are saved.
class DoseRateOverride : public QWidget {
    Q_OBJECT
public:
    DoseRateOverride(Units units, QWidget* parent = nullptr);

    // The stored doses (lb and cups per 1000 sq ft per refill); opens at once when one is set or
    // the injector is not a tank-and-dilution one.
    void load(std::optional<double> lbPer1000Sqft, std::optional<double> cupsPer1000Sqft, InjectorKind kind);
    // A kind other than tank-and-dilution opens a folded override; going back never folds it.
    void setKind(InjectorKind kind);
    void setForm(FertilizerForm form);
    bool isExpanded() const { return m_expanded; }

    // The typed doses in stored units; none when empty or not a number.
    std::optional<double> doseLbPer1000Sqft() const;
    std::optional<double> doseCupsPer1000Sqft() const;

Q_SIGNALS:
    void edited();

private:
    void show();

    Units m_units;
    InjectorKind m_kind = InjectorKind::differentialPressure;
    FertilizerForm m_form = FertilizerForm::waterSoluble;
    bool m_expanded = false;
    QPushButton* m_toggle;
    QWidget* m_panel;
    QLabel* m_guidance;
    OutlinedField* m_lb;
    OutlinedField* m_cups;
};

} // namespace vd
