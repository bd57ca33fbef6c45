#include "data/tables/inat_observations_table.h"

namespace vd {

VD_DEFINE_TABLE(InatObservations, InatObservation, VD_INAT_OBSERVATIONS_COLUMNS, "inat_observations",
                VD_KEY("id"), VD_NO_UNIQUE)

} // namespace vd
