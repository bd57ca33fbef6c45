#pragma once

#include "data/services/photos/public/photos_row.h"
#include "data/table/table_base.h"

namespace vd {

VD_DECLARE_TABLE(Photos, Photo, VD_PHOTOS_COLUMNS)

} // namespace vd
