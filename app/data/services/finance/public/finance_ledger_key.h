#pragma once

#include "data/services/finance/public/finance_entries_row.h"

#include <QDateTime>
#include <QString>

namespace vd {

// Where an entry stands in the ledger's order: newest occurrence first, then newest creation,
// then the larger id.
struct FinanceLedgerKey {
    QDateTime occurredAt;
    QDateTime createdAt;
    QString id;

    static FinanceLedgerKey of(const FinanceEntry& entry) {
        return {entry.occurredAt, entry.createdAt, entry.id};
    }
    // Whether this entry comes before `other` in the ledger.
    bool comesBefore(const FinanceLedgerKey& other) const;
    bool operator==(const FinanceLedgerKey&) const = default;
};

} // namespace vd
