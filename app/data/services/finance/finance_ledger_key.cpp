/*
 * Orders ledger keys newest first: by occurrence, then creation, then the larger id, so equal keys
 * precede neither.
 */
#include "data/services/finance/public/finance_ledger_key.h"

namespace vd {

bool FinanceLedgerKey::comesBefore(const FinanceLedgerKey& other) const {
    if (occurredAt != other.occurredAt)
        return occurredAt > other.occurredAt;
    if (createdAt != other.createdAt)
        return createdAt > other.createdAt;
    return id > other.id;
}

} // namespace vd
