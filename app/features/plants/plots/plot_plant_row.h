#pragma once

#include "data/services/plants/public/planting_list_item.h"

#include <QFrame>
#include <functional>

namespace vd {

// One planting of a plot: −, its count, +, its name with status and rows, and a menu. A split
// planting's count changes only through its rows.
class PlotPlantRow : public QFrame {
    Q_OBJECT
public:
    struct Actions {
        std::function<void(int delta)> step;
        std::function<void()> editQuantity;
        std::function<void()> open;
        std::function<void()> setRow;
        std::function<void()> unlink;
        std::function<void()> noLongerGrowing;
    };

    PlotPlantRow(const PlantingListItem& item, const QString& statusText, Actions actions,
                 QWidget* parent = nullptr);

    static std::int64_t shownQuantity(const PlantingListItem& item);
    static bool isSplit(const PlantingListItem& item) { return item.rowBreakdown.size() > 1; }
    // "A: 3, B: 2" for a split, else the planting's row; none without a row.
    static std::optional<QString> rowTag(const PlantingListItem& item);

private:
    Actions m_actions;
};

} // namespace vd
