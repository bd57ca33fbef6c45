#pragma once

#include "data/services/fertilizer/public/feeding_archetype.h"

#include <QDate>
#include <QDateTime>
#include <nlohmann/json.hpp>
#include <vector>

namespace vd {

// One stage of a user's own feeding schedule. `start` is the week after the planting's anchor
// date for an annual schedule, the month (1 to 12) for a perennial one.
struct CustomFeedingStage {
    QString label = QStringLiteral("Stage");
    int start = 0;
    FeedingEmphasis emphasis = FeedingEmphasis::balanced;
    QString grade;
    QString guidance;

    // Missing keys take their defaults, an unknown emphasis reads as balanced; a label that is not
    // text or a start that is not a number throws InvalidDataException.
    static CustomFeedingStage fromJson(const nlohmann::ordered_json& object);
    // "label", "start", "emphasis", "grade", "guidance", in that order.
    nlohmann::ordered_json toJson() const;

    bool operator==(const CustomFeedingStage&) const = default;
};

// The stored JSON array of a schedule. Text that is not JSON throws InvalidDataException; a value
// that is not an array gives no stages; entries that are not objects are skipped.
std::vector<CustomFeedingStage> decodeCustomStages(const QString& json);
QString encodeCustomStages(const std::vector<CustomFeedingStage>& stages);

// The stage in force, as an index into the given list (0 for an empty list). Annual: the last
// stage, in start order, whose start week has been reached, else the earliest. Perennial: the
// last whose start month has been reached, wrapping round the year end.
int customCurrentIndexAnnual(const std::vector<CustomFeedingStage>& stages, const QDateTime& anchor,
                             QDate today = {});
int customCurrentIndexPerennial(const std::vector<CustomFeedingStage>& stages, QDate today = {});

// A built-in programme as an editable schedule: perennial stage days become the months they fall
// in around 1 April; annual fractions become weeks of the archetype's default days to maturity.
std::vector<CustomFeedingStage> cloneArchetypeToCustom(FeedingArchetype archetype);

} // namespace vd
