#pragma once

#include <QSet>
#include <QString>
#include <map>
#include <optional>
#include <vector>

namespace vd {

class GardenDatabase;

// One growing or planned planting as a plot card lists it.
struct PlotCardPlanting {
    std::optional<std::int64_t> quantity;
    QString displayName;
    // Planned, not in the ground yet: shown apart from what grows.
    bool planned = false;
    bool operator==(const PlotCardPlanting&) const = default;
};

using PlotCardPreviews = std::map<QString, std::vector<PlotCardPlanting>>;

// What grows in every plot, read at once: a write to one planting re-runs one query for all the
// cards rather than one per card.
class PlotCardQueries {
public:
    explicit PlotCardQueries(GardenDatabase& db)
        : m_db(db) {}

    static const QSet<QString>& tables();

    // Plot id to its plantings that are not archived, newest start first.
    PlotCardPreviews previews();

    // "No plants yet", or the first three as "<quantity> <name>" ("… (planned)" for one not in the
    // ground yet) and "+N more", joined by " · ".
    static QString previewText(const std::vector<PlotCardPlanting>& plantings);
    // The plants in the ground (a planting without a count is one), planned ones left out.
    static std::int64_t plantCount(const std::vector<PlotCardPlanting>& plantings);

private:
    GardenDatabase& m_db;
};

} // namespace vd
