#include "data/db/garden_database.h"
#include "data/reference/seed_file.h"
#include "data/services/catalogue/seed_entry_text.h"
#include "data/services/catalogue/seed_file_shapes.h"
#include "data/services/catalogue/seed_loader.h"
#include "data/tables/breeds_table.h"
#include "platform/clock.h"

namespace vd {

int SeedLoader::repairShippedBreedWords(bool dryRun) {
    OrderedJson top;
    try {
        top = seed_file::loadObject(QString::fromLatin1(seed_shapes::kBreedsFile));
    } catch (const SeedFileError&) {
        return 0; // no breed list shipped: nothing to compare with
    }
    seed_shapes::checkBreeds(top);
    int repaired = 0;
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
