#pragma once

#include <QString>
#include <optional>

namespace vd {

// What a postmortem finding points to.
enum class PostmortemStressor { cold, heat, drought, fertilizer, pest };

// How sure a finding is; observed is a problem the user logged on the planting itself.
enum class PostmortemConfidence { high, medium, low, observed };

// One possible contributing factor to how a planting did.
struct PostmortemFinding {
    PostmortemStressor stressor = PostmortemStressor::cold;
    PostmortemConfidence confidence = PostmortemConfidence::low;
    QString title;
    QString detail;
    std::optional<QString> sourceNote{}; // what the finding rests on, and its limits

    bool operator==(const PostmortemFinding&) const = default;
};

} // namespace vd
