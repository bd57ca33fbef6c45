#pragma once

#include "data/services/plants/public/plants_api.h"
#include "data/services/plots/public/plot_card_planting.h"
#include "shared/providers/providers.h"

#include <QSet>
#include <QWidget>
#include <map>
#include <memory>
#include <vector>

class QStackedWidget;
class QVBoxLayout;

namespace vd {

class PlotCard;
class PlotCreateScreen;
struct NewPlotForm;

// The "Plots" mode of the Plants tab: the active property's plots (and those of none) grouped by
// kind or soilless medium under collapsible headers, "New plot" above them.
class PlotsView : public QWidget {
    Q_OBJECT
public:
    explicit PlotsView(ProviderContainer* container = nullptr, QWidget* parent = nullptr);
    ~PlotsView() override;

    // The creation flow: the "New plot" form, the plot, adding plants to it, then its page.
    void createPlot();
    void openPlot(const QString& plotId);
    void toggleGroup(const QString& key);
    bool isCollapsed(const QString& key) const { return m_collapsed.contains(key); }

private:
    void showPlots();
    void showPreviews();
    void createFrom(const NewPlotForm& form, const QString& propertyId, PlotCreateScreen* screen);

    ProviderContainer& m_container;
    QStackedWidget* m_states;
    QVBoxLayout* m_rows;
    QWidget* m_list;
    std::map<QString, PlotCard*> m_cards;
    std::vector<QWidget*> m_headers;
    QSet<QString> m_collapsed;
    AsyncValue<std::vector<Zone>> m_plots = AsyncValue<std::vector<Zone>>::loading();
    AsyncValue<PlotCardPreviews> m_previews = AsyncValue<PlotCardPreviews>::loading();
    std::vector<std::unique_ptr<ProviderSubscription>> m_subscriptions;
};

} // namespace vd
