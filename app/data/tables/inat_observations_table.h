#pragma once

#include "data/services/inaturalist/public/inat_observations_row.h"
#include "data/table/table_base.h"

namespace vd {

VD_DECLARE_TABLE(InatObservations, InatObservation, VD_INAT_OBSERVATIONS_COLUMNS)

} // namespace vd
