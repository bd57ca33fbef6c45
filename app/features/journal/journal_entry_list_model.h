#pragma once

#include "data/services/journal/public/journal_api.h"

#include <QAbstractListModel>
#include <QTimeZone>
#include <vector>

namespace vd {

// The journal's entries as rows: the day (and title) and the start of the notes. A new list that
// keeps the rows' ids in order only repaints them; otherwise the rows are replaced.
class JournalEntryListModel : public QAbstractListModel {
    Q_OBJECT
public:
    enum Role { HeadRole = Qt::UserRole + 1, TitleRole, PreviewRole };
    using QAbstractListModel::QAbstractListModel;

    void setEntries(std::vector<JournalEntry> entries);
    void setZone(const QTimeZone& zone);
    const JournalEntry& entryAt(int row) const { return m_entries.at(static_cast<size_t>(row)); }

    int rowCount(const QModelIndex& parent = {}) const override;
    QVariant data(const QModelIndex& index, int role) const override;

private:
    std::vector<JournalEntry> m_entries;
    QTimeZone m_zone = QTimeZone::systemTimeZone();
};

} // namespace vd
