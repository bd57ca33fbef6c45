/*
 * Defines the journal's columns once, as a macro list that the row declaration takes as an
 * argument. The title and both link columns may be null; the id, day, body and timestamps may not.
 * JournalService sorts by entry_date and created_at as plain SQL text, so renaming either column
 * here means changing that text too.
 */
#pragma once

#include "data/enums/column_converters.h"
#include "data/table/table_row.h"

namespace vd {

// The user's dated journal notes. The link type is plain text, compared with entity type names.
#define VD_JOURNAL_ENTRIES_COLUMNS(C)                                                                        \
    C(id, "id", vd::Text, vd::NotNull, "", "", 40)                                                           \
    C(entryDate, "entry_date", vd::DateTime, vd::NotNull, "", "", 40)                                        \
    C(title, "title", vd::Text, vd::Nullable, "", "", 40)                                                    \
    C(body, "body", vd::Text, vd::NotNull, "", "", 40)                                                       \
    C(linkedEntityType, "linked_entity_type", vd::Text, vd::Nullable, "", "", 94)                            \
    C(linkedEntityId, "linked_entity_id", vd::Text, vd::Nullable, "", "", 94)                                \
    C(createdAt, "created_at", vd::DateTime, vd::NotNull, VD_NOW, "", 40)                                    \
    C(updatedAt, "updated_at", vd::DateTime, vd::NotNull, VD_NOW, "", 40)

// The journal service's writes leave the two link columns unset.
VD_DECLARE_ROW(JournalEntries, JournalEntry, VD_JOURNAL_ENTRIES_COLUMNS)

} // namespace vd
