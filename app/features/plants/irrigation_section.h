#pragma once

#include "data/services/irrigation/public/irrigation_api.h"
#include "data/services/plants/public/planting_edit.h"
#include "shared/irrigation_labels.h"
#include "shared/providers/providers.h"

#include <QWidget>
#include <functional>
#include <memory>
#include <vector>

class QButtonGroup;
class QComboBox;
class QLabel;
class QLineEdit;
class QProgressBar;
class QRadioButton;

namespace vd {

// The irrigation zones a plant can be attached to: enabled and with a watering type.
extern const FutureProvider<std::vector<IrrigationZone>> irrigatedZonesProvider;

// Whether and how one plant is watered: four modes, the zone picker for "attach" and the
// schedule fields for "custom". Edits the choice it is given; writes nothing.
class IrrigationSection : public QWidget {
    Q_OBJECT
public:
    IrrigationSection(IrrigationChoice& choice, ProviderContainer& container, QWidget* parent = nullptr);
    void showChoice();

private:
    void showZones();
    IrrigationChoice& m_choice;
    ProviderContainer& m_container;
    QButtonGroup* m_modes;
    QWidget* m_zoneBox;
    QProgressBar* m_zoneLoading;
    QLabel* m_zoneMessage;
    QComboBox* m_zone;
    QWidget* m_custom;
    QComboBox* m_type;
    QLineEdit* m_minutes;
    QButtonGroup* m_frequencyModes;
    QLabel* m_frequencyLabel;
    QLineEdit* m_frequency;
    QLineEdit* m_runsPerDay;
    QComboBox* m_soil;
    QComboBox* m_mulch;
    std::unique_ptr<ProviderSubscription> m_zones;
};

} // namespace vd
