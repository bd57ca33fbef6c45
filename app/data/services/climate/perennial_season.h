#pragma once

#include "data/services/climate/public/season_window.h"

#include <QDate>
#include <QString>
#include <optional>

namespace vd {

class GardenDatabase;
struct SeasonWindowRow;

// Where the active property's perennial year starts.
struct PerennialSeasonAnchor {
    QDate date{};
    bool isFallback = false; // no stored window or frost dates: 1 April stands in
};

// The active property's stored season window (or one made from its stored frost dates), with the
// user's model override applied. Database failures reach the caller.
class PerennialSeason {
public:
    static std::optional<SeasonWindow> window(GardenDatabase& database);
    // The same from the override and the stored row a caller has read already.
    static std::optional<SeasonWindow> window(GardenDatabase& database,
                                              const std::optional<QString>& seasonModelOverride,
                                              const std::optional<SeasonWindowRow>& stored);
    // The open date of the current season, read at the application clock's today.
    static PerennialSeasonAnchor anchor(GardenDatabase& database);
};

} // namespace vd
