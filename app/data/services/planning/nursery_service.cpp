/*
 * Reads the plantings awaiting a plot and shapes them into nursery entries, either once or as a
 * stream. Both ways go through the same query, with the stream building a fresh service on the
 * database it is given. The place is resolved inside that query step, so a stream with no fixed
 * place resolves it anew each time it runs.
 */
#include "data/services/planning/nursery_service.h"

#include "data/db/garden_database.h"
#include "data/services/planning/planning_place.h"

#include <algorithm>

namespace vd {

namespace {
// Empty text means no value, which keeps an unknown amount apart from a stored 0.
std::optional<std::int64_t> nullableInt(const ResultRow& row, const QString& name) {
    const QString text = row.text(name);
    if (text.isEmpty())
        return std::nullopt;
    return text.toLongLong();
}
} // namespace

// Handed to the watch as its set of tables. Keep it in step with the query in items: a table newly
// joined there belongs here too.
const QSet<QString>& NurseryService::tables() {
    static const QSet<QString> t{QStringLiteral("plantings"), QStringLiteral("varieties"),
                                 QStringLiteral("crops"), QStringLiteral("properties")};
    return t;
}

std::vector<NurseryItem> NurseryService::items(const std::optional<QString>& placeId) {
    QString where = QStringLiteral("p.status = ? AND p.needs_placement = 1");
    SqlValues binds{enumName(PlantingStatus::active)};
    const auto place = PlanningPlace::resolve(m_db, placeId);
    // Without a resolved place the filter is left off and plantings of every place are listed.
    if (place) {
        where += QStringLiteral(" AND (p.property_id = ? OR p.property_id IS NULL)");
        // Binds follow the order of the question marks, so the place must come after the status.
        binds.push_back(*place);
    }
    std::vector<NurseryItem> out;
    for (const auto& row : m_db.select(
             QStringLiteral("SELECT p.id AS id, p.started_method AS started_method, p.started_date AS "
                            "started_date, p.sown_quantity AS sown_quantity, p.quantity AS quantity, "
                            "c.name AS crop_name, v.name AS variety_name FROM plantings AS p "
                            "INNER JOIN varieties AS v ON v.id = p.variety_id "
                            "INNER JOIN crops AS c ON c.id = v.crop_id WHERE ") +
                 where + QStringLiteral(" ORDER BY p.started_date ASC"),
             binds)) {
        const QString crop = row.text(QStringLiteral("crop_name"));
        const QString variety = row.text(QStringLiteral("variety_name"));
        // The variety name "Unspecified" is a marker and is left out of the label, so the crop
        // name stands alone. A start method the enum doesn't know falls back to transplant.
        out.push_back(NurseryItem{
            .plantingId = row.text(QStringLiteral("id")),
            .label = variety == QLatin1String("Unspecified") ? crop : crop + QStringLiteral(" — ") + variety,
            .startedMethod = enumFromName<StartedMethod>(row.text(QStringLiteral("started_method")))
                                 .value_or(StartedMethod::transplant),
            .startedDate = QDateTime::fromSecsSinceEpoch(row.integer(QStringLiteral("started_date"))),
            .sownQuantity = nullableInt(row, QStringLiteral("sown_quantity")),
            .quantity = nullableInt(row, QStringLiteral("quantity")),
        });
    }
    return out;
}

std::shared_ptr<QueryStream<std::vector<NurseryItem>>>
NurseryService::watch(GardenDatabase& db, const std::optional<QString>& placeId) {
    // The place is captured by value because the function may run after this call has returned and
    // its reference argument is gone.
    return db.watch<std::vector<NurseryItem>>(
        tables(), [placeId](GardenDatabase& own) { return NurseryService(own).items(placeId); });
}

} // namespace vd
