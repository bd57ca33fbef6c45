#pragma once

#include <QString>
#include <optional>
#include <vector>

namespace vd {

// One candidate disease of an identification.
struct DiseaseMatch {
    double score = 0;                  // 0 to 1
    QString description{};             // the disease in words; empty only when there is a code
    std::optional<QString> eppoCode{}; // the answer's "name"
};

struct DiseaseIdResult {
    std::vector<DiseaseMatch> matches{}; // in the service's order
};

} // namespace vd
