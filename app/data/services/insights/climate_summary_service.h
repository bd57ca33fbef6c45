#pragma once

#include "data/helpers/region_rules.h"
#include "data/services/climate/public/season_window.h"
#include "data/services/drought/public/drought_level.h"
#include "data/tables/forecasts_table.h"

#include <QDate>
#include <QDateTime>
#include <QSet>
#include <QString>
#include <optional>
#include <vector>

namespace vd {

class GardenDatabase;

// Which drought monitor serves a place.
enum class DroughtSource { usdm, cdm, cdi };

// The insights' weather and climate section for the active place.
struct ClimateSummary {
    std::optional<QString> hardinessZone;
    // The scale the stored zone is on (none outside every scale's box).
    HardinessScale hardinessScale = HardinessScale::none;
    std::optional<QDate> seasonOpen;
    std::optional<QDate> seasonClose;
    std::optional<int> seasonDays;
    // The next seven days of the place's calendar, oldest first.
    std::vector<Forecast> forecasts;
    DroughtLevel droughtLevel = DroughtLevel::none;
    std::optional<QString> countyName;
    std::optional<QDateTime> reportDate;
    // None: no drought monitor covers the place, so there is no level to report.
    std::optional<DroughtSource> droughtSource;
    // Whether a drought reading has been stored for the place at all (offline, one may never have).
    bool droughtReadingStored = false;
};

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
    static QString droughtSourceName(DroughtSource source);
    static const QSet<QString>& tables();

private:
    GardenDatabase& m_db;
};

} // namespace vd
