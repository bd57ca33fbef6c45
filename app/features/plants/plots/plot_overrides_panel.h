#pragma once

#include "data/services/plants/public/plants_api.h"
#include "data/services/plants/public/plot_overrides.h"
#include "shared/providers/consumer_ref.h"

#include <QWidget>

class QComboBox;
class QLabel;

namespace vd {

class PlotIrrigationZonePicker;

// The plot's own shelter, growing medium, soil and mulch (else the place's) and its irrigation
// zone, each written as soon as it is chosen. A failed write says so and puts the stored choice
// back.
class PlotOverridesPanel : public QWidget {
    Q_OBJECT
public:
    PlotOverridesPanel(const Zone& plot, ProviderContainer& container, QWidget* parent = nullptr);

    void setPlot(const Zone& plot);
    QComboBox* shelter() const { return m_shelter; }
    QComboBox* medium() const { return m_medium; }
    QComboBox* soil() const { return m_soil; }
    QComboBox* mulch() const { return m_mulch; }
    PlotIrrigationZonePicker* irrigation() const { return m_irrigation; }

private:
    void showPlot();
    void write(const PlotOverrides& overrides);

    Zone m_plot;
    ProviderContainer& m_container;
    ConsumerRef m_ref;
    std::optional<SeasonModel> m_season;
    QComboBox* m_shelter;
    QComboBox* m_medium;
    QComboBox* m_soil;
    QComboBox* m_mulch;
    QWidget* m_soilFields;
    QLabel* m_soillessNote;
    PlotIrrigationZonePicker* m_irrigation;
};

} // namespace vd
