#pragma once

#include "data/rows/crops_row.h"
#include "data/rows/plantings_row.h"
#include "data/rows/varieties_row.h"
#include "data/services/plot_links/public/planting_row_entry.h"
#include "data/table/shared_row.h"

#include <QStringList>
#include <optional>
#include <vector>

namespace vd {

// One planting joined with its variety and crop, the names of the plots it is linked to and its
// row shares. Its two getters are the planting's title and place line wherever it is shown. The
// plantings of one list read share each variety and crop row.
struct PlantingListItem {
    Planting planting;
    SharedRow<Variety> variety;
    SharedRow<Crop> crop;
    QStringList zoneNames;
    std::vector<PlantingRowEntry> rowBreakdown;

    // The name of the placeholder variety that stands for its crop.
    static constexpr const char* kUnspecifiedVariety = "Unspecified";

    bool isUnspecifiedVariety() const;
    // The crop name alone for the placeholder variety, else "variety  ·  crop".
    QString displayName() const;
    // The place text, the pin word, both, or the plot names; none when nothing is known. Screens
    // pass the pin word in the user's language.
    std::optional<QString> displayLocation(const QString& pinWord = QStringLiteral("GPS pin")) const;

    bool operator==(const PlantingListItem&) const = default;
};

} // namespace vd
