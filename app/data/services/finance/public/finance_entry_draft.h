#pragma once

#include "data/enums.h"
#include "data/helpers/money.h"

#include <QDate>
#include <QString>
#include <optional>

namespace vd {

// What the entry sheet saves. Amounts are in the entry's currency: the effective one for a new
// entry, the stored one for an edit.
struct FinanceEntryDraft {
    FinanceEntryType type = FinanceEntryType::expense;
    FinanceCategory category = FinanceCategory::feed;
    std::optional<Money> amount{};
    std::optional<double> quantity{};
    std::optional<QString> quantityUnit{};
    std::optional<Money> unitPrice{};
    // The day of the property's calendar; stored at its noon.
    QDate day{};
    std::optional<FinanceDomain> domain{};
    std::optional<QString> notes{};
    // Absent: the ledger stamps the property (related record, else the active property).
    // Present and none: shared by every location.
    std::optional<std::optional<QString>> propertyId{};
    std::optional<EntityType> relatedEntityType{};
    std::optional<QString> relatedEntityId{};
    // A new equipment cost that is a service or repair: also logged on the equipment.
    bool logEquipmentService = false;
};

enum class FinanceEditOutcome {
    saved,
    // The row was changed elsewhere since it was loaded; nothing written.
    changedElsewhere,
};

} // namespace vd
