#pragma once

#include "data/enums/column_converters.h"
#include "data/table/table_base.h"

namespace vd {

// One row per property, keyed by the property id ("singleton" while no property is active).
// `drought_level` holds a drought level's name as plain text; its readers parse it.
#define VD_DROUGHT_SYNC_STATE_COLUMNS(C)                                                                     \
    C(id, "id", vd::Text, vd::NotNull, "", "", 17)                                                           \
    C(propertyId, "property_id", vd::Text, vd::Nullable, "", "REFERENCES properties (id) ON DELETE CASCADE", \
      131)                                                                                                   \
    C(countyFips, "county_fips", vd::Text, vd::Nullable, "", "", 17)                                         \
    C(countyName, "county_name", vd::Text, vd::Nullable, "", "", 17)                                         \
    C(stateAbbreviation, "state_abbreviation", vd::Text, vd::Nullable, "", "", 17)                           \
    C(droughtLevel, "drought_level", vd::Text, vd::Nullable, "", "", 17)                                     \
    C(dsci, "dsci", vd::Int, vd::Nullable, "", "", 17)                                                       \
    C(usdmReportDate, "usdm_report_date", vd::DateTime, vd::Nullable, "", "", 17)                            \
    C(lastFetchedAt, "last_fetched_at", vd::DateTime, vd::Nullable, "", "", 17)                              \
    C(lastError, "last_error", vd::Text, vd::Nullable, "", "", 17)                                           \
    C(lastErrorAt, "last_error_at", vd::DateTime, vd::Nullable, "", "", 109)

VD_DECLARE_ROW(DroughtSyncState, DroughtSyncStateData, VD_DROUGHT_SYNC_STATE_COLUMNS)
VD_DECLARE_TABLE(DroughtSyncState, DroughtSyncStateData, VD_DROUGHT_SYNC_STATE_COLUMNS)

} // namespace vd
