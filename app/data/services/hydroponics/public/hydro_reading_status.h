#pragma once

#include <optional>

namespace vd {

// How one EC or pH reading sits against its band. noTarget: there is no band to compare with.
enum class HydroReadingStatus { inBand, nearEdge, outOfBand, noTarget };

// In the band (ends included); near its edge within 15% of its width beyond either end (0.2 for a
// single-value band); else out of it. A band given the wrong way round keeps its width but is never
// in band; a reading that is not a number is out of band.
HydroReadingStatus classifyReading(std::optional<double> min, std::optional<double> max, double reading);

} // namespace vd
