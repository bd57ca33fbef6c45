#include "data/tables/photos_table.h"

namespace vd {

VD_DEFINE_TABLE(Photos, Photo, VD_PHOTOS_COLUMNS, "photos", VD_KEY("id"), VD_NO_UNIQUE)

} // namespace vd
