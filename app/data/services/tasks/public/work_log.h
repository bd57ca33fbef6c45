#pragma once

namespace vd {

// The logs a reminder's form can write for its target.
enum class WorkLog { honeyHarvest, hiveInspection, eggLog, flockEvent, livestockEvent };

} // namespace vd
