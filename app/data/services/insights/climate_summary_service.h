#pragma once

#include "data/services/climate/public/season_window.h"
#include "data/services/insights/public/climate_summary.h"

#include <QDate>
#include <QDateTime>
#include <QSet>
#include <QString>
#include <optional>
#include <vector>

namespace vd {

class GardenDatabase;

class ClimateSummaryService {
public:
    explicit ClimateSummaryService(GardenDatabase& db)
        : m_db(db) {}

    // Everything but the season, from the database (the season asks the climate archive).
    ClimateSummary stored(const QDateTime& now) const;
    // The active place's coordinates (none without a place or a coordinate).
    std::optional<std::pair<double, double>> coordinates() const;

    // Adds the season's window; a close before the open (a southern season) ends next year.
    static void addSeason(ClimateSummary& summary, const std::optional<SeasonDates>& window);
    // No coordinates: the US monitor (whose county may still be stored); outside every
    // monitor's region: none.
    static std::optional<DroughtSource> droughtSourceFor(std::optional<double> latitude,
                                                         std::optional<double> longitude);
    static const QSet<QString>& tables();

private:
    GardenDatabase& m_db;
};

} // namespace vd
