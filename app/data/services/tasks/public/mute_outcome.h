#pragma once

#include <QString>
#include <optional>

namespace vd {

// What muting did.
struct MuteOutcome {
    // The suppression row written ("rainfed" for every rain-fed reminder); none when the
    // reminder carries no bracketed key, so that nothing could be muted (it was only dismissed).
    std::optional<QString> suppressionKey;
    bool muted() const { return suppressionKey.has_value(); }
};

} // namespace vd
