#pragma once

#include "data/services/planning/public/nursery_item.h"
#include "shared/page.h"

#include <QPointer>
#include <functional>
#include <memory>
#include <optional>

class QComboBox;
class QLineEdit;
class QStackedWidget;
class QVBoxLayout;

namespace vd {

class PlanningApi;
class ProviderContainer;

// "Nursery": plants growing but not yet placed in a plot, with search and sort. The list follows
// the plantings (a placed plant leaves it); a failed read says so and offers Retry.
class NurseryScreen : public Page {
    Q_OBJECT
public:
    // Places a nursery planting in a plot (the plant screens' sheet unless a test sets another); the
    // button is hidden while there is none.
    using MarkPlanted = std::function<void(QWidget* parent, const QString& plantingId)>;

    explicit NurseryScreen(ProviderContainer* container = nullptr, QWidget* parent = nullptr);
    ~NurseryScreen() override;

    void setMarkPlanted(MarkPlanted markPlanted);
    void setQuery(const QString& query);
    void setSort(NurserySort sort);
    // Tests.
    int shownCount() const { return m_shown; }

private:
    void showItems();
    void showError(const QString& text);
    QWidget* card(const NurseryItem& item, QWidget* parent);

    std::shared_ptr<PlanningApi> m_planning;
    std::shared_ptr<QueryStream<std::vector<NurseryItem>>> m_stream;
    std::optional<std::vector<NurseryItem>> m_items;
    MarkPlanted m_markPlanted;
    QString m_query;
    NurserySort m_sort = NurserySort::oldestFirst;
    QStackedWidget* m_states = nullptr;
    QLineEdit* m_search = nullptr;
    QComboBox* m_sortBox = nullptr;
    QVBoxLayout* m_rowColumn = nullptr;
    QStackedWidget* m_listStates = nullptr;
    QWidget* m_errorPage = nullptr;
    int m_shown = 0;
};

} // namespace vd
