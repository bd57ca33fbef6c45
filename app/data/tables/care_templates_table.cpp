#include "data/tables/care_templates_table.h"

namespace vd {

VD_DEFINE_TABLE(CareTemplates, CareTemplate, VD_CARE_TEMPLATES_COLUMNS, "care_templates", VD_KEY("id"),
                VD_NO_UNIQUE)

} // namespace vd
