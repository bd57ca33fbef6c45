/*
 * Serves the history list from a vector of entries that is replaced whole at each refresh. The
 * change in row count decides how views hear of it: through a reset, which discards the widgets
 * set on the rows, or through dataChanged over the full range, which keeps them.
 */
#include "shared/history/event_history_model.h"

namespace vd {

int EventHistoryModel::rowCount(const QModelIndex& parent) const {
    // The list is flat, so a row has no children.
    return parent.isValid() ? 0 : static_cast<int>(m_entries.size());
}

QVariant EventHistoryModel::data(const QModelIndex& index, int role) const {
    if (!index.isValid() || index.row() >= rowCount())
        return {};
    const EventHistoryEntry& e = entry(index.row());
    switch (role) {
    case Qt::DisplayRole:
        return e.title;
    case Qt::AccessibleTextRole:
        return e.title + QLatin1Char('\n') + e.subtitle;
    case IconRole:
        return e.iconName;
    case SubtitleRole:
        return e.subtitle;
    case ThreeLineRole:
        return e.subtitle.contains(QLatin1Char('\n'));
    default:
        return {};
    }
}

void EventHistoryModel::setEntries(std::vector<EventHistoryEntry> entries) {
    if (entries.size() != m_entries.size()) {
        beginResetModel();
        m_entries = std::move(entries);
        endResetModel();
        return;
    }
    m_entries = std::move(entries);
    // Without rows, the last index would be row -1 and invalid.
    if (!m_entries.empty())
        Q_EMIT dataChanged(index(0), index(rowCount() - 1));
}

} // namespace vd
