#pragma once

#include <QString>
#include <QStringList>
#include <optional>
#include <vector>

namespace vd {

// One candidate species of an identification.
struct PlantNetMatch {
    double score = 0;          // 0 to 1
    QString scientificName{};  // without author, never empty
    QString family{};          // may be empty
    QStringList commonNames{}; // trimmed, no empty ones

    std::optional<QString> bestCommonName() const {
        return commonNames.isEmpty() ? std::nullopt : std::optional<QString>(commonNames.first());
    }
};

struct PlantNetResult {
    std::vector<PlantNetMatch> matches{};                 // in the service's order
    std::optional<int> remainingIdentificationRequests{}; // today's quota left, when the answer says
};

} // namespace vd
