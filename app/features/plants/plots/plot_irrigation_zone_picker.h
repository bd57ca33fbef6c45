#pragma once

#include "data/services/irrigation/public/irrigation_api.h"
#include "data/services/plants/public/plants_api.h"
#include "data/stream/query_stream.h"
#include "shared/providers/providers.h"

#include <QWidget>
#include <functional>
#include <memory>

class QComboBox;
class QLabel;
class QProgressBar;

namespace vd {

// "Irrigation zone": which of its place's irrigation zones the plot is on. The zones are read
// once and again when that table changes, not on every rebuild of the plot page.
class PlotIrrigationZonePicker : public QWidget {
    Q_OBJECT
public:
    using Pick = std::function<void(std::optional<QString>)>;
    PlotIrrigationZonePicker(const Zone& plot, ProviderContainer& container, Pick onPick,
                             QWidget* parent = nullptr);

    void setPlot(const Zone& plot);
    QComboBox* combo() const { return m_combo; }

private:
    void showZones();

    Zone m_plot;
    Pick m_onPick;
    std::shared_ptr<QueryStream<std::vector<IrrigationZone>>> m_stream;
    std::optional<std::vector<IrrigationZone>> m_zones;
    QProgressBar* m_loading;
    QLabel* m_none;
    QWidget* m_field;
    QComboBox* m_combo;
};

} // namespace vd
