/*
 * Defines the columns of a ledger entry as one macro list, which the row declaration below then
 * expands. Since amounts are unsigned, whoever sums them must look at entry_type first: a sale of
 * 50 and an expense of 20 are both stored positive and net to 30. Quantity, unit and unit price
 * are optional details beside the required amount. Deleting a property keeps its entries and sets
 * their property_id to null, whereas the related entity is a bare type and id with no foreign key,
 * so it can name a record that is gone.
 */
#pragma once

#include "data/enums/column_converters.h"
#include "data/table/row_copy.h"
#include "data/table/table_row.h"

namespace vd {

// The ledger: one row per sale or expense. Amounts carry no sign; entry_type gives the direction.
#define VD_FINANCE_ENTRIES_COLUMNS(C)                                                                        \
    C(id, "id", vd::Text, vd::NotNull, "", "", 102)                                                          \
    C(entryType, "entry_type", vd::EnumOf<FinanceEntryType>, vd::NotNull, "", "", 102)                       \
    C(amount, "amount", vd::Real, vd::NotNull, "", "", 102)                                                  \
    C(quantity, "quantity", vd::Real, vd::Nullable, "", "", 102)                                             \
    C(quantityUnit, "quantity_unit", vd::Text, vd::Nullable, "", "", 102)                                    \
    C(unitPrice, "unit_price", vd::Real, vd::Nullable, "", "", 102)                                          \
    C(currencyCode, "currency_code", vd::Text, vd::NotNull, "", "", 102)                                     \
    C(occurredAt, "occurred_at", vd::DateTime, vd::NotNull, "", "", 102)                                     \
    C(category, "category", vd::EnumOf<FinanceCategory>, vd::NotNull, "", "", 102)                           \
    C(relatedEntityType, "related_entity_type", vd::EnumOf<EntityType>, vd::Nullable, "", "", 102)           \
    C(relatedEntityId, "related_entity_id", vd::Text, vd::Nullable, "", "", 102)                             \
    C(domainTag, "domain_tag", vd::Converted<FinanceDomainConverter>, vd::Nullable, "", "", 103)             \
    C(propertyId, "property_id", vd::Text, vd::Nullable, "",                                                 \
      "REFERENCES properties (id) ON DELETE SET NULL", 134)                                                  \
    C(notes, "notes", vd::Text, vd::Nullable, "", "", 102)                                                   \
    C(createdAt, "created_at", vd::DateTime, vd::NotNull, VD_NOW, "", 102)                                   \
    C(updatedAt, "updated_at", vd::DateTime, vd::NotNull, VD_NOW, "", 102)

// FinanceLedgerKey::of builds an entry's place in the ledger from occurredAt, createdAt and id.
// All three are NotNull, so every stored row has a complete key; making one nullable would break
// that ordering.
VD_DECLARE_ROW(FinanceEntries, FinanceEntry, VD_FINANCE_ENTRIES_COLUMNS)

// A value set with every field present in `changes` replaced and the others kept.
FinanceEntriesCompanion copyWith(const FinanceEntriesCompanion& values,
                                 const FinanceEntriesCompanion& changes);

} // namespace vd
