#include "data/tables/buckets_table.h"

namespace vd {

VD_DEFINE_TABLE(Buckets, Bucket, VD_BUCKETS_COLUMNS, "buckets", VD_KEY("id"), VD_NO_UNIQUE)

} // namespace vd
