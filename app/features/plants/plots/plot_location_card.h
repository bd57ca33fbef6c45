#pragma once

#include "data/services/plants/public/plants_api.h"
#include "shared/providers/providers.h"

#include "features/plants/plots/plot_section_card.h"

class QLabel;
class QPushButton;

namespace vd {

class GpsField;
class SlippyMap;
class TileFetcher;

// "LOCATION PIN": a satellite preview of the pin with its coordinates, or the GPS field while
// editing. Each change of the field is written at once; a failure says so.
class PlotLocationCard : public PlotSectionCard {
    Q_OBJECT
public:
    PlotLocationCard(const Zone& plot, ProviderContainer& container, QWidget* parent = nullptr,
                     TileFetcher* fetcher = nullptr);

    void setPlot(const Zone& plot);
    void setEditing(bool editing);
    bool isEditing() const { return m_editing; }
    SlippyMap* preview() const { return m_map; }

private:
    void showPlot();

    Zone m_plot;
    ProviderContainer& m_container;
    bool m_editing = false;
    QPushButton* m_toggle;
    QWidget* m_view;
    SlippyMap* m_map;
    QLabel* m_coordinates;
    QLabel* m_noPin;
    GpsField* m_gps;
};

} // namespace vd
