#include "data/services/plants/crop_pick_service.h"

#include "data/db/garden_database.h"
#include "data/helpers/exception_text.h"
#include "data/helpers/new_uuid.h"
#include "data/tables/crops_table.h"
#include "platform/clock.h"

#include <stdexcept>

namespace vd {

namespace {

const QString kOfCrop = QStringLiteral("\"crop_id\" = ?");

} // namespace

CropPickService::CropPickService(GardenDatabase& db, UuidSource newId)
    : m_db(db)
    , m_newId(newId ? std::move(newId) : UuidSource(newUuid)) {}

const QSet<QString>& CropPickService::cropTables() {
    static const QSet<QString> tables{QStringLiteral("crops")};
    return tables;
}

std::vector<Crop> CropPickService::allCrops() {
    return m_db.crops().select({}, {}, QStringLiteral("\"name\" ASC"));
}

std::vector<Variety> CropPickService::varietiesOf(const QString& cropId) {
    return m_db.varieties().select(kOfCrop, {cropId}, QStringLiteral("\"name\" ASC"));
}

std::optional<Variety> CropPickService::defaultVariety(const QString& cropId) {
    return m_db.varieties().selectOne(QStringLiteral("\"crop_id\" = ? AND \"is_default\" = 1"), {cropId});
}

std::optional<PerformanceRating> CropPickService::lastRating(const QString& varietyId) {
    for (const auto& row :
         m_db.select(QStringLiteral("SELECT performance_rating FROM plantings WHERE variety_id = ? "
                                    "ORDER BY started_date DESC LIMIT 10"),
                     {varietyId}))
        if (const auto rating =
                enumFromName<PerformanceRating>(row.text(QStringLiteral("performance_rating"))))
            return rating;
    return std::nullopt;
}

TypedVarietyMatch CropPickService::matchTypedVariety(const QString& cropId, const QString& typedName) {
    const QString name = typedName.trimmed();
    const auto varieties = m_db.varieties().select(kOfCrop, {cropId});
    TypedVarietyMatch match;
    for (const Variety& v : varieties)
        if (v.name.trimmed().toLower() == name.toLower()) {
            match.sameNameId = v.id; // the first read wins
            break;
        }
    if (!match.sameNameId)
        match.nearDuplicate = findPlausibleVarietyMatch(varieties, name);
    return match;
}

UserCropAdded CropPickService::addUserCrop(const NewUserCrop& crop) {
    try {
        return m_db.transaction([&] {
            const QString id = m_newId();
            const QDateTime now = Clock::now();
            m_db.crops().insert(CropsCompanion{.id = id,
                                               .name = crop.name,
                                               .latinName = crop.latinName,
                                               .plantUse = crop.plantUse,
                                               .isPerennial = crop.isPerennial,
                                               .source = SourceKind::user,
                                               .createdAt = now,
                                               .updatedAt = now});
            auto stored = m_db.crops().findById(id);
            if (!stored)
                throw std::runtime_error("the new crop could not be read back");
            return UserCropAdded{.crop = std::move(stored), .error = {}};
        });
    } catch (...) {
        return UserCropAdded{.crop = std::nullopt, .error = exceptionText(std::current_exception())};
    }
}

UserCropAdded CropPickService::addIdentifiedCrop(const QString& scientificName,
                                                 const std::optional<QString>& commonName) {
    return addUserCrop({.name = commonName.value_or(scientificName), .latinName = scientificName});
}

} // namespace vd
