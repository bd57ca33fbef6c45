#pragma once

#include "data/services/animals/public/breeding_stock_tab.h"
#include "shared/page.h"
#include "shared/providers/consumer_ref.h"

#include <QStringList>
#include <vector>

class QLabel;
class QScrollArea;
class QStackedWidget;
class QTabBar;
class QVBoxLayout;

namespace vd {

// The breeding stock of every kind of animal kept, one tab a kind: the hives' queens first, then
// each kind of poultry and livestock with its animals and their breeding cards, the offspring of
// one mother together. A tab's rows are built when it is first shown and then as it scrolls, so
// thousands of birds open at once.
class CrossAnimalBreedingStockScreen : public Page {
    Q_OBJECT
public:
    explicit CrossAnimalBreedingStockScreen(ProviderContainer* container = nullptr,
                                            QWidget* parent = nullptr);

    bool loaded() const { return m_loaded; }
    QStringList tabLabels() const;
    void showTab(int index);
    // The rows built so far in a tab.
    int rowsShown(int index) const;

private:
    struct TabView {
        BreedingStockTab tab;
        QWidget* view = nullptr;
        QScrollArea* scroll = nullptr;
        QVBoxLayout* column = nullptr;
        std::size_t shown = 0;
        bool built = false;
    };

    void load();
    void showTabs(std::vector<BreedingStockTab> tabs);
    void buildTab(TabView& view);
    void fillMore(TabView& view);

    ConsumerRef m_ref;
    QStackedWidget* m_states;
    QLabel* m_error;
    QTabBar* m_tabBar;
    QStackedWidget* m_views;
    std::vector<TabView> m_tabs;
    bool m_loaded = false;
    int m_asked = 0;
};

} // namespace vd
