#pragma once

#include "data/services/fertilizer/public/fert_season_summary.h"
#include "data/services/plants/public/plants_api.h"
#include "shared/providers/consumer_ref.h"

#include <QWidget>

class QLabel;
class QPushButton;

namespace vd {

// "APPLIED THIS SEASON" of a plot: this year's nitrogen with its rate per area, "Log fertilizer
// applied" and, once something was fed, "View history". Follows the plot's season summary.
class PlotAppliedRow : public QWidget {
    Q_OBJECT
public:
    PlotAppliedRow(const Zone& plot, ProviderContainer* container, QWidget* parent = nullptr);

    QString summaryText() const;

private:
    void show(const std::optional<FertSeasonSummary>& summary);
    void openSheet();
    void openHistory();

    Zone m_plot;
    ConsumerRef m_ref;
    Units m_units = Units::imperial;
    std::optional<FertSeasonSummary> m_summary;
    QLabel* m_text;
    QPushButton* m_history;
};

} // namespace vd
