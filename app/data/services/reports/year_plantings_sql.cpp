#include "data/services/reports/year_plantings_sql.h"

namespace vd {

std::array<QString, 3> yearPlantingArms(std::int64_t start, std::int64_t end) {
    const QString from = QString::number(start);
    return {
        QStringLiteral("p.\"started_date\" >= ") + from + QStringLiteral(" AND p.\"started_date\" <= ") +
            QString::number(end) +
            QStringLiteral(
                " AND (p.\"status\" <> 'archived' OR p.\"archived_at\" IS NULL OR p.\"archived_at\" >= ") +
            from + u')',
        // The open plantings' own index, by start.
        QStringLiteral(
            "(p.\"status\" <> 'archived' OR p.\"archived_at\" IS NULL) AND p.\"started_date\" < ") +
            from,
        // By archive time: the start must not pick the index of every archived planting by start.
        QStringLiteral("p.\"status\" = 'archived' AND p.\"archived_at\" >= ") + from +
            QStringLiteral(" AND +p.\"started_date\" < ") + from,
    };
}

} // namespace vd
