#pragma once

#include "data/services/irrigation/public/irrigation_zone_edit.h"
#include "data/services/irrigation/public/irrigation_zones_row.h"

#include <QString>
#include <cstdint>
#include <optional>

namespace vd {

// What the zone editor and the settings show and refuse, the same for the screens and the writes.
struct IrrigationZoneRules {
    static constexpr double kSqftPerStandalonePlant = 4.0;
    static inline const QString kSingleZoneName = QStringLiteral("Whole property");

    // "Drip · 20 min ×2/day · every 3 d", or the no-schedule text.
    static QString summary(const IrrigationZone& zone);
    // The weekly minutes the advisor is recalibrated to, when the schedule is complete.
    static std::optional<std::int64_t> calibrationMinutes(const ZoneEdit& edit);
    // Why the edit cannot be saved; empty when it can.
    static QString refusal(const ZoneEdit& edit);
};

} // namespace vd
