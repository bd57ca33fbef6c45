/*
 * Lists the columns of the stored weather alerts once, as a macro that applies its argument C to
 * each column, and passes that list on to declare the row. A row may have no property, in which
 * case property_id is null; a row that has one is deleted with it through the cascade. The two
 * required times, effective_at and expires_at, make the database refuse an alert without them.
 */
#pragma once

#include "data/enums/column_converters.h"
#include "data/table/table_row.h"

namespace vd {

// The alerts that currently apply to a property, keyed by the source's own alert id.
// `notified_at` is carried over by every sync, so an alert is notified once while its row lives.
#define VD_WEATHER_ALERTS_COLUMNS(C)                                                                         \
    C(id, "id", vd::Text, vd::NotNull, "", "", 22)                                                           \
    C(propertyId, "property_id", vd::Text, vd::Nullable, "", "REFERENCES properties (id) ON DELETE CASCADE", \
      131)                                                                                                   \
    C(event, "event", vd::Text, vd::NotNull, "", "", 22)                                                     \
    C(severity, "severity", vd::Text, vd::NotNull, "", "", 22)                                               \
    C(urgency, "urgency", vd::Text, vd::NotNull, "", "", 22)                                                 \
    C(headline, "headline", vd::Text, vd::Nullable, "", "", 22)                                              \
    C(description, "description", vd::Text, vd::Nullable, "", "", 22)                                        \
    C(suggestedAction, "suggested_action", vd::Text, vd::Nullable, "", "", 22)                               \
    C(effectiveAt, "effective_at", vd::DateTime, vd::NotNull, "", "", 22)                                    \
    C(expiresAt, "expires_at", vd::DateTime, vd::NotNull, "", "", 22)                                        \
    C(onsetAt, "onset_at", vd::DateTime, vd::Nullable, "", "", 22)                                           \
    C(areaDescription, "area_description", vd::Text, vd::Nullable, "", "", 22)                               \
    C(retrievedAt, "retrieved_at", vd::DateTime, vd::NotNull, "", "", 22)                                    \
    C(notifiedAt, "notified_at", vd::DateTime, vd::Nullable, "", "", 22)

// The sync reads rows as WeatherAlert and names the columns by their first argument, in this
// order. It also writes "id", "property_id" and the table name by hand in its SQL, so renaming one
// of those means changing the sync too.
VD_DECLARE_ROW(WeatherAlerts, WeatherAlert, VD_WEATHER_ALERTS_COLUMNS)

} // namespace vd
