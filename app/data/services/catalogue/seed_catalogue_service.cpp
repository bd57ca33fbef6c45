#include "data/services/catalogue/seed_catalogue_service.h"

#include "data/db/garden_database.h"
#include "data/helpers/new_uuid.h"
#include "data/services/planning/seed_inventory_service.h"
#include "platform/clock.h"

#include <QStringList>
#include <algorithm>
#include <stdexcept>

namespace vd {

SeedCatalogueService::SeedCatalogueService(GardenDatabase& db, UuidSource newId)
    : m_db(db)
    , m_newId(newId ? std::move(newId) : UuidSource(newUuid)) {}

std::vector<Variety> SeedCatalogueService::varietiesOf(const QString& cropId) {
    return m_db.varieties().select(QStringLiteral("\"crop_id\" = ?"), {cropId},
                                   QStringLiteral("\"name\" ASC"));
}

std::optional<Variety> SeedCatalogueService::variety(const QString& varietyId) {
    return m_db.varieties().findById(varietyId);
}

std::optional<SeedInventoryData> SeedCatalogueService::seedOf(const QString& varietyId) {
    return m_db.seedInventory().selectOne(QStringLiteral("\"variety_id\" = ?"), {varietyId});
}

std::optional<QString> SeedCatalogueService::defaultVarietyOf(const QString& cropId) {
    if (const auto v =
            m_db.varieties().selectOne(QStringLiteral("\"crop_id\" = ? AND \"is_default\" = 1"), {cropId}))
        return v->id;
    return std::nullopt;
}

QString SeedCatalogueService::createVariety(const NewSeedVariety& v) {
    const QDateTime now = Clock::now();
    QString cropId = v.cropId.value_or(QString());
    if (!v.cropId) {
        const QString name = v.cropName.trimmed();
        if (name.isEmpty())
            throw std::invalid_argument("a new crop needs a name");
        cropId = m_newId();
        m_db.crops().insert(CropsCompanion{.id = cropId,
                                           .name = name,
                                           .latinName = v.cropLatinName,
                                           .source = SourceKind::user,
                                           .createdAt = now,
                                           .updatedAt = now});
    }
    const QString name = v.varietyName.value_or(QString()).trimmed();
    if (name.isEmpty())
        return findOrCreateUnspecifiedVariety(cropId);
    // Typed again in other letter case, it is the same variety.
    for (const Variety& existing : varietiesOf(cropId))
        if (existing.name.trimmed().toLower() == name.toLower())
            return existing.id;
    const QString id = m_newId();
    m_db.varieties().insert(VarietiesCompanion{.id = id,
                                               .cropId = cropId,
                                               .name = name,
                                               .source = SourceKind::user,
                                               .createdAt = now,
                                               .updatedAt = now});
    return id;
}

QString SeedCatalogueService::findOrCreateUnspecifiedVariety(const QString& cropId) {
    return m_db.transaction([&] {
        if (const auto existing = m_db.varieties().selectOne(
                QStringLiteral("\"crop_id\" = ? AND \"is_default\" = 1"), {cropId}))
            return existing->id;
        const QString id = m_newId();
        const QDateTime now = Clock::now();
        m_db.varieties().insert(VarietiesCompanion{.id = id,
                                                   .cropId = cropId,
                                                   .name = QStringLiteral("Unspecified"),
                                                   .isDefault = true,
                                                   .source = SourceKind::user,
                                                   .createdAt = now,
                                                   .updatedAt = now});
        return id;
    });
}

QString SeedCatalogueService::save(const SeedDetailsSave& save) {
    return m_db.transaction([&] {
        const QString varietyId = save.newVariety ? createVariety(*save.newVariety) : save.varietyId;
        if (save.growDetails) {
            const auto stored = m_db.varieties().findById(varietyId);
            if (stored && SeedGrowDetails::of(*stored) != *save.growDetails) {
                const SeedGrowDetails& d = *save.growDetails;
                m_db.varieties().update(VarietiesCompanion{.daysToMaturity = d.daysToMaturity,
                                                           .daysToMaturityMax = d.daysToMaturityMax,
                                                           .plantSpacing = d.plantSpacing,
                                                           .seedDepth = d.seedDepth,
                                                           .idealTemp = d.idealTemp,
                                                           .sunExposure = d.sunExposure,
                                                           .frostHardy = d.frostHardy,
                                                           .sproutDays = d.sproutDays,
                                                           .notes = d.notes,
                                                           .updatedAt = Clock::now()},
                                        QStringLiteral("\"id\" = ?"), {varietyId});
            }
        }
        SeedInventoryService seeds(m_db);
        std::optional<QString> seedId = save.seedId;
        // A packet of a variety already stocked updates its one row.
        if (!seedId && save.newVariety)
            if (const auto stocked = seedOf(varietyId))
                seedId = stocked->id;
        if (seedId) {
            seeds.update(*seedId, save.acquiredDate, save.precision, save.quantityNote, save.source,
                         save.note);
            return *seedId;
        }
        return seeds.add(varietyId, save.acquiredDate, save.precision, save.quantityNote, save.source,
                         save.note);
    });
}

void SeedCatalogueService::remove(const QString& seedId) {
    SeedInventoryService(m_db).remove(seedId);
}

} // namespace vd
