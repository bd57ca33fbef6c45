#pragma once

#include "features/plants/plant_list_filters.h"

#include <QAbstractListModel>
#include <QStyledItemDelegate>
#include <functional>

namespace vd {

// The plant list's tiles: the plantings that pass the filters, grouped by variety and status.
// A new list or new filters move rows (inserts, removals, changed rows) rather than reset, so
// the scroll position survives a refresh.
class PlantListModel : public QAbstractListModel {
    Q_OBJECT
public:
    enum Roles { GroupRole = Qt::UserRole + 1, KeyRole };
    explicit PlantListModel(QObject* parent = nullptr);

    void setItems(std::vector<PlantingListItem> items);
    void setFilters(const PlantListFilters& filters);
    const PlantListFilters& filters() const { return m_filters; }
    bool hasAnyPlanting() const { return !m_items.empty(); }
    const std::vector<PlantingListItem>& items() const { return m_items; }
    const PlantingGroup& group(int row) const { return m_groups[static_cast<std::size_t>(row)]; }

    int rowCount(const QModelIndex& parent = {}) const override;
    QVariant data(const QModelIndex& index, int role) const override;

private:
    // `itemsChanged`: the plantings themselves may differ, not only which of them pass.
    void refilter(bool itemsChanged);
    PlantingGroup groupOf(const std::vector<std::size_t>& members) const;

    std::vector<PlantingListItem> m_items;
    // Per item, computed once per list: the lower-cased text the search looks in, and its group.
    std::vector<QString> m_searchTexts;
    std::vector<std::size_t> m_groupIds;
    std::vector<QString> m_groupKeys; // by group id
    PlantListFilters m_filters;
    // Per row: the tile's plantings, its key and the items it was made from.
    std::vector<PlantingGroup> m_groups;
    std::vector<QString> m_keys;
    std::vector<std::vector<std::size_t>> m_members;
};

// Draws a tile: one planting with its names, place and date, or a group with one line per
// planting. A click on a planting calls onOpen with its id.
class PlantTileDelegate : public QStyledItemDelegate {
    Q_OBJECT
public:
    PlantTileDelegate(std::function<QString()> region, std::function<void(const QString&)> onOpen,
                      QObject* parent = nullptr);
    void paint(QPainter* painter, const QStyleOptionViewItem& option,
               const QModelIndex& index) const override;
    QSize sizeHint(const QStyleOptionViewItem& option, const QModelIndex& index) const override;
    bool editorEvent(QEvent* event, QAbstractItemModel* model, const QStyleOptionViewItem& option,
                     const QModelIndex& index) override;
    // The planting at a point of a tile (tests and clicks).
    static QString plantingAt(const PlantingGroup& group, const QRect& tile, const QPoint& point);

    // The date line: "Planted Apr 10, 2024" / "Planned for Apr 2024".
    static QString dateLabel(const QDateTime& date, DatePrecision precision, PlantingStatus status);
    // "  ·  2y old" from the stored start date to now, or nothing under a year.
    static QString ageSuffix(const QDateTime& started, const QDateTime& now);

private:
    std::function<QString()> m_region;
    std::function<void(const QString&)> m_onOpen;
};

} // namespace vd
