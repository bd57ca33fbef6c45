#pragma once

#include "data/services/plants/planting_queries.h"
#include "shared/page.h"
#include "shared/providers/providers.h"

#include <memory>
#include <optional>
#include <vector>

class QLabel;
class QLineEdit;
class QPushButton;
class QStackedWidget;
class QToolButton;
class QVBoxLayout;

namespace vd {

class SlippyMap;

// The page of one plot: its name (edited in place), a menu to move it to another place or delete
// it, its size, its pin on the map, its photos and what grows in it. Follows the plots list, so
// every write to the plot shows at once; a plot that is not among the active place's plots shows
// "Plot" over a progress ring.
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
    // Sets or clears the plot's pin.
    void setPin(const std::optional<std::pair<double, double>>& point);

private:
    void buildUi();
    void showPlot();
    void showPlantings();
    void showMapCentre();
    std::optional<Zone> plot() const;

    QString m_plotId;
    ProviderContainer& m_container;
    std::vector<std::unique_ptr<ProviderSubscription>> m_subscriptions;
    std::optional<Zone> m_plot;
    bool m_severalPlaces = false;

    QToolButton* m_editName = nullptr;
    QToolButton* m_menuButton = nullptr;
    QStackedWidget* m_states = nullptr;
    QWidget* m_nameRow = nullptr;
    QLineEdit* m_nameField = nullptr;
    QWidget* m_sizeCard = nullptr;
    QLabel* m_sizeText = nullptr;
    SlippyMap* m_map = nullptr;
    QLabel* m_pinHint = nullptr;
    QPushButton* m_removePin = nullptr;
    QVBoxLayout* m_plantingRows = nullptr;
    QLabel* m_noPlantings = nullptr;
};

} // namespace vd
