#pragma once

#include <QString>
#include <optional>

namespace vd {

// True for the Gulf states (AE, SA, QA, OM, KW, BH), in any case; false for no code.
bool isGulfCountry(const std::optional<QString>& countryCode);

} // namespace vd
