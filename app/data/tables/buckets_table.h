#pragma once

#include "data/services/apiary/public/buckets_row.h"
#include "data/table/table_base.h"

namespace vd {

VD_DECLARE_TABLE(Buckets, Bucket, VD_BUCKETS_COLUMNS)

} // namespace vd
