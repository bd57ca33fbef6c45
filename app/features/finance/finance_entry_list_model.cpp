#include "features/finance/finance_entry_list_model.h"

#include "data/reference/currency_by_country.h"
#include "data/services/finance/finance_labels.h"
#include "l10n/date_formats.h"

#include <QSet>

namespace vd {

FinanceEntryListModel::FinanceEntryListModel(QObject* parent)
    : QAbstractListModel(parent) {}

QString FinanceEntryListModel::amountText(const FinanceEntry& entry) {
    const QString sign =
        entry.entryType == FinanceEntryType::sale ? QStringLiteral("+") : QStringLiteral("-");
    // Isolated left to right, so the sign stays beside its number in a right-to-left line.
    return QChar(0x2066) + sign + moneyFormat(entry.currencyCode).format(entry.amount) + QChar(0x2069);
}

QString FinanceEntryListModel::subtitleText(const FinanceEntry& entry, const QTimeZone& zone) {
    QString text = DateFormats::yMMMd(entry.occurredAt.toTimeZone(zone));
    if (entry.notes && !entry.notes->trimmed().isEmpty())
        text += QStringLiteral("  ·  ") + entry.notes->trimmed();
    return text;
}

void FinanceEntryListModel::setEntries(std::vector<FinanceEntry> next) {
    QSet<QString> nextIds;
    for (const auto& e : next)
        nextIds.insert(e.id);
    QSet<QString> oldIds;
    for (const auto& e : m_entries)
        oldIds.insert(e.id);
    // The rows both lists hold must keep their order; else the list is set afresh.
    std::vector<QString> keptOld;
    for (const auto& e : m_entries)
        if (nextIds.contains(e.id))
            keptOld.push_back(e.id);
    std::vector<QString> keptNew;
    for (const auto& e : next)
        if (oldIds.contains(e.id))
            keptNew.push_back(e.id);
    if (keptOld != keptNew) {
        beginResetModel();
        m_entries = std::move(next);
        endResetModel();
        return;
    }
    // Removals, as blocks from the end.
    for (int i = int(m_entries.size()) - 1; i >= 0;) {
        if (nextIds.contains(m_entries[std::size_t(i)].id)) {
            --i;
            continue;
        }
        int first = i;
        while (first > 0 && !nextIds.contains(m_entries[std::size_t(first - 1)].id))
            --first;
        beginRemoveRows({}, first, i);
        m_entries.erase(m_entries.begin() + first, m_entries.begin() + i + 1);
        endRemoveRows();
        i = first - 1;
    }
    // Insertions where they stand in the new order, then the changed rows.
    for (int i = 0; i < int(next.size()); ++i) {
        if (i < int(m_entries.size()) && m_entries[std::size_t(i)].id == next[std::size_t(i)].id) {
            if (!(m_entries[std::size_t(i)] == next[std::size_t(i)])) {
                m_entries[std::size_t(i)] = std::move(next[std::size_t(i)]);
                Q_EMIT dataChanged(index(i), index(i));
            }
            continue;
        }
        int last = i;
        while (last + 1 < int(next.size()) && !oldIds.contains(next[std::size_t(last + 1)].id))
            ++last;
        beginInsertRows({}, i, last);
        m_entries.insert(m_entries.begin() + i, std::make_move_iterator(next.begin() + i),
                         std::make_move_iterator(next.begin() + last + 1));
        endInsertRows();
        i = last;
    }
}

void FinanceEntryListModel::setZone(const QTimeZone& zone) {
    if (zone == m_zone)
        return;
    m_zone = zone;
    if (!m_entries.empty())
        Q_EMIT dataChanged(index(0), index(rowCount() - 1));
}

int FinanceEntryListModel::rowCount(const QModelIndex& parent) const {
    return parent.isValid() ? 0 : static_cast<int>(m_entries.size());
}

QVariant FinanceEntryListModel::data(const QModelIndex& index, int role) const {
    if (!index.isValid() || index.row() >= rowCount())
        return {};
    const FinanceEntry& e = entryAt(index.row());
    switch (role) {
    case Qt::DisplayRole:
        return FinanceLabels::categoryLabel(e.category);
    case Qt::AccessibleTextRole:
        return FinanceLabels::categoryLabel(e.category) + QStringLiteral(", ") + amountText(e);
    case IsSaleRole:
        return e.entryType == FinanceEntryType::sale;
    case SubtitleRole:
        return subtitleText(e, m_zone);
    case AmountRole:
        return amountText(e);
    case EntryIdRole:
        return e.id;
    default:
        return {};
    }
}

} // namespace vd
