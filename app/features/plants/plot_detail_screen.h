#pragma once

#include "data/services/plants/public/plants_api.h"
#include "shared/page.h"
#include "shared/providers/providers.h"

#include <memory>
#include <optional>
#include <vector>

class QLabel;
class QLineEdit;
class QStackedWidget;
class QToolButton;
class QVBoxLayout;

namespace vd {

class PlotDimensionsCard;
class PlotFertilizerCard;
class PlotOverridesPanel;
class PlotSectionCard;
class PlotLocationCard;
class PlotPlantingsCard;

// The page of one plot: its name (edited in place), a menu (manage rows, move, delete) and a
// column of cards: size, pin, photos and what grows there. It follows the plots list, so every
// write to the plot shows at once; a plot that is not (or no longer) among the active place's
// plots says so and offers Back.
class PlotDetailScreen : public Page {
    Q_OBJECT
public:
    explicit PlotDetailScreen(QString plotId, ProviderContainer* container = nullptr,
                              QWidget* parent = nullptr);
    ~PlotDetailScreen() override;

    const QString& plotId() const { return m_plotId; }
    void startEditingName();
    // Saves the typed name (trimmed; blank or unchanged writes nothing) and leaves edit mode.
    void saveName();
    void deletePlot();
    void moveToAnotherPlace();
    void manageRows();
    PlotPlantingsCard* plantingsCard() const { return m_plantings; }
    PlotFertilizerCard* fertilizerCard() const { return m_fertilizer; }
    PlotOverridesPanel* overridesPanel() const { return m_overrides; }

private:
    void buildUi();
    void showPlot();
    void buildCards(const Zone& plot);

    QString m_plotId;
    ProviderContainer& m_container;
    std::vector<std::unique_ptr<ProviderSubscription>> m_subscriptions;
    AsyncValue<std::vector<Zone>> m_plots = AsyncValue<std::vector<Zone>>::loading();
    std::optional<Zone> m_plot;
    bool m_severalPlaces = false;
    bool m_deleting = false;

    QToolButton* m_editName = nullptr;
    QToolButton* m_menuButton = nullptr;
    QStackedWidget* m_states = nullptr;
    QVBoxLayout* m_column = nullptr;
    QWidget* m_nameRow = nullptr;
    QLineEdit* m_nameField = nullptr;
    PlotDimensionsCard* m_dimensions = nullptr;
    PlotLocationCard* m_location = nullptr;
    PlotPlantingsCard* m_plantings = nullptr;
    PlotFertilizerCard* m_fertilizer = nullptr;
    PlotSectionCard* m_overridesCard = nullptr;
    PlotOverridesPanel* m_overrides = nullptr;
};

} // namespace vd
