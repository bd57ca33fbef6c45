#pragma once

#include "features/plants/plant_list_filters.h"
#include "features/plants/plant_providers.h"
#include "shared/page.h"
#include "shared/providers/providers.h"

#include <memory>
#include <vector>

class QHBoxLayout;
class QLabel;
class QLineEdit;
class QListView;
class QPushButton;
class QStackedWidget;
class QToolButton;

namespace vd {

class FilterButton;

class FlowLayout;
class PlantListModel;
class PlotsView;

// The number of the active property's cultivated iNaturalist observations not yet decided;
// follows every write to `inat_observations`.
extern const StreamProvider<int> candidateCountProvider;

// The Plants tab: every planting of the active property as searchable, filterable tiles
// (one tile per variety and status), the candidates banner and "Add plant". The tiles are read a
// window at a time as the list scrolls; which tiles there are is counted by variety and status as
// far as the windows shown and one more.
class PlantListScreen : public Page {
    Q_OBJECT
public:
    explicit PlantListScreen(ProviderContainer* container = nullptr, QWidget* parent = nullptr);
    ~PlantListScreen() override;

    // The home shell may own the add button; the list then hides its own.
    void setShowsAddButton(bool shown);
    // A control at the end of the List / Plots row (the catalogue's entry, say).
    void addHeaderAction(QWidget* action);
    const PlantListFilters& filters() const { return m_filters; }
    void setFilters(const PlantListFilters& filters);
    PlantListModel* model() const { return m_model; }
    // Whether every window of the current tiles is read and shown (the list scrolled to its end).
    bool isReadToTheEnd() const;
    // Opens the filter sheet and returns when it closes.
    void openFilterSheet();
    void openAddPlant();

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    // One window of the list's tiles, followed while the list shows it.
    struct Window {
        PlantListWindowKey key;
        std::unique_ptr<ProviderSubscription> subscription;
    };

    void buildUi();
    // Follows the outline of the current filters (again when they changed) and shows the rows.
    void showPlantings();
    // Follows the outline far enough for the windows wanted and one more.
    void followOutline();
    void showOutline(const AsyncValue<PlantListOutline>& outline);
    // The windows read so far, in order, up to the first still loading; or the state pane.
    void showRows();
    // The reads beside the list, behind its first.
    void followBeside();
    Window openWindow(std::vector<PlantListGroupHeader> groups);
    const AsyncValue<std::vector<PlantingListItem>>& windowState(const Window& window) const;
    bool canShowMore() const;
    // Whether the end of the tiles read lies within a screen below the list's bottom.
    bool nearTheEnd() const;
    void showMore();
    void showFilterChips();
    void showBanner();
    void openPlanting(const QString& plantingId);

    ProviderContainer& m_container;
    PlantListFilters m_filters;
    std::optional<PlantListFilters> m_followedFilters; // those of the outline followed
    int m_followedWindows = 0;                         // how far it reads
    bool m_outlineGrowing = false;                     // followed further, the last value kept
    bool m_followingBeside = false; // the banner's count and the filter years, once the list shows
    std::size_t m_wanted = 1;       // windows asked for
    std::unique_ptr<ProviderSubscription> m_outlineSubscription;
    AsyncValue<PlantListOutline> m_outline = AsyncValue<PlantListOutline>::loading();
    std::vector<std::vector<PlantListGroupHeader>> m_plan; // the outline's windows
    std::vector<Window> m_windows;                         // the first of them, as far as asked for
    PlantListModel* m_model = nullptr;
    QHBoxLayout* m_headerRow = nullptr;
    QLineEdit* m_search = nullptr;
    FilterButton* m_filterButton = nullptr;
    QWidget* m_chipsHost = nullptr;
    FlowLayout* m_chips = nullptr;
    QWidget* m_banner = nullptr;
    QLabel* m_bannerTitle = nullptr;
    QStackedWidget* m_states = nullptr;
    QLabel* m_message = nullptr;
    QWidget* m_empty = nullptr;
    QListView* m_list = nullptr;
    QPushButton* m_addButton = nullptr;
    QStackedWidget* m_modes = nullptr;
    PlotsView* m_plots = nullptr;
    std::vector<std::unique_ptr<ProviderSubscription>> m_subscriptions;
};

} // namespace vd
