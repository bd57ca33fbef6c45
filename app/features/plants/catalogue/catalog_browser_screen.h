#pragma once

#include "data/services/catalogue/public/catalogue_browse.h"
#include "data/services/planning/public/wishlist_entry.h"
#include "shared/page.h"
#include "shared/providers/consumer_ref.h"

#include <memory>

class QLabel;
class QLineEdit;
class QStackedWidget;
class QToolButton;
class QTreeView;
class QVBoxLayout;

namespace vd {

class FilterButton;

class CatalogueTreeModel;
class FlowLayout;
class ProviderContainer;
class SegmentedButton;

// "Plant catalog": every crop with its varieties, searched, filtered and ordered by a nutrient,
// and the wishlist. Its one write is removing wishlist rows.
class CatalogBrowserScreen : public Page {
    Q_OBJECT
public:
    explicit CatalogBrowserScreen(bool startOnWishlist = false, ProviderContainer* container = nullptr,
                                  QWidget* parent = nullptr);
    ~CatalogBrowserScreen() override;

    const CatalogueFilters& filters() const { return m_filters; }
    void setFilters(const CatalogueFilters& filters);
    CatalogueTreeModel* model() const { return m_model; }
    // Opens the filter sheet and returns when it closes.
    void openFilterSheet();
    void showWishlistTab(bool wishlist);

private:
    void buildUi();
    QWidget* buildBrowse();
    QWidget* buildWishlist();
    void showRows();
    void showFilterChips();
    void showWishlist();
    void openVariety(const Crop& crop, const Variety& variety);
    void plantFromWishlist(const WishlistEntry& entry);
    void removeFromWishlist(const QString& itemId);
    int nativeKeyCount() const;

    ProviderContainer& m_container;
    ConsumerRef m_ref;
    CatalogueFilters m_filters;
    SegmentedButton* m_tabs = nullptr;
    QStackedWidget* m_pages = nullptr;
    QLineEdit* m_search = nullptr;
    FilterButton* m_filterButton = nullptr;
    QWidget* m_chipsHost = nullptr;
    FlowLayout* m_chips = nullptr;
    QStackedWidget* m_states = nullptr;
    QLabel* m_message = nullptr;
    QTreeView* m_tree = nullptr;
    CatalogueTreeModel* m_model = nullptr;
    std::shared_ptr<const CatalogueSnapshot> m_snapshot;
    std::unique_ptr<CatalogueIndex> m_index;
    QStackedWidget* m_wishStates = nullptr;
    QLabel* m_wishMessage = nullptr;
    QWidget* m_wishCards = nullptr;
    QVBoxLayout* m_wishColumn = nullptr;
};

} // namespace vd
