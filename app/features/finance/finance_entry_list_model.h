#pragma once

#include "data/services/finance/finance_report_service.h"

#include <QAbstractListModel>
#include <QTimeZone>
#include <vector>

namespace vd {

// The ledger's entries as list rows, newest first. A new list is diffed by id: rows that went
// are removed, new ones inserted where they stand and changed ones repainted, so a save repaints
// one row and the view keeps its place; a list whose kept rows changed order is set afresh.
class FinanceEntryListModel : public QAbstractListModel {
    Q_OBJECT
public:
    enum Role { IsSaleRole = Qt::UserRole + 1, SubtitleRole, AmountRole, EntryIdRole };

    explicit FinanceEntryListModel(QObject* parent = nullptr);

    void setEntries(std::vector<FinanceEntry> entries);
    // The calendar the rows' days are read in (the active place's); repaints every row.
    void setZone(const QTimeZone& zone);
    const FinanceEntry& entryAt(int row) const { return m_entries.at(static_cast<std::size_t>(row)); }
    const std::vector<FinanceEntry>& entries() const { return m_entries; }

    // "+12.50 USD", "-3.00 EUR": the sign beside the amount in the entry's own currency.
    static QString amountText(const FinanceEntry& entry);
    // The day in the abbreviated month-day-year form, then the notes after a middle dot.
    static QString subtitleText(const FinanceEntry& entry, const QTimeZone& zone);

    int rowCount(const QModelIndex& parent = {}) const override;
    QVariant data(const QModelIndex& index, int role) const override;

private:
    std::vector<FinanceEntry> m_entries;
    QTimeZone m_zone = QTimeZone::systemTimeZone();
};

} // namespace vd
