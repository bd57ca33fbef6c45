#include "data/services/plots/plot_card_queries.h"

#include "data/db/garden_database.h"
#include "data/services/plants/public/planting_list_item.h"

namespace vd {

const QSet<QString>& PlotCardQueries::tables() {
    static const QSet<QString> t{QStringLiteral("plantings"), QStringLiteral("planting_zones"),
                                 QStringLiteral("varieties"), QStringLiteral("crops")};
    return t;
}

PlotCardPreviews PlotCardQueries::previews() {
    PlotCardPreviews out;
    const auto rows = m_db.select(QStringLiteral(
        "SELECT pz.zone_id AS zone_id, p.quantity AS quantity, p.status AS status, c.name AS crop_name, "
        "v.name AS variety_name "
        "FROM planting_zones pz JOIN plantings p ON p.id = pz.planting_id "
        "JOIN varieties v ON v.id = p.variety_id JOIN crops c ON c.id = v.crop_id "
        "WHERE p.status <> 'archived' ORDER BY p.started_date DESC, p.id"));
    for (const auto& row : rows) {
        PlantingListItem item;
        item.crop = Crop{.name = row.text(QStringLiteral("crop_name"))};
        item.variety = Variety{.name = row.text(QStringLiteral("variety_name"))};
        std::optional<std::int64_t> quantity;
        if (!std::holds_alternative<std::monostate>(row.value(QStringLiteral("quantity"))))
            quantity = row.integer(QStringLiteral("quantity"));
        out[row.text(QStringLiteral("zone_id"))].push_back(
            {quantity, item.displayName(), row.text(QStringLiteral("status")) == QLatin1String("planned")});
    }
    return out;
}

std::int64_t PlotCardText::plantCount(const std::vector<PlotCardPlanting>& plantings) {
    std::int64_t count = 0;
    for (const PlotCardPlanting& planting : plantings)
        if (!planting.planned)
            count += planting.quantity.value_or(1);
    return count;
}

QString PlotCardText::previewText(const std::vector<PlotCardPlanting>& plantings) {
    if (plantings.empty())
        return QStringLiteral("No plants yet");
    QStringList items;
    for (std::size_t i = 0; i < plantings.size() && i < 3; ++i)
        items << QString::number(plantings[i].quantity.value_or(1)) + u' ' + plantings[i].displayName +
                     (plantings[i].planned ? QStringLiteral(" (planned)") : QString());
    if (plantings.size() > 3)
        items << QStringLiteral("+%1 more").arg(plantings.size() - 3);
    return items.join(QStringLiteral(" \u00B7 "));
}

} // namespace vd
