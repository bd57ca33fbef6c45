#pragma once

#include <QString>

namespace vd {

enum class PestSeverity { high, medium };

// A built-in pest, as the pest-pressure alerts name it.
struct PestProfile {
    QString commonName;
    PestSeverity severity = PestSeverity::medium;
};

} // namespace vd
