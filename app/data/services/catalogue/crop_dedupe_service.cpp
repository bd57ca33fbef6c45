/*
 * Turns a typed crop or variety name into an existing row or a new user row. The presenter is the
 * link to the view: it asks the user about near matches and tells whether the view is still there,
 * which is checked again after a question before anything is created. Variety resolution first
 * runs chooseVariety and inserts only if that neither failed, stopped nor found a row.
 */
#include "data/services/catalogue/crop_dedupe_service.h"

#include "data/db/garden_database.h"
#include "data/helpers/exception_text.h"
#include "data/helpers/new_uuid.h"
#include "data/services/plants/crop_pick_service.h"
#include "data/services/plants/public/catalogue_matches.h"
#include "platform/clock.h"

namespace vd {

// An empty function tests as false, so leaving out newId falls back to newUuid and m_newId can
// always be called.
CropDedupeService::CropDedupeService(GardenDatabase& db, UuidSource newId)
    : m_db(db)
    , m_newId(newId ? std::move(newId) : UuidSource(newUuid)) {}

CropResolution CropDedupeService::resolveOrCreateCrop(DedupePresenter& presenter,
                                                      const std::vector<Crop>& crops, const QString& typed) {
    const QString name = typed.trimmed();
    if (name.isEmpty())
        return {};
    if (const auto match = findPlausibleCropMatch(crops, name)) {
        if (!presenter.mounted())
            return {};
        // There are three outcomes: true reuses the match, false goes on to create a new crop, and
        // no value ends with an empty result.
        const auto useExisting = presenter.askCrop(name, *match);
        if (!useExisting)
            return {};
        if (*useExisting)
            return {.crop = *match};
    }
    // Checked again because the view may have gone while the question was open.
    if (!presenter.mounted())
        return {};
    const UserCropAdded added = CropPickService(m_db, m_newId).addUserCrop(NewUserCrop{.name = name});
    if (!added.ok())
        return {.error = added.error};
    return {.crop = added.crop, .created = true};
}

VarietyChoice CropDedupeService::chooseVariety(const QString& cropId, const QString& typed,
                                               DedupePresenter& presenter) {
    const QString name = typed.trimmed();
    try {
        const auto varieties = m_db.varieties().select(QStringLiteral("\"crop_id\" = ?"), {cropId});
        // An equal name, ignoring case and outer spaces, is taken without asking: " roma " finds
        // "Roma".
        for (const Variety& v : varieties)
            if (v.name.trimmed().toLower() == name.toLower())
                return {.varietyId = v.id};
        if (!presenter.mounted())
            return {.stop = true};
        // Unlike the crop question, anything but true counts as a refusal here and leads on to a
        // new variety.
        if (const auto match = findPlausibleVarietyMatch(varieties, name))
            if (presenter.askVariety(name, match->variety) == true)
                return {.varietyId = match->variety.id};
        if (!presenter.mounted())
            return {.stop = true};
        // An empty choice, with no id, stop or error, tells resolveOrCreateVariety to create the
        // row.
        return {};
    } catch (...) {
        return {.error = exceptionText(std::current_exception())};
    }
}

VarietyResolution CropDedupeService::resolveOrCreateVariety(const QString& cropId, const QString& typed,
                                                            DedupePresenter& presenter) {
    const VarietyChoice choice = chooseVariety(cropId, typed, presenter);
    if (choice.failed())
        return {.error = choice.error};
    // The empty result carries neither an id nor an error: the user's view went away, which is not
    // a failure to report.
    if (choice.stop)
        return {};
    if (choice.varietyId)
        return {.varietyId = choice.varietyId};
    const QString name = typed.trimmed();
    try {
        // The id is made before the transaction so that it can be returned after the insert.
        const QString id = m_newId();
        const QDateTime now = Clock::now();
        m_db.transaction([&] {
            // The user source keeps this row out of dedupeSameNameVarieties, so it is merged only
            // through the prompt.
            m_db.varieties().insert(VarietiesCompanion{.id = id,
                                                       .cropId = cropId,
                                                       .name = name,
                                                       .source = SourceKind::user,
                                                       .createdAt = now,
                                                       .updatedAt = now});
        });
        return {.varietyId = id, .created = true};
    } catch (...) {
        return {.error = exceptionText(std::current_exception())};
    }
}

} // namespace vd
