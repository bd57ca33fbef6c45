#pragma once

#include "data/services/planning/public/plot_reservation_board.h"

#include <QPointer>
#include <QSet>
#include <QWidget>
#include <functional>
#include <memory>
#include <optional>

class QScrollArea;
class QVBoxLayout;

namespace vd {

class ErrorBox;
class PlanningApi;
class PlotsApi;
class ProviderContainer;
class RoundedBox;

// The "Dodi Vazudad" tab: one card per plot of the active place with the crops reserved there,
// to reserve another (the add-crop sheet), take a reservation back or mark reservations sowed. Plots where
// only perennials grow and nothing is reserved are left out. The board is read when the tab opens and again
// when a plot, planting or link changes; a failed read says so and offers Retry.
class SuggestAPlotTab : public QWidget {
    Q_OBJECT
public:
    // Opens the add-crop sheet; true when a crop was reserved (tests replace it).
    using AddCropOpener =
        std::function<bool(QWidget* parent, const QString& zoneId, const QString& zoneName)>;

    explicit SuggestAPlotTab(QSet<QString> focusZoneIds = {}, ProviderContainer* container = nullptr,
                             QWidget* parent = nullptr);
    ~SuggestAPlotTab() override;

    void setAddCropOpener(AddCropOpener opener) { m_openAddCrop = std::move(opener); }
    // Reads the board again (Retry).
    void refresh();

    // Tests.
    int builds() const { return m_builds; }
    QScrollArea* scrollArea() const { return m_scroll; }
    const std::optional<PlotReservationBoard>& board() const { return m_board; }

private:
    void showBoard(const PlotReservationBoard& board);
    void showMessage(const QString& text, const QString& objectName, bool retry);
    void setContent(QWidget* content);
    QWidget* plotCard(const Zone& plot, const std::vector<PlotOccupantRow>& occupants, QWidget* parent);
    // The plant screens' "Mark bed as sowed" sheet, for every reserved crop or only one.
    void markSowed(const QString& zoneId, const QString& zoneName,
                   const std::optional<QString>& onlyPlantingId);
    void unassign(const QString& plantingId, const QString& zoneId);

    QPointer<ProviderContainer> m_container;
    std::shared_ptr<PlanningApi> m_planning;
    std::shared_ptr<PlotsApi> m_plots;
    QSet<QString> m_focus;
    bool m_scrolledToFocus = false;
    AddCropOpener m_openAddCrop;
    std::shared_ptr<QueryStream<PlotReservationBoard>> m_stream;
    std::optional<PlotReservationBoard> m_board;
    QVBoxLayout* m_layout = nullptr;
    QPointer<QWidget> m_content;
    QScrollArea* m_scroll = nullptr;
    ErrorBox* m_error = nullptr;
    int m_builds = 0;
};

} // namespace vd
