#pragma once

#include "data/services/finance/public/equipment_api.h"
#include "data/services/finance/public/finance_report_data.h"
#include "shared/providers/providers.h"

#include <QDateTime>
#include <QString>
#include <QTimeZone>
#include <optional>
#include <tuple>
#include <vector>

namespace vd {

// The ledger as every finance view reads it, through the finance façade. A scope is a location's
// id, or none for every location (the insights screen passes its scope; the Finances screen none).

// The user's currency: the override, else the active place's country's, else "USD" (also while
// the profile loads or when there is none).
extern const Provider<QString> effectiveCurrencyProvider;
// The active place's time zone, by whose calendar entries are dated and months counted; the
// computer's when the place names none. None while the profile loads.
extern const Provider<std::optional<QTimeZone>> financeZoneProvider;

// The list of entries is not a provider: the Finances screen reads it a window at a time through
// the façade (no view holds every entry).
// This month's sums per currency, every location; they follow the ledger and turn at the start of
// the next month without a write.
extern const StreamProvider<FinanceTotals> financeMonthTotalsProvider;
extern const Family<StreamProvider<FinanceTotals>, std::optional<QString>> scopedFinanceMonthTotalsProvider;
// The net of the six months up to this one, oldest first, in the effective currency.
extern const Family<StreamProvider<std::vector<FinanceMonthNet>>, std::optional<QString>>
    financeMonthlyNetProvider;

struct FinanceRangeKey {
    QDateTime start;
    QDateTime endExclusive;
    std::optional<QString> propertyId;
    bool operator<(const FinanceRangeKey& other) const {
        return std::tie(start, endExclusive, propertyId) <
               std::tie(other.start, other.endExclusive, other.propertyId);
    }
};
// The best-selling and costliest categories and the domains' profits of a range, in the effective
// currency; released when no view watches it.
extern const Family<FutureProvider<FinanceHighlights>, FinanceRangeKey> financeHighlightsProvider;

// What the entry sheet offers: the active equipment by name, and the kinds of livestock kept at
// the active place (or at none), newest acquisition first.
extern const StreamProvider<std::vector<EquipmentData>> activeEquipmentListProvider;
extern const StreamProvider<std::vector<LivestockKind>> livestockOwnedKindsProvider;

} // namespace vd
