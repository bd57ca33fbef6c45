#include "features/journal/journal_entry_list_model.h"

#include "data/services/journal/public/journal_api.h"
#include "l10n/app_localizations.h"
#include "l10n/date_formats.h"

namespace vd {

void JournalEntryListModel::setEntries(std::vector<JournalEntry> entries) {
    const bool sameRows =
        entries.size() == m_entries.size() &&
        std::equal(entries.begin(), entries.end(), m_entries.begin(),
                   [](const JournalEntry& a, const JournalEntry& b) { return a.id == b.id; });
    if (sameRows) {
        m_entries = std::move(entries);
        if (!m_entries.empty())
            Q_EMIT dataChanged(index(0), index(rowCount() - 1));
        return;
    }
    beginResetModel();
    m_entries = std::move(entries);
    endResetModel();
}

void JournalEntryListModel::setZone(const QTimeZone& zone) {
    m_zone = zone;
    if (!m_entries.empty())
        Q_EMIT dataChanged(index(0), index(rowCount() - 1));
}

int JournalEntryListModel::rowCount(const QModelIndex& parent) const {
    return parent.isValid() ? 0 : static_cast<int>(m_entries.size());
}

QVariant JournalEntryListModel::data(const QModelIndex& index, int role) const {
    if (!index.isValid() || index.row() >= rowCount())
        return {};
    const JournalEntry& e = m_entries[static_cast<size_t>(index.row())];
    switch (role) {
    case HeadRole:
        return DateFormats::formatIn(AppLocalizations::ofOrTemplate().localeName(),
                                     e.entryDate.toTimeZone(m_zone), DateFormats::Skeleton::yMMMd);
    case TitleRole:
        return e.title.value_or(QString());
    case PreviewRole:
    case Qt::DisplayRole:
        return JournalApi::preview(e.body);
    default:
        return {};
    }
}

} // namespace vd
