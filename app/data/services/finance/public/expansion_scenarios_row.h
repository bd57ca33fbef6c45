/*
 * Defines a planner scenario's columns once, as a macro that is handed another macro C and applies
 * it to each column. Every entry pairs a member name with its SQL name, value type and
 * nullability, so the member and its column are changed in one place. Name, one-time cost and
 * currency are required, while the yearly estimates may be null because a plan can be saved before
 * they are known. Amounts are plain reals that mean nothing without the row's currency_code.
 */
#pragma once

#include "data/enums/column_converters.h"
#include "data/table/table_row.h"

namespace vd {

// Investments of the expansion planner; a scenario is tracked once started_at is set.
#define VD_EXPANSION_SCENARIOS_COLUMNS(C)                                                                    \
    C(id, "id", vd::Text, vd::NotNull, "", "", 106)                                                          \
    C(name, "name", vd::Text, vd::NotNull, "", "", 106)                                                      \
    C(domainHint, "domain_hint", vd::Converted<FinanceDomainConverter>, vd::Nullable, "", "", 106)           \
    C(oneTimeCost, "one_time_cost", vd::Real, vd::NotNull, "", "", 106)                                      \
    C(annualRecurringCost, "annual_recurring_cost", vd::Real, vd::Nullable, "", "", 106)                     \
    C(annualHouseholdSavings, "annual_household_savings", vd::Real, vd::Nullable, "", "", 106)               \
    C(annualExpectedSales, "annual_expected_sales", vd::Real, vd::Nullable, "", "", 106)                     \
    C(savingsAccruedBeforeRevision, "savings_accrued_before_revision", vd::Real, vd::Nullable, "", "", 106)  \
    C(savingsRevisedAt, "savings_revised_at", vd::DateTime, vd::Nullable, "", "", 106)                       \
    C(currencyCode, "currency_code", vd::Text, vd::NotNull, "", "", 106)                                     \
    C(notes, "notes", vd::Text, vd::Nullable, "", "", 106)                                                   \
    C(startedAt, "started_at", vd::DateTime, vd::Nullable, "", "", 106)                                      \
    C(createdAt, "created_at", vd::DateTime, vd::NotNull, VD_NOW, "", 106)                                   \
    C(updatedAt, "updated_at", vd::DateTime, vd::NotNull, VD_NOW, "", 106)

// The payback calculation reads oneTimeCost and the three annual columns by these member names. A
// null annual figure counts there as 0, not as a reason to give no answer.
VD_DECLARE_ROW(ExpansionScenarios, ExpansionScenario, VD_EXPANSION_SCENARIOS_COLUMNS)

} // namespace vd
