#pragma once

#include "data/services/apiary/feed_rollup.h"
#include "data/services/apiary/hive_care_api.h"
#include "shared/providers/providers.h"

#include <vector>

namespace vd {

// A hive's winter records, newest winter first.
extern const Family<StreamProvider<std::vector<HiveWinterConfig>>, QString> hiveWinterConfigsProvider;
// A hive's feedings by winter at the hive's resolved latitude, newest first.
extern const Family<StreamProvider<std::vector<WinterFeed>>, QString> winterFeedHistoryProvider;

} // namespace vd
