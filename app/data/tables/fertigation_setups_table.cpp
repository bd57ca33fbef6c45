#include "data/tables/fertigation_setups_table.h"

namespace vd {

VD_DEFINE_TABLE(FertigationSetups, FertigationSetup, VD_FERTIGATION_SETUPS_COLUMNS, "fertigation_setups",
                VD_KEY("id"), VD_NO_UNIQUE)

} // namespace vd
