#pragma once

#include "data/reference/seed_file.h"
#include "data/services/catalogue/public/calendar_donor.h"

#include <QString>
#include <optional>
#include <vector>

namespace vd {

class GardenDatabase;

// Lets a crop without a calendar borrow another crop's: lists donors, shows a donor's rules as
// drafts, and writes the kept drafts as the target crop's own rules. Keeps the shipped catalogue
// once read for its own lifetime.
class LifecycleRuleCloner {
public:
    explicit LifecycleRuleCloner(GardenDatabase& database)
        : m_db(database) {}

    // Stored donors other than the target, then catalogue entries no stored donor shares a name
    // with; sorted by lower-cased name.
    std::vector<CalendarDonor> listDonors(const QString& targetCropId);
    // Empty when the donor has nothing to lend (or its crop is gone).
    std::vector<DraftRule> previewDonorRules(const CalendarDonor& donor);
    // Writes the drafts in one transaction, creating the crop's care template when it has none.
    // Returns the number of rules written (0 for no drafts or a missing crop).
    int cloneInto(const QString& targetCropId, const std::vector<DraftRule>& drafts);
    bool cropHasCalendar(const QString& cropId);

    // The catalogue's crop entries, read once; a failed read is not cached.
    const std::vector<OrderedJson>& _loadSeed();
    // The first entry whose name has the given name's key, or nullptr.
    const OrderedJson* _seedEntryFor(const QString& name);

private:
    GardenDatabase& m_db;
    std::optional<std::vector<OrderedJson>> m_seed;
};

} // namespace vd
