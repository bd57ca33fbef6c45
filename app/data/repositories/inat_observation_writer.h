#pragma once

#include "data/tables/inat_observations_table.h"

#include <optional>
#include <vector>

namespace vd {

class GardenDatabase;

// Writes pulled observations. `inat_id` is unique across the whole file, so a plain
// insert-or-replace would silently take an observation away from the property that holds it
// (and cascade nothing back). Here a row replaces the one with its `inat_id` only when that row
// belongs to the same property or to none (rows pulled before there were properties); a row of
// another property is left as it is.
class InatObservationWriter {
public:
    enum class Outcome { inserted, replaced, keptOtherProperty };

    explicit InatObservationWriter(GardenDatabase& db)
        : m_db(db) {}

    // `values` must carry `inatId`; the other required fields are checked as for any insert.
    Outcome write(const InatObservationsCompanion& values);
    // The same rule for many rows of one property (none for legacy rows), in one transaction with
    // one look-up of the ids other properties hold. Returns how many rows were written.
    int writeAll(const std::optional<QString>& propertyId,
                 const std::vector<InatObservationsCompanion>& rows);

private:
    GardenDatabase& m_db;
};

} // namespace vd
