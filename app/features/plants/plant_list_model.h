#pragma once

#include "features/plants/plant_list_filters.h"

#include <QAbstractListModel>
#include <QStyledItemDelegate>
#include <functional>

namespace vd {

// The plant list's tiles as far as the list has read them: the plantings that pass the filters,
// grouped by variety and status. New tiles move rows (inserts, removals, changed rows) rather than
// reset, so the scroll position survives a refresh. The view asks for the next window through
// canFetchMore / fetchMore, which the list answers.
class PlantListModel : public QAbstractListModel {
    Q_OBJECT
public:
    enum Roles { GroupRole = Qt::UserRole + 1, KeyRole };
    explicit PlantListModel(QObject* parent = nullptr);

    // The tiles in order, each keyed by groupKeyOf its plantings, with how many plantings each
    // counts (a tile read in part counts more than it holds; none given: those it holds).
    void setGroups(std::vector<PlantingGroup> groups, std::vector<int> counts = {});
    // Where the view's requests for more rows go.
    void setFetcher(std::function<bool()> canFetch, std::function<void()> fetch);
    const PlantingGroup& group(int row) const { return m_groups[static_cast<std::size_t>(row)]; }
    int tileCount(int row) const { return m_counts[static_cast<std::size_t>(row)]; }

    int rowCount(const QModelIndex& parent = {}) const override;
    QVariant data(const QModelIndex& index, int role) const override;
    bool canFetchMore(const QModelIndex& parent) const override;
    void fetchMore(const QModelIndex& parent) override;

private:
    std::vector<PlantingGroup> m_groups;
    std::vector<QString> m_keys;
    std::vector<int> m_counts;
    std::function<bool()> m_canFetch;
    std::function<void()> m_fetch;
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
