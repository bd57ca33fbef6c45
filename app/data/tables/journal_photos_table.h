#pragma once

#include "data/enums/column_converters.h"
#include "data/table/table_base.h"

namespace vd {

#define VD_JOURNAL_PHOTOS_COLUMNS(C) \
    C(entryId, "entry_id", vd::Text, vd::NotNull, "", "", 1) \
    C(photoId, "photo_id", vd::Text, vd::NotNull, "", "", 1)

VD_DECLARE_TABLE(JournalPhotos, JournalPhoto, VD_JOURNAL_PHOTOS_COLUMNS)

} // namespace vd
