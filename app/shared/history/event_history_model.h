#pragma once

#include "shared/history/event_history_entry.h"

#include <QAbstractListModel>
#include <vector>

namespace vd {

// The rows of an event history. A refresh that keeps the row count updates the rows in place
// (scroll position and the row menus stay); a different count resets the list.
class EventHistoryModel : public QAbstractListModel {
    Q_OBJECT
public:
    enum Role { IconRole = Qt::UserRole + 1, SubtitleRole, ThreeLineRole };

    using QAbstractListModel::QAbstractListModel;
    int rowCount(const QModelIndex& parent = {}) const override;
    QVariant data(const QModelIndex& index, int role) const override;

    void setEntries(std::vector<EventHistoryEntry> entries);
    const EventHistoryEntry& entry(int row) const { return m_entries.at(static_cast<size_t>(row)); }

private:
    std::vector<EventHistoryEntry> m_entries;
};

} // namespace vd
