#include "data/db/garden_database.h"
#include "data/reference/seed_file.h"
#include "data/services/catalogue/seed_entry_text.h"
#include "data/services/catalogue/seed_file_shapes.h"
#include "data/services/catalogue/seed_loader.h"
#include "data/tables/birds_table.h"
#include "data/tables/breeds_table.h"
#include "platform/clock.h"

namespace vd {

int SeedLoader::foldWithdrawnBreeds(bool dryRun) {
    OrderedJson top;
    try {
        top = seed_file::loadObject(QString::fromLatin1(seed_shapes::kBreedsFile));
    } catch (const SeedFileError&) {
        return 0; // no breed list shipped: nothing was withdrawn
    }
    seed_shapes::checkBreeds(top);
    const auto list = top.find("withdrawn");
    if (list == top.end() || list->is_null())
        return 0;
    int folded = 0;
    m_db.transaction([&] {
        for (const OrderedJson& entry : *list) {
            const QString withdrawn = seed_entry::optionalText(entry, "id").value_or(QString()).trimmed();
            const QString successor =
                seed_entry::optionalText(entry, "successor").value_or(QString()).trimmed();
            if (withdrawn.isEmpty() || withdrawn == successor || !m_db.breeds().findById(withdrawn) ||
                !m_db.breeds().findById(successor))
                continue;
            ++folded;
            if (dryRun)
                continue;
            m_db.birds().update(BirdsCompanion{.breedId = successor, .updatedAt = Clock::now()},
                                QStringLiteral("\"breed_id\" = ?"), {withdrawn});
            m_db.breeds().deleteWhere(QStringLiteral("\"id\" = ?"), {withdrawn});
        }
    });
    return folded;
}

} // namespace vd
