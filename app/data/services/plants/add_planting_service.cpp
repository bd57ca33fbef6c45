/*
 * Turns the filled-in planting form into database rows. save() first refuses quantities it cannot
 * store, then does its writing in one transaction: resolveVariety supplies the variety id, a
 * planting row is built from the form, and that row is either inserted or written over a matching
 * planned planting. Plot links and the row label follow, because they need the planting's id. One
 * clock reading is shared by the rows built here, and new ids come from m_newId.
 */
#include "data/services/plants/add_planting_service.h"

#include "data/db/garden_database.h"
#include "data/helpers/bidi_controls.h"
#include "data/helpers/new_uuid.h"
#include "data/repositories/planting_repository.h"
#include "data/services/advisories/public/hydro_targets.h"
#include "data/services/plants/planned_planting_conversion.h"
#include "data/services/plants/planting_mutator.h"
#include "data/services/plants/public/catalogue_matches.h"
#include "data/services/plants/public/planting_edit.h"
#include "data/services/plot_links/plot_row_service.h"
#include "platform/clock.h"

namespace vd {

namespace {
std::optional<QString> trimmedOrNone(const QString& text) {
    const QString t = text.trimmed();
    return t.isEmpty() ? std::nullopt : std::optional<QString>(t);
}

std::optional<double> decimalNumber(const QString& text) {
    bool ok = false;
    const double v = text.trimmed().toDouble(&ok);
    return ok ? std::optional<double>(v) : std::nullopt;
}
} // namespace

// An empty newId falls back to newUuid, so m_newId can be called without a check; passing a source
// makes the ids predictable.
AddPlantingService::AddPlantingService(GardenDatabase& db, UuidSource newId)
    : m_db(db)
    , m_newId(newId ? std::move(newId) : UuidSource(newUuid)) {}

// May insert a variety as well as look one up, so a later failure must roll it back together with
// the planting. The branches run from the most to the least specific choice, and an explicit
// varietyId ignores any new variety details.
QString AddPlantingService::resolveVariety(const NewPlanting& form, const QDateTime& now) {
    if (form.varietyId)
        return *form.varietyId;
    // Direction marks are removed before the blank test, so a name made only of such invisible
    // characters counts as no name and falls through to the crop's default.
    if (form.newVariety && !withoutBidiControls(form.newVariety->name).trimmed().isEmpty()) {
        const NewVarietyDetails& d = *form.newVariety;
        const QString name = withoutBidiControls(d.name).trimmed();
        // The same name in other letter case or with blanks around is the same variety.
        for (const Variety& v : m_db.varieties().select(QStringLiteral("\"crop_id\" = ?"), {form.crop.id}))
            if (v.name.trimmed().toLower() == name.toLower())
                return v.id;
        // Reached only when no variety of the crop has this name. A match above returns early and
        // keeps its stored details, so the typed ones are written only with a new row.
        const QString id = m_newId();
        m_db.varieties().insert(VarietiesCompanion{.id = id,
                                                   .cropId = form.crop.id,
                                                   .name = name,
                                                   .daysToMaturity = wholeNumber(d.daysToMaturity),
                                                   .daysToMaturityMax = wholeNumber(d.daysToMaturityMax),
                                                   .plantSpacing = trimmedOrNone(d.plantSpacing),
                                                   .seedDepth = trimmedOrNone(d.seedDepth),
                                                   .idealTemp = trimmedOrNone(d.idealTemp),
                                                   .sunExposure = trimmedOrNone(d.sunExposure),
                                                   .frostHardy = d.frostHardy,
                                                   .sproutDays = trimmedOrNone(d.sproutDays),
                                                   .source = SourceKind::user,
                                                   .notes = trimmedOrNone(d.note),
                                                   .createdAt = now,
                                                   .updatedAt = now});
        return id;
    }
    if (const auto existing = m_db.varieties().selectOne(
            QStringLiteral("\"crop_id\" = ? AND \"is_default\" = 1"), {form.crop.id}))
        return existing->id;
    const QString id = m_newId();
    // isDefault is what the query above looks for, so the next planting without a variety finds
    // this row instead of adding another. findPlausibleVarietyMatch skips the name "Unspecified"
    // by its exact spelling, so the two must stay in step.
    m_db.varieties().insert(VarietiesCompanion{.id = id,
                                               .cropId = form.crop.id,
                                               .name = QStringLiteral("Unspecified"),
                                               .isDefault = true,
                                               .source = SourceKind::user,
                                               .createdAt = now,
                                               .updatedAt = now});
    return id;
}

AddPlantingResult AddPlantingService::save(const NewPlanting& form) {
    AddPlantingResult result;
    const auto count = wholeNumber(form.quantityText);
    // The three checks run before the transaction, so a refusal writes nothing, and their order
    // picks the answer. "-3" is negativeQuantity even for the nursery, "abc" is needsNurseryCount
    // for the nursery and notWholeQuantity otherwise, and a blank text outside the nursery passes
    // as no quantity.
    if (count && *count < 0) {
        result.outcome = AddPlantingResult::Outcome::negativeQuantity;
        return result;
    }
    if (form.addToNursery && (!count || *count < 1)) {
        result.outcome = AddPlantingResult::Outcome::needsNurseryCount;
        return result;
    }
    // Typed but unreadable is refused: stored as no quantity, it would be lost while Save said it worked.
    if (!count && !form.quantityText.trimmed().isEmpty()) {
        result.outcome = AddPlantingResult::Outcome::notWholeQuantity;
        return result;
    }
    const QDateTime now = Clock::now();
    const bool mushroom = form.isMushroom();
    const QDateTime date = form.plantingDate();
    const bool future = form.future;
    // A mushroom planting never takes the hydro branch, whatever growing medium the form still
    // carries.
    const bool hydro = !mushroom && (form.growingMedium == GrowingMedium::hydroponic ||
                                     form.growingMedium == GrowingMedium::aquaponic);

    m_db.transaction([&] {
        // Must come first: the planting row below refers to the variety by this id.
        result.varietyId = resolveVariety(form, now);
        // A nursery planting has nothing in the ground yet: "12" is stored as sownQuantity 12,
        // quantity 0 and needsPlacement true. Outside the nursery, "12" is the quantity and
        // sownQuantity stays empty. zoneId holds only the first plot; the complete list is handed
        // to setPlots further down.
        PlantingsCompanion row{.varietyId = result.varietyId,
                               .zoneId = form.plotIds.isEmpty()
                                             ? std::optional<QString>()
                                             : std::optional<QString>(form.plotIds.front()),
                               .rowLabel = form.rowLabel,
                               .latitude = form.latitude,
                               .longitude = form.longitude,
                               .locationText = trimmedOrNone(form.locationText),
                               .startedMethod = form.method,
                               .startedDate = date,
                               .startedDatePrecision = form.precision,
                               .transplantedDate = form.transplantedDate,
                               .quantity = form.addToNursery ? std::optional<std::int64_t>(0) : count,
                               .needsPlacement = form.addToNursery,
                               .sownQuantity = form.addToNursery ? count : std::nullopt,
                               .growEnvironment = form.growEnvironment,
                               .growingMedium = form.growingMedium,
                               .status = future ? PlantingStatus::planned : PlantingStatus::active,
                               .notes = trimmedOrNone(form.notes),
                               .updatedAt = now};
        // Without a plot the plant is not on irrigation until the user says so; with one it
        // follows the plot.
        row.irrigationType = form.plotIds.isEmpty() ? std::optional<IrrigationType>(IrrigationType::none)
                                                    : std::optional<IrrigationType>();
        if (form.fromNativeSuggestion) {
            row.isNative = true;
            row.nativeSource = NativeSource::inaturalist;
        }
        if (mushroom) {
            row.mushroomMethod = form.mushroomMethod;
            if (const auto substrate = trimmedOrNone(form.substrate))
                row.substrate = substrate;
            row.inoculatedDate = form.inoculatedDate;
            // A block or bucket starts ready to fruit; every other method starts with the spawn
            // run.
            row.mushroomStage = form.mushroomMethod == MushroomMethod::blockBucket
                                    ? MushroomStage::readyToFruit
                                    : MushroomStage::spawnRun;
        }
        if (hydro) {
            row.hydroSystem = form.hydroSystem;
            // Volume and unit are written as a pair, so a unit is not stored without a readable
            // number beside it.
            if (const auto volume = decimalNumber(form.reservoirVolumeText)) {
                row.reservoirVolume = volume;
                row.reservoirVolumeUnit = form.reservoirVolumeUnit;
            }
            row.systemStartedDate = date;
            // Targets are looked up by the crop's catalogue name, not its regional one; a crop
            // without an entry leaves all four limits unset.
            if (const auto targets = hydroTargetsForCrop(form.crop.name)) {
                row.targetEcMin = targets->ecMin;
                row.targetEcMax = targets->ecMax;
                row.targetPhMin = targets->phMin;
                row.targetPhMax = targets->phMax;
            }
        }

        std::optional<Planting> planned;
        // A plan is taken over only by a planting that starts now in exactly one plot. A future
        // planting is itself a plan, and with several plots it would be unclear which plot's plan
        // to replace; mushroom and nursery plantings always get a row of their own.
        if (!future && !mushroom && !form.addToNursery && form.plotIds.size() == 1)
            planned = findConvertiblePlannedPlanting(m_db, form.crop.id, form.plotIds.front());
        if (planned) {
            result.plantingId = planned->id;
            result.converted = true;
            // The plan's own property wins; only a plan without one takes the property of the
            // plot. front() is valid here because a plan is looked up only when there is exactly
            // one plot.
            row.propertyId = planned->propertyId
                                 ? planned->propertyId
                                 : PlantingRepository(m_db).owningPropertyId(form.plotIds.front());
            // The row carries neither id nor createdAt on this path, so the planting keeps the
            // identity it had as a plan.
            m_db.plantings().update(row, QStringLiteral("\"id\" = ?"), {planned->id});
        } else {
            result.plantingId = m_newId();
            row.id = result.plantingId;
            row.createdAt = now;
            PlantingRepository(m_db).insert(row);
        }
        if (!form.plotIds.isEmpty()) {
            // Runs for new and converted plantings alike, once the planting row exists under
            // result.plantingId.
            PlantingMutator(m_db).setPlots(result.plantingId, form.plotIds);
            // The label goes to the first plot only, the same one stored as zoneId.
            if (form.rowLabel)
                PlotRowService(m_db).addRowIfMissing(form.plotIds.front(), *form.rowLabel);
        }
    });
    return result;
}

} // namespace vd
