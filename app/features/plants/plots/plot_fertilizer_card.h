#pragma once

#include "data/services/plots/public/plot_fertilizer_data.h"
#include "data/stream/query_stream.h"
#include "features/plants/plots/plot_section_card.h"
#include "shared/providers/consumer_ref.h"

#include <memory>

class QLabel;
class QProgressBar;
class QVBoxLayout;

namespace vd {

class PlotAppliedRow;

// "FERTILIZER & SOIL" of a plot: its soil tests with lime and fertiliser for its area, else
// general pre-plant guidance and a note per crop; the feeding stage of what grows there; this
// season's nitrogen. Read when shown and again when its tables change; a failed read says so.
class PlotFertilizerCard : public PlotSectionCard {
    Q_OBJECT
public:
    PlotFertilizerCard(const Zone& plot, ProviderContainer* container, QWidget* parent = nullptr);

    // Refreshes the texts that depend on the plot's own columns (size, medium).
    void setPlot(const Zone& plot);
    // How often the data was read (not once per rebuild).
    int reads() const { return m_reads; }
    static QString heading(const Zone& plot);

private:
    void showData();
    void addTestSummary(QVBoxLayout* column, const SoilTest& test);
    void addGuidance(QVBoxLayout* column);
    void addStages(QVBoxLayout* column);
    bool soilless() const;

    Zone m_plot;
    ConsumerRef m_ref;
    Units m_units = Units::imperial;
    QString m_region;
    std::shared_ptr<QueryStream<PlotFertilizerData>> m_stream;
    std::optional<PlotFertilizerData> m_data;
    int m_reads = 0;
    QProgressBar* m_loading;
    QLabel* m_message;
    QWidget* m_body;
    QVBoxLayout* m_bodyLayout;
    PlotAppliedRow* m_applied;
};

} // namespace vd
