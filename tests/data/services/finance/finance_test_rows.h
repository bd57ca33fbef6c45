#pragma once

#include "data/db/garden_database.h"
#include "data/tables/finance_entries_table.h"

#include <QDateTime>
#include <QString>
#include <optional>

namespace vd::test {

struct LedgerRow {
    QString id;
    FinanceEntryType type = FinanceEntryType::expense;
    double amount = 0;
    QDateTime at{};
    FinanceCategory category = FinanceCategory::feed;
    QString currency = QStringLiteral("USD");
    std::optional<FinanceDomain> domain{};
    std::optional<QString> propertyId{};
    QDateTime createdAt = QDateTime::fromSecsSinceEpoch(1'700'000'000);
};

inline void addLedgerRow(GardenDatabase& db, const LedgerRow& r) {
    db.financeEntries().insert(FinanceEntriesCompanion{.id = r.id,
                                                       .entryType = r.type,
                                                       .amount = r.amount,
                                                       .currencyCode = r.currency,
                                                       .occurredAt = r.at,
                                                       .category = r.category,
                                                       .domainTag = r.domain,
                                                       .propertyId = r.propertyId,
                                                       .createdAt = r.createdAt,
                                                       .updatedAt = r.createdAt});
}

} // namespace vd::test
