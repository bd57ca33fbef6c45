#pragma once

#include "data/enums.h"
#include "data/tables/soil_tests_table.h"

#include <QDateTime>
#include <QSet>
#include <QString>
#include <optional>
#include <vector>

namespace vd {

class GardenDatabase;

// The insights' soil section: the newest test of the scope and the plant categories whose
// fertiliser window holds this month.
struct SoilSummary {
    std::optional<SoilTest> latestTest;
    // Fruits, vegetables, ornamentals, herbs: in that order, those open this month.
    std::vector<PlantUse> openCategories;
    // The first urgent action the test's reading gives; none without a test or an urgent action.
    std::optional<QString> firstAction;
};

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
