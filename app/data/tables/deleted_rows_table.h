#pragma once

#include "data/enums/column_converters.h"
#include "data/table/table_base.h"

namespace vd {

// One tombstone per deleted row of a synchronised table.
#define VD_DELETED_ROWS_COLUMNS(C)                                                                           \
    C(id, "id", vd::Text, vd::NotNull, "", "", 29)                                                           \
    C(entityTable, "entity_table", vd::Text, vd::NotNull, "", "", 29)                                        \
    C(rowId, "row_id", vd::Text, vd::NotNull, "", "", 29)                                                    \
    C(deletedAt, "deleted_at", vd::DateTime, vd::NotNull, VD_NOW, "", 29)                                    \
    C(deviceId, "device_id", vd::Text, vd::NotNull, "", "", 29)                                              \
    C(payloadJson, "payload_json", vd::Text, vd::Nullable, "", "", 67)

VD_DECLARE_ROW(DeletedRows, DeletedRow, VD_DELETED_ROWS_COLUMNS)
VD_DECLARE_TABLE(DeletedRows, DeletedRow, VD_DELETED_ROWS_COLUMNS)

} // namespace vd
