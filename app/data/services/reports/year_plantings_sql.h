#pragma once

#include <QString>
#include <array>
#include <cstdint>

namespace vd {

// The plantings (as `p`) in the ground some time in a year whose first and last second are
// `start` and `end`: started by its end and not archived before its start. As one condition it is
// found only by walking every planting started before the year's end, every earlier year's too;
// these three conditions are each a range of an index and never find the same planting: started
// in the year; started before it and not archived (or archived with no time); started before it
// and archived in or after it. In start order the first of them comes after the other two.
std::array<QString, 3> yearPlantingArms(std::int64_t start, std::int64_t end);

} // namespace vd
