#pragma once

#include "shared/setup/wizard_step.h"

class QComboBox;
class QLineEdit;

namespace vd {

// The main watering method, the timer's current schedule and the soil. Page 5 of the wizard and
// the third step of adding a location.
class IrrigationStep : public WizardStep {
    Q_OBJECT
public:
    IrrigationStep(StepActions actions, ProviderContainer& container, QWidget* parent = nullptr);

    static QString typeLabel(IrrigationType type);
    static QString soilLabel(SoilType soil);

private:
    void showData(const WizardData& data);

    QLabel* m_heading;
    QComboBox* m_type;
    QWidget* m_handWaterCard;
    QWidget* m_schedule;
    QLineEdit* m_minutes;
    QLineEdit* m_runs;
    QWidget* m_soilSection;
    QComboBox* m_soil;
};

} // namespace vd
