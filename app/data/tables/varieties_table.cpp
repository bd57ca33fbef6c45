#include "data/tables/varieties_table.h"

namespace vd {

VD_DEFINE_TABLE(Varieties, Variety, VD_VARIETIES_COLUMNS, "varieties", VD_KEY("id"), VD_NO_UNIQUE)

VarietiesCompanion copyWith(const VarietiesCompanion& values,
                            const VarietiesCompanion& changes){VD_VALUES_COPY_WITH(VD_VARIETIES_COLUMNS)}

Variety copyWith(const Variety& row, const VarietiesCompanion& changes) {
    VD_ROW_COPY_WITH(VD_VARIETIES_COLUMNS)
}

} // namespace vd
