#pragma once

namespace vd {

// Which domains' reports a location scope has records for. A row without a location counts in
// every scope; a bird belongs to the scope of its flock, whatever its own location.
struct ReportsScopePresence {
    bool birds = false;
    bool hives = false;
    bool livestock = false;
    bool plantings = false;
    bool operator==(const ReportsScopePresence&) const = default;
};

} // namespace vd
