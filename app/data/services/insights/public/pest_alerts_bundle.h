#pragma once

#include "data/services/advisories/public/biocontrol_entry.h"
#include "data/services/weather/public/pest_alert.h"

#include <QDateTime>
#include <QString>
#include <map>
#include <optional>
#include <vector>

namespace vd {

// What the dashboard's pest-alerts card shows: the alerts of the active place's county, and why
// there are none when there are none.
struct PestAlertsBundle {
    bool hasUsername = false;
    std::vector<PestAlert> alerts;
    // The sync state names the county, so the counts were asked for.
    bool countyKnown = false;
    bool fromCache = false;
    bool offline = false;
    std::optional<QDateTime> asOf;
    // The curated biocontrols of each alert the card lists, by the pest's common name; a failed
    // catalogue read leaves them out.
    std::map<QString, std::vector<BiocontrolEntry>> biocontrols;
};

} // namespace vd
