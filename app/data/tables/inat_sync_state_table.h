#pragma once

#include "data/enums/column_converters.h"
#include "data/table/row_copy.h"
#include "data/table/table_base.h"

namespace vd {

// The observation pull's state for one property ("singleton" while there is none).
#define VD_INAT_SYNC_STATE_COLUMNS(C)                                                                        \
    C(id, "id", vd::Text, vd::NotNull, "", "", 13)                                                           \
    C(propertyId, "property_id", vd::Text, vd::Nullable, "", "REFERENCES properties (id) ON DELETE CASCADE", \
      131)                                                                                                   \
    C(lastSyncedAt, "last_synced_at", vd::DateTime, vd::Nullable, "", "", 13)                                \
    C(lastError, "last_error", vd::Text, vd::Nullable, "", "", 13)                                           \
    C(countyPlaceId, "county_place_id", vd::Int, vd::Nullable, "", "", 13)                                   \
    C(countyName, "county_name", vd::Text, vd::Nullable, "", "", 13)                                         \
    C(statePlaceId, "state_place_id", vd::Int, vd::Nullable, "", "", 13)                                     \
    C(stateName, "state_name", vd::Text, vd::Nullable, "", "", 13)                                           \
    C(countySpeciesCount, "county_species_count", vd::Int, vd::Nullable, "", "", 13)                         \
    C(stateSpeciesCount, "state_species_count", vd::Int, vd::Nullable, "", "", 13)                           \
    C(countyObserverSpeciesCountsJson, "county_observer_species_counts_json", vd::Text, vd::Nullable, "",    \
      "", 13)                                                                                                \
    C(benchmarkRefreshedAt, "benchmark_refreshed_at", vd::DateTime, vd::Nullable, "", "", 13)

VD_DECLARE_ROW(InatSyncState, InatSyncStateData, VD_INAT_SYNC_STATE_COLUMNS)
VD_DECLARE_TABLE(InatSyncState, InatSyncStateData, VD_INAT_SYNC_STATE_COLUMNS)

// A value set with every field present in `changes` replaced and the others kept.
InatSyncStateCompanion copyWith(const InatSyncStateCompanion& values, const InatSyncStateCompanion& changes);

} // namespace vd
