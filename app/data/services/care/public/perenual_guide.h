#pragma once

#include <QJsonObject>
#include <QString>
#include <optional>
#include <utility>
#include <vector>

namespace vd {

// What one care lookup found: the species details, or the note that the search had no result.
struct PerenualLookup {
    std::optional<QJsonObject> details;
    std::optional<QString> noResult; // "No Perenual care guide found for "…"."
    bool fromCache = false;
};

// How the care guide of a species is asked for and shown; pure, the lookup itself is the client's.
class PerenualGuide {
public:
    // Everything from the first quote mark or opening parenthesis on, trimmed.
    static QString stripCultivar(const QString& name);
    // The crop's latin name, else the variety's latin name without its cultivar, else the crop's name.
    static QString queryName(const QString& cropName, const std::optional<QString>& cropLatin,
                             const std::optional<QString>& varietyLatin);
    // The labelled lines of the details view, in order, each only when the answer has it.
    static std::vector<std::pair<QString, QString>> detailRows(const QJsonObject& details);
};

} // namespace vd
