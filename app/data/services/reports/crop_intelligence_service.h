#pragma once

#include "data/services/climate/public/season_window.h"
#include "data/services/reports/public/crop_intelligence_data.h"

#include <QString>
#include <optional>
#include <utility>

namespace vd {

class FrostDateService;
class GardenDatabase;

// Gathers one calendar year of the crop intelligence report: the plantings in the ground that
// year with their context, and the plots, soil tests, fertiliser, weather and frost dates of the
// chosen place (every place when none is chosen). Only reads; each related table is read once,
// however many plantings there are. Days and months are the property's calendar.
class CropIntelligenceService {
public:
    // `frost` answers the growing window; a default one is made when it is not given.
    explicit CropIntelligenceService(GardenDatabase& db, const FrostDateService* frost = nullptr)
        : m_db(db)
        , m_frost(frost) {}

    // Throws the database's error; nothing partial comes back.
    CropIntelligenceData build(int year, const std::optional<QString>& propertyId);

    // The months the report shows: a month before the window opens to a month after it closes,
    // the whole year without one.
    static std::pair<int, int> seasonMonths(const std::optional<SeasonDates>& window);

private:
    GardenDatabase& m_db;
    const FrostDateService* m_frost;
};

} // namespace vd
