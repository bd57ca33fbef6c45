/*
 * Connects native-plant suggestions to the crop catalogue: it supplies the state to suggest for
 * and the names already in the catalogue, and stores a chosen plant as a crop with a default
 * variety. The one-time and the watched name sets come from the same helper, so they hold the same
 * kind of keys. Adding a plant runs in one transaction and reports failure in the returned value
 * instead of throwing.
 */
#include "data/services/natives/native_catalogue_service.h"

#include "data/db/garden_database.h"
#include "data/helpers/exception_text.h"
#include "data/helpers/new_uuid.h"
#include "data/repositories/drought_sync_state_repository.h"
#include "data/tables/crops_table.h"
#include "data/tables/drought_sync_state_table.h"
#include "data/tables/varieties_table.h"
#include "platform/clock.h"

namespace vd {

namespace {
// Common and latin names share one set, so a plant can be matched by either. Whoever looks
// something up must trim and lower-case it first: " Quercus Alba " is stored as "quercus alba".
QSet<QString> storedNativeKeys(GardenDatabase& db) {
    QSet<QString> keys;
    for (const auto& row : db.select(QStringLiteral("SELECT name, latin_name FROM crops"))) {
        keys.insert(row.text(QStringLiteral("name")).trimmed().toLower());
        // A blank latin name is left out; otherwise one crop without it would put an empty key
        // into the set.
        if (const QString latin = row.text(QStringLiteral("latin_name")).trimmed().toLower();
            !latin.isEmpty())
            keys.insert(latin);
    }
    return keys;
}
} // namespace

// An empty function is replaced by newUuid, so m_newId can be called without a check.
NativeCatalogueService::NativeCatalogueService(GardenDatabase& db, UuidSource newId)
    : m_db(db)
    , m_newId(newId ? std::move(newId) : UuidSource(newUuid)) {}

std::optional<QString> NativeCatalogueService::stateCode() {
    const auto state = DroughtSyncStateRepository(m_db).forActiveProperty();
    // Only a two-character value passes: "wa" becomes "WA", while a written-out state name gives
    // null.
    if (!state || !state->stateAbbreviation || state->stateAbbreviation->size() != 2)
        return std::nullopt;
    return state->stateAbbreviation->toUpper();
}

QSet<QString> NativeCatalogueService::cropKeys() {
    return storedNativeKeys(m_db);
}

std::shared_ptr<QueryStream<QSet<QString>>> NativeCatalogueService::watchCropKeys() {
    // The query uses the database handed to it and captures nothing, so the stream does not depend
    // on this service staying alive.
    return m_db.watch<QSet<QString>>({QStringLiteral("crops")},
                                     [](GardenDatabase& db) { return storedNativeKeys(db); });
}

NativeAdded NativeCatalogueService::addToCatalogue(const FloraNativePlant& plant,
                                                   const std::optional<QString>& existingCropId) {
    try {
        return m_db.transaction([&] {
            NativeAdded added;
            // A new crop and its variety share this one timestamp.
            const QDateTime now = Clock::now();
            if (existingCropId) {
                const auto crop = m_db.crops().findById(*existingCropId);
                // The crop may have been deleted since it was chosen. The throw leaves the
                // transaction and ends up as the error text in the result.
                if (!crop)
                    throw std::runtime_error("the chosen crop is gone");
                added.cropId = crop->id;
                added.cropName = crop->name;
            } else {
                added.cropId = m_newId();
                added.cropName = plant.commonName;
                CropsCompanion values{.id = added.cropId,
                                      .name = plant.commonName,
                                      .latinName = plant.scientificName,
                                      .plantUse = PlantUse::ornamental,
                                      .isPerennial = true,
                                      .source = SourceKind::api,
                                      .createdAt = now,
                                      .updatedAt = now};
                // The plant's id in the source catalogue is kept when there is one; id 42 gives
                // "flora:42".
                if (plant.id)
                    values.sourceRef = QStringLiteral("flora:%1").arg(*plant.id);
                m_db.crops().insert(values);
                added.createdCrop = true;
            }
            // Applies to both branches: a new crop has no variety yet, while an existing one gets
            // a default only if it lacks it.
            if (!m_db.varieties().selectOne(QStringLiteral("\"crop_id\" = ? AND \"is_default\" = 1"),
                                            {added.cropId})) {
                m_db.varieties().insert(VarietiesCompanion{.id = m_newId(),
                                                           .cropId = added.cropId,
                                                           .name = QStringLiteral("Unspecified"),
                                                           .isDefault = true,
                                                           .source = SourceKind::api,
                                                           .createdAt = now,
                                                           .updatedAt = now});
                added.createdVariety = true;
            }
            // Read back after the inserts, so the caller gets the row as stored.
            added.crop = m_db.crops().findById(added.cropId);
            return added;
        });
    } catch (...) {
        // A fresh result is returned, so ids and created flags set before the failure do not reach
        // the caller.
        return NativeAdded{.error = exceptionText(std::current_exception())};
    }
}

} // namespace vd
