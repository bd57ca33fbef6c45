#include "data/tables/journal_photos_table.h"

namespace vd {

VD_DEFINE_TABLE(JournalPhotos, JournalPhoto, VD_JOURNAL_PHOTOS_COLUMNS, "journal_photos",
                VD_KEY("entry_id", "photo_id"), VD_NO_UNIQUE)

} // namespace vd
