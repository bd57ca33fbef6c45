#include "data/tables/breeds_table.h"

namespace vd {

VD_DEFINE_TABLE(Breeds, Breed, VD_BREEDS_COLUMNS, "breeds", VD_KEY("id"), VD_NO_UNIQUE)

} // namespace vd
