#pragma once

#include "data/services/apiary/public/breeding_stock_row.h"
#include "shared/page.h"
#include "shared/providers/consumer_ref.h"

#include <optional>
#include <vector>

class QStackedWidget;
class QVBoxLayout;
class QLabel;

namespace vd {

// The queens of every active hive compared as breeding stock: sorted by a chosen key and grouped
// by each line's founding queen. A page of its own, or (`embedded`) the list alone for a tab, where
// a row opens its hive's page.
class BreedingStockScreen : public Page {
    Q_OBJECT
public:
    explicit BreedingStockScreen(bool embedded = false, ProviderContainer* container = nullptr,
                                 QWidget* parent = nullptr);

    BreedingStockSort sortKey() const { return m_sort; }
    bool descending() const { return m_descending; }
    // Picking the key in use flips the direction; another key is taken descending.
    void toggleSort(BreedingStockSort key);
    bool loaded() const { return m_rows.has_value(); }

private:
    void load();
    void showRows();
    void openHive(const Hive& hive);

    ConsumerRef m_ref;
    QStackedWidget* m_states;
    QLabel* m_error;
    QVBoxLayout* m_list;
    std::optional<std::vector<BreedingStockRow>> m_rows;
    BreedingStockSort m_sort = BreedingStockSort::composite;
    bool m_descending = true;
    bool m_embedded = false;
};

} // namespace vd
