/*
 * Lists the columns of the queen cell table once, in a macro that applies whatever macro it is
 * given as C to each column, and passes that list to VD_DECLARE_ROW. The two references act
 * differently on delete: removing a hive removes its cells, while removing an inspection only sets
 * inspection_id to NULL, so the cells stay with the hive.
 */
#pragma once

#include "data/enums/column_converters.h"
#include "data/table/table_row.h"

namespace vd {

// One row per kept queen cell of a hive; the inspection that noted it is optional.
#define VD_QUEEN_CELLS_COLUMNS(C)                                                                            \
    C(id, "id", vd::Text, vd::NotNull, "", "", 74)                                                           \
    C(hiveId, "hive_id", vd::Text, vd::NotNull, "", "REFERENCES hives (id) ON DELETE CASCADE", 74)           \
    C(inspectionId, "inspection_id", vd::Text, vd::Nullable, "",                                             \
      "REFERENCES hive_inspections (id) ON DELETE SET NULL", 74)                                             \
    C(box, "box", vd::Text, vd::Nullable, "", "", 74)                                                        \
    C(frame, "frame", vd::Text, vd::Nullable, "", "", 74)                                                    \
    C(count, "count", vd::Int, vd::NotNull, "1", "", 74)                                                     \
    C(status, "status", vd::EnumOf<QueenCellStatus>, vd::NotNull, "'developing'", "", 74)                    \
    C(notes, "notes", vd::Text, vd::Nullable, "", "", 74)                                                    \
    C(createdAt, "created_at", vd::DateTime, vd::NotNull, VD_NOW, "", 74)                                    \
    C(updatedAt, "updated_at", vd::DateTime, vd::NotNull, VD_NOW, "", 74)

// An insert that gives neither count nor status gets 1 and 'developing', the same values a
// QueenCellDraft starts with.
VD_DECLARE_ROW(QueenCells, QueenCell, VD_QUEEN_CELLS_COLUMNS)

} // namespace vd
