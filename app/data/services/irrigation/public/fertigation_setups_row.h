/*
 * Defines the columns of the fertigation setups table once, as a macro list that takes another
 * macro and applies it to each column, so that the row type and whatever else expands the list
 * share the same names, types and defaults. Each entry pairs a C++ member with its SQL column.
 * Only the property column carries a foreign key, and its cascade removes a property's setups
 * along with it; the attached unit key is plain text that the database does not check against any
 * table.
 */
#pragma once

#include "data/enums/column_converters.h"
#include "data/table/table_row.h"

namespace vd {

// One row per injector installation. `attached_unit_key` names the irrigation unit it feeds
// (see FertigationUnitKey). The N-P-K columns are fractions from 0 to 1, not percent. The two dose
// columns have no underscore between "per" and "1000": older files carried that spelling.
#define VD_FERTIGATION_SETUPS_COLUMNS(C)                                                                     \
    C(id, "id", vd::Text, vd::NotNull, "", "", 53)                                                           \
    C(propertyId, "property_id", vd::Text, vd::NotNull, "", "REFERENCES properties (id) ON DELETE CASCADE",  \
      53)                                                                                                    \
    C(name, "name", vd::Text, vd::NotNull, "''", "", 53)                                                     \
    C(injectorKind, "injector_kind", vd::EnumOf<vd::InjectorKind>, vd::NotNull, "'differentialPressure'",    \
      "", 53)                                                                                                \
    C(injectorBrand, "injector_brand", vd::Text, vd::Nullable, "", "", 53)                                   \
    C(attachedUnitKey, "attached_unit_key", vd::Text, vd::NotNull, "", "", 53)                               \
    C(tankGal, "tank_gal", vd::Real, vd::NotNull, "", "", 53)                                                \
    C(dilutionRatio, "dilution_ratio", vd::Int, vd::NotNull, "", "", 53)                                     \
    C(systemFlowGph, "system_flow_gph", vd::Real, vd::NotNull, "", "", 53)                                   \
    C(fertilizerLabel, "fertilizer_label", vd::Text, vd::Nullable, "", "", 53)                               \
    C(fertilizerForm, "fertilizer_form", vd::EnumOf<vd::FertilizerForm>, vd::NotNull, "'waterSoluble'", "",  \
      57)                                                                                                    \
    C(fertilizerNPct, "fertilizer_n_pct", vd::Real, vd::NotNull, "0.0", "", 53)                              \
    C(fertilizerPPct, "fertilizer_p_pct", vd::Real, vd::NotNull, "0.0", "", 53)                              \
    C(fertilizerKPct, "fertilizer_k_pct", vd::Real, vd::NotNull, "0.0", "", 53)                              \
    C(coverageSqft, "coverage_sqft", vd::Real, vd::Nullable, "", "", 53)                                     \
    C(doseLbPer1000Sqft, "dose_lb_per1000_sqft", vd::Real, vd::Nullable, "", "", 58)                         \
    C(doseCupsPer1000Sqft, "dose_cups_per1000_sqft", vd::Real, vd::Nullable, "", "", 58)                     \
    C(isEnabled, "is_enabled", vd::Bool, vd::NotNull, "1", "", 53)                                           \
    C(ignoredRefillCount, "ignored_refill_count", vd::Int, vd::NotNull, "0", "", 141)                        \
    C(refillNagsPausedUntil, "refill_nags_paused_until", vd::DateTime, vd::Nullable, "", "", 141)            \
    C(createdAt, "created_at", vd::DateTime, vd::NotNull, VD_NOW, "", 53)                                    \
    C(updatedAt, "updated_at", vd::DateTime, vd::NotNull, VD_NOW, "", 53)

// The list is handed over by name and expanded by the declaring macro, so a new column belongs in
// the list, with a trailing backslash on every line but the last. Defaults are SQL text, which is
// why string defaults carry single quotes inside the C++ ones. Coverage and both doses are
// nullable, so readers must handle a missing value apart from 0. A product with 20% nitrogen is
// stored as 0.2, despite the column's pct ending.
VD_DECLARE_ROW(FertigationSetups, FertigationSetup, VD_FERTIGATION_SETUPS_COLUMNS)

} // namespace vd
