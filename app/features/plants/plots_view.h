#pragma once

#include "data/enums.h"
#include "shared/providers/providers.h"

#include <QWidget>
#include <memory>
#include <vector>

class QStackedWidget;
class QVBoxLayout;

namespace vd {

struct Zone;

// The plot view of the Plants tab: the active property's plots with their size, "New plot" and,
// per plot, rename, size and delete.
class PlotsView : public QWidget {
    Q_OBJECT
public:
    explicit PlotsView(ProviderContainer* container = nullptr, QWidget* parent = nullptr);
    ~PlotsView() override;

    void createPlot();
    void renamePlot(const Zone& plot);
    void resizePlot(const Zone& plot);
    void deletePlot(const Zone& plot);
    void openPlot(const QString& plotId);

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    void showPlots();
    ProviderContainer& m_container;
    QStackedWidget* m_states;
    QVBoxLayout* m_rows;
    std::vector<std::unique_ptr<ProviderSubscription>> m_subscriptions;
};

// The plot edits shared by the plots view and the plot page; a failed write shows a snack bar.
void editPlotDimensions(QWidget* parent, ProviderContainer& container, const Zone& plot);
// Asks first; true once the plot is deleted.
bool deletePlotAfterAsking(QWidget* parent, ProviderContainer& container, const Zone& plot);

// The label of a plot kind.
QString zoneKindLabel(ZoneKind kind);

} // namespace vd
