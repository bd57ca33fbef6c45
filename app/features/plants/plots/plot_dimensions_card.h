#pragma once

#include "data/services/plants/public/plants_api.h"
#include "shared/providers/providers.h"

#include "features/plants/plots/plot_section_card.h"

#include <QTimer>

class QLabel;
class QLineEdit;

namespace vd {

// "DIMENSIONS": width, length and an area override in feet, saved once typing pauses. A text
// that does not read as a number keeps its column; a negative size is refused; a failed write
// says so and keeps what was typed.
class PlotDimensionsCard : public PlotSectionCard {
    Q_OBJECT
public:
    PlotDimensionsCard(const Zone& plot, ProviderContainer& container, QWidget* parent = nullptr);

    // Refills the fields only for another plot: the user's text survives the plot's own updates.
    void setPlot(const Zone& plot);
    // Saves now (the pause timer calls it).
    void save();

    static constexpr int kSaveDelayMs = 600;

private:
    void showArea();

    Zone m_plot;
    ProviderContainer& m_container;
    QTimer m_pause;
    QLabel* m_area;
    QLabel* m_problem;
    QLineEdit* m_width;
    QLineEdit* m_length;
    QLineEdit* m_override;
};

} // namespace vd
