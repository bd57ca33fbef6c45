#pragma once

#include "data/services/insights/public/soil_summary.h"

#include <QDateTime>
#include <QSet>
#include <QString>
#include <optional>
#include <vector>

namespace vd {

class GardenDatabase;

class SoilSummaryService {
public:
    explicit SoilSummaryService(GardenDatabase& db)
        : m_db(db) {}

    // One place: its newest test; every place (no id): the newest of any. Tests without a
    // sample date come last. The windows follow `now`'s local month, six months on south of
    // the equator (the scope's place, the active one for every place).
    SoilSummary summary(const std::optional<QString>& scopePropertyId, const QDateTime& now) const;

    // The categories open in `month` (1 to 12) of the northern calendar.
    static std::vector<PlantUse> openCategoriesIn(int month, bool southernHemisphere);
    static const QSet<QString>& tables();

private:
    GardenDatabase& m_db;
};

} // namespace vd
