#pragma once

#include "data/services/plants/public/new_user_crop.h"
#include "data/tables/varieties_table.h"

#include <QSet>
#include <QString>
#include <functional>
#include <optional>
#include <vector>

namespace vd {

class GardenDatabase;

// The reads and the one write behind choosing a crop and a variety on the add-plant form.
class CropPickService {
public:
    using UuidSource = std::function<QString()>;
    explicit CropPickService(GardenDatabase& db, UuidSource newId = {});

    // The tables the crop list reads; its stream re-runs when one of them changes.
    static const QSet<QString>& cropTables();

    // Every crop, by name.
    std::vector<Crop> allCrops();
    // The crop's varieties, by name.
    std::vector<Variety> varietiesOf(const QString& cropId);
    std::optional<Variety> defaultVariety(const QString& cropId);
    // The rating of the newest of the variety's last ten plantings that has one.
    std::optional<PerformanceRating> lastRating(const QString& varietyId);
    // The trimmed name against the crop's varieties; a same-name variety leaves no near-duplicate.
    TypedVarietyMatch matchTypedVariety(const QString& cropId, const QString& typedName);

    // Inserts a user crop (a random UUID, now as its times) and reads it back, in one
    // transaction: a failure leaves no row behind and is answered, never thrown.
    UserCropAdded addUserCrop(const NewUserCrop& crop);
    // The user crop of a photo identification that matched none: named by the common name, else
    // the scientific name, with the scientific name as latin name.
    UserCropAdded addIdentifiedCrop(const QString& scientificName, const std::optional<QString>& commonName);

private:
    GardenDatabase& m_db;
    UuidSource m_newId;
};

} // namespace vd
