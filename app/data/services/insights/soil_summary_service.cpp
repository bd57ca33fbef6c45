/*
 * Builds the insights' soil section from two independent halves. The newest test in scope is
 * picked by the query's sort and interpreted for its first flag; the open categories come from a
 * fixed month table, shifted for the hemisphere of the place. Without a test the categories are
 * still filled in.
 */
#include "data/services/insights/soil_summary_service.h"

#include "data/db/garden_database.h"
#include "data/repositories/active_property_repository.h"
#include "data/services/soil/public/soil_test_interpreter.h"
#include "data/tables/properties_table.h"
#include "data/tables/soil_tests_table.h"

namespace vd {

namespace {

struct FertiliserWindow {
    PlantUse category;
    int firstMonth;
    int lastMonth;
};

// Both months are inclusive. A window can't run over the year's end, because a month has to lie
// between firstMonth and lastMonth.
constexpr FertiliserWindow kFertiliserWindows[] = {
    {PlantUse::fruit, 3, 3},
    {PlantUse::vegetable, 4, 4},
    {PlantUse::ornamental, 4, 5},
    {PlantUse::herb, 4, 4},
};

} // namespace

// October in the south becomes (10 + 5) % 12 + 1 = 4, so it opens what April opens in the north:
// vegetables, ornamentals and herbs, in the table's order.
std::vector<PlantUse> SoilSummaryService::openCategoriesIn(int month, bool southernHemisphere) {
    // The seasons are six months apart across the equator.
    const int northern = southernHemisphere ? (month + 5) % 12 + 1 : month;
    std::vector<PlantUse> open;
    for (const auto& w : kFertiliserWindows)
        if (w.firstMonth <= northern && northern <= w.lastMonth)
            open.push_back(w.category);
    return open;
}

const QSet<QString>& SoilSummaryService::tables() {
    static const QSet<QString> kTables{QStringLiteral("soil_tests"), QStringLiteral("properties")};
    return kTables;
}

SoilSummary SoilSummaryService::summary(const std::optional<QString>& scopePropertyId,
                                        const QDateTime& now) const {
    SoilSummary out;
    const QString where = scopePropertyId ? QStringLiteral("\"property_id\" = ?") : QString();
    const SqlValues binds = scopePropertyId ? SqlValues{*scopePropertyId} : SqlValues{};
    // IS NULL sorts as 0 for dated tests and 1 for the others, so an undated test is taken only
    // when no dated one exists.
    const auto tests = m_db.soilTests().select(
        where, binds, QStringLiteral("\"sampled_at\" IS NULL, \"sampled_at\" DESC"), 1);
    if (!tests.empty()) {
        out.latestTest = tests.front();
        const auto reading = SoilTestInterpreter::interpret(*out.latestTest);
        if (!reading.flags.isEmpty())
            out.firstAction = reading.flags.front();
    }
    // Needed for its latitude alone: an unknown place or latitude counts as northern, and so does
    // the equator.
    std::optional<Property> place;
    if (scopePropertyId)
        place = m_db.properties().findById(*scopePropertyId);
    else if (const auto active = ActivePropertyRepository(m_db).resolveReadOnly())
        place = m_db.properties().findById(*active);
    const bool southern = place && place->latitude && *place->latitude < 0;
    out.openCategories = openCategoriesIn(now.date().month(), southern);
    return out;
}

} // namespace vd
