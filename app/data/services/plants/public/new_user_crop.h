#pragma once

#include "data/enums.h"
#include "data/rows/crops_row.h"
#include "data/services/plants/public/catalogue_matches.h"

#include <QString>
#include <optional>

namespace vd {

// A crop the user adds from the crop sheet.
struct NewUserCrop {
    QString name{};
    std::optional<QString> latinName{};
    PlantUse plantUse = PlantUse::vegetable;
    bool isPerennial = false;
};

// What adding a user crop did: the row as stored, or why nothing was stored.
struct UserCropAdded {
    std::optional<Crop> crop{};
    QString error{};
    bool ok() const { return crop.has_value(); }
};

// What a typed variety name matches among the crop's varieties: the same name apart from case
// and surrounding blanks, else a near-duplicate to offer.
struct TypedVarietyMatch {
    std::optional<QString> sameNameId{};
    std::optional<VarietyMatch> nearDuplicate{};
};

} // namespace vd
