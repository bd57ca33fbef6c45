#pragma once

#include "data/enums/column_converters.h"
#include "data/table/table_base.h"

namespace vd {

// One row per export archive written.
#define VD_EXPORT_LOGS_COLUMNS(C)                                                                            \
    C(id, "id", vd::Text, vd::NotNull, "", "", 1)                                                            \
    C(createdAt, "created_at", vd::DateTime, vd::NotNull, VD_NOW, "", 1)                                     \
    C(kind, "kind", vd::EnumOf<ExportKind>, vd::NotNull, "", "", 1)                                          \
    C(formatsJson, "formats_json", vd::Text, vd::NotNull, "", "", 1)                                         \
    C(filePath, "file_path", vd::Text, vd::NotNull, "", "", 1)                                               \
    C(bytes, "bytes", vd::Int, vd::NotNull, "0", "", 1)                                                      \
    C(includedEntitiesJson, "included_entities_json", vd::Text, vd::NotNull, "'[]'", "", 1)                  \
    C(notes, "notes", vd::Text, vd::Nullable, "", "", 1)

VD_DECLARE_ROW(ExportLogs, ExportLog, VD_EXPORT_LOGS_COLUMNS)
VD_DECLARE_TABLE(ExportLogs, ExportLog, VD_EXPORT_LOGS_COLUMNS)

} // namespace vd
