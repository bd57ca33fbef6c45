#pragma once

#include "data/enums/column_converters.h"
#include "data/table/table_base.h"

namespace vd {

// Pairs journal entries with photos.
#define VD_JOURNAL_PHOTOS_COLUMNS(C)                                                                         \
    C(entryId, "entry_id", vd::Text, vd::NotNull, "", "REFERENCES journal_entries (id) ON DELETE CASCADE",   \
      94)                                                                                                    \
    C(photoId, "photo_id", vd::Text, vd::NotNull, "", "REFERENCES photos (id) ON DELETE CASCADE", 94)        \
    C(createdAt, "created_at", vd::DateTime, vd::NotNull, VD_NOW, "", 94)

VD_DECLARE_ROW(JournalPhotos, JournalPhoto, VD_JOURNAL_PHOTOS_COLUMNS)
VD_DECLARE_TABLE(JournalPhotos, JournalPhoto, VD_JOURNAL_PHOTOS_COLUMNS)

} // namespace vd
