#include "data/db/garden_database.h"
#include "data/reference/seed_file.h"
#include "data/services/catalogue/seed_entry_text.h"
#include "data/services/catalogue/seed_file_shapes.h"
#include "data/services/catalogue/seed_loader.h"
#include "data/tables/breeds_table.h"
#include "data/tables/livestock_breeds_table.h"
#include "platform/clock.h"

namespace vd {

namespace {

// The livestock rows' kind, purpose and details, as the catalogue now ships them.
int repairShippedLivestockWords(GardenDatabase& db, bool dryRun) {
    OrderedJson top;
    try {
        top = seed_file::loadObject(QString::fromLatin1(seed_shapes::kLivestockBreedsFile));
    } catch (const SeedFileError&) {
        return 0;
    }
    seed_shapes::checkLivestockBreeds(top);
    const std::vector<QString> ids = seed_shapes::allocateLivestockBreedIds(top);
    int repaired = 0;
    std::size_t i = 0;
    for (const OrderedJson& entry : top.at("breeds")) {
        const QString& id = ids[i++];
        const auto stored = db.livestockBreeds().findById(id);
        if (!stored)
            continue;
        const QString kind = seed_entry::optionalText(entry, "kind").value_or(QString());
        const auto purpose = seed_entry::optionalText(entry, "purpose");
        const QString details = SeedLoader::livestockDetailsJson(entry);
        if (stored->kind == kind && stored->purpose == purpose && stored->detailsJson == details)
            continue;
        ++repaired;
        if (!dryRun)
            db.livestockBreeds().update(
                LivestockBreedsCompanion{
                    .kind = kind, .purpose = purpose, .detailsJson = details, .updatedAt = Clock::now()},
                QStringLiteral("\"id\" = ?"), {id});
    }
    return repaired;
}

} // namespace

int SeedLoader::repairShippedBreedWords(bool dryRun) {
    int repaired = 0;
    m_db.transaction([&] { repaired = repairShippedLivestockWords(m_db, dryRun); });
    OrderedJson top;
    try {
        top = seed_file::loadObject(QString::fromLatin1(seed_shapes::kBreedsFile));
    } catch (const SeedFileError&) {
        return repaired; // no breed list shipped: nothing to compare with
    }
    seed_shapes::checkBreeds(top);
    m_db.transaction([&] {
        for (const OrderedJson& entry : top.at("breeds")) {
            const QString id = seed_entry::optionalText(entry, "id").value_or(QString());
            const auto stored = m_db.breeds().findById(id);
            if (!stored)
                continue;
            const auto purpose = seed_entry::optionalText(entry, "purpose");
            const auto colour = seed_entry::optionalText(entry, "egg_color_group");
            const auto broody = seed_entry::optionalText(entry, "broody_group");
            const auto temperament = seed_entry::optionalText(entry, "temperament_group");
            const auto size = seed_entry::optionalText(entry, "size_group");
            if (stored->purpose == purpose && stored->eggColorGroup == colour &&
                stored->broodyGroup == broody && stored->temperamentGroup == temperament &&
                stored->sizeGroup == size)
                continue;
            ++repaired;
            if (dryRun)
                continue;
            m_db.breeds().update(BreedsCompanion{.purpose = purpose,
                                                 .eggColorGroup = colour,
                                                 .temperamentGroup = temperament,
                                                 .broodyGroup = broody,
                                                 .sizeGroup = size,
                                                 .updatedAt = Clock::now()},
                                 QStringLiteral("\"id\" = ?"), {id});
        }
    });
    return repaired;
}

} // namespace vd
