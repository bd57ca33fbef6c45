#include "data/services/plants/public/planting_edit.h"
#include "data/services/plants/planting_edit_save.h"

#include "data/db/garden_database.h"
#include "data/tables/crops_table.h"
#include "data/tables/plantings_table.h"
#include "platform/clock.h"

namespace vd {

namespace {
QString digits(const std::optional<std::int64_t>& n) {
    return n ? QString::number(*n) : QString();
}
std::optional<QString> nonEmpty(const QString& text) {
    return text.isEmpty() ? std::nullopt : std::optional<QString>(text);
}
} // namespace

std::optional<std::int64_t> wholeNumber(const QString& text) {
    bool ok = false;
    const qlonglong n = text.trimmed().toLongLong(&ok);
    return ok ? std::optional<std::int64_t>(n) : std::nullopt;
}

QString stripImporterMarker(const std::optional<QString>& notes) {
    if (!notes)
        return {};
    QString text = *notes;
    text.remove(QStringLiteral("[imported:perennials]"));
    return text.trimmed();
}

IrrigationChoice IrrigationChoice::fromPlanting(const Planting& p) {
    IrrigationChoice c;
    if (p.irrigationType == IrrigationType::none)
        c.mode = IrrigationMode::off;
    else if (p.irrigationType)
        c.mode = IrrigationMode::custom;
    else
        c.mode = p.irrigationZoneId ? IrrigationMode::attachZone : IrrigationMode::inherit;
    c.zoneId = p.irrigationZoneId;
    c.type = p.irrigationType && *p.irrigationType != IrrigationType::none ? *p.irrigationType
                                                                           : IrrigationType::drip;
    c.minutesText = digits(p.irrigationMinutesPerRun);
    c.frequencyMode = p.irrigationIntervalDays ? FrequencyMode::everyNDays : FrequencyMode::daysPerWeek;
    c.frequencyText = digits(p.irrigationIntervalDays ? p.irrigationIntervalDays : p.irrigationRunsPerWeek);
    c.runsPerDayText =
        p.irrigationRunsPerDay ? QString::number(*p.irrigationRunsPerDay) : QStringLiteral("1");
    c.soil = p.soilType;
    c.mulch = p.mulchType;
    return c;
}

void IrrigationChoice::applyTo(PlantingsCompanion& changes) const {
    const std::optional<std::int64_t> none;
    changes.irrigationType = std::optional<IrrigationType>();
    changes.irrigationMinutesPerRun = none;
    changes.irrigationRunsPerWeek = none;
    changes.irrigationIntervalDays = none;
    changes.irrigationRunsPerDay = none;
    changes.irrigationZoneId = std::optional<QString>();
    changes.soilType = std::optional<SoilType>();
    changes.mulchType = std::optional<MulchType>();
    switch (mode) {
    case IrrigationMode::off:
        changes.irrigationType = IrrigationType::none;
        break;
    case IrrigationMode::inherit:
        break;
    case IrrigationMode::attachZone:
        changes.irrigationZoneId = zoneId;
        break;
    case IrrigationMode::custom: {
        changes.irrigationType = type;
        changes.irrigationMinutesPerRun = wholeNumber(minutesText);
        const auto frequency = wholeNumber(frequencyText);
        if (frequencyMode == FrequencyMode::daysPerWeek)
            changes.irrigationRunsPerWeek = frequency;
        else
            changes.irrigationIntervalDays = frequency;
        changes.irrigationRunsPerDay = wholeNumber(runsPerDayText).value_or(1);
        changes.soilType = soil;
        changes.mulchType = mulch;
        break;
    }
    }
}

PlantingEdit PlantingEdit::fromItem(const PlantingListItem& item) {
    const Planting& p = item.planting;
    PlantingEdit e;
    e.cropName = item.crop->name;
    e.cropLatin = item.crop->latinName.value_or(QString());
    e.isPerennial = item.crop->isPerennial;
    e.category = item.crop->plantUse;
    e.varietyName = item.variety->name;
    e.varietyLatin = item.variety->latinName.value_or(QString());
    e.method = p.startedMethod;
    e.startedDate = p.startedDate;
    e.precision = p.startedDatePrecision;
    e.transplantedDate = p.transplantedDate;
    e.quantityText = digits(p.quantity);
    e.locationText = p.locationText.value_or(QString());
    e.latitude = p.latitude;
    e.longitude = p.longitude;
    e.isNative = p.isNative;
    e.irrigation = IrrigationChoice::fromPlanting(p);
    e.mushroomMethod = p.mushroomMethod.value_or(MushroomMethod::log);
    e.substrate = p.substrate.value_or(QString());
    e.inoculatedDate = p.inoculatedDate.value_or(p.startedDate);
    e.mushroomStage = p.mushroomStage;
    e.notes = stripImporterMarker(p.notes);
    return e;
}

EditOutcome savePlantingEdit(GardenDatabase& db, const PlantingListItem& original, const PlantingEdit& edit) {
    const QString cropName = edit.cropName.trimmed();
    const QString cropLatin = edit.cropLatin.trimmed();
    const QString varietyName = edit.varietyName.trimmed();
    const QString varietyLatin = edit.varietyLatin.trimmed();
    if (cropName.isEmpty())
        return EditOutcome::emptyCropName;
    if (varietyName.isEmpty())
        return EditOutcome::emptyVarietyName;
    if (const auto count = wholeNumber(edit.quantityText); count && *count < 0)
        return EditOutcome::negativeQuantity;
    else if (!count && !edit.quantityText.trimmed().isEmpty())
        return EditOutcome::notWholeQuantity;
    const bool mushroom = edit.category == PlantUse::mushroom;
    const QDateTime now = Clock::now();
    db.transaction([&] {
        const Crop& c = *original.crop;
        if (cropName != c.name || cropLatin != c.latinName.value_or(QString()) ||
            edit.isPerennial != c.isPerennial || edit.category != c.plantUse)
            db.crops().update(CropsCompanion{.name = cropName,
                                             .latinName = nonEmpty(cropLatin),
                                             .plantUse = edit.category,
                                             .isPerennial = edit.isPerennial,
                                             .updatedAt = now},
                              QStringLiteral("\"id\" = ?"), {c.id});
        const Variety& v = *original.variety;
        if (varietyName != v.name || varietyLatin != v.latinName.value_or(QString()))
            db.varieties().update(VarietiesCompanion{.name = varietyName,
                                                     .latinName = nonEmpty(varietyLatin),
                                                     .updatedAt = now},
                                  QStringLiteral("\"id\" = ?"), {v.id});
        PlantingsCompanion changes{.latitude = edit.latitude,
                                   .longitude = edit.longitude,
                                   .locationText = nonEmpty(edit.locationText.trimmed()),
                                   .startedMethod = edit.method,
                                   .startedDate = mushroom ? edit.inoculatedDate : edit.startedDate,
                                   .startedDatePrecision = edit.precision,
                                   .transplantedDate = edit.transplantedDate,
                                   .isNative = edit.isNative,
                                   .nativeSource = edit.isNative ? NativeSource::user : NativeSource::unknown,
                                   .notes = nonEmpty(edit.notes.trimmed()),
                                   .updatedAt = now};
        // A planting split over rows keeps its total: the rows' editor owns it.
        if (original.rowBreakdown.size() < 2)
            changes.quantity = wholeNumber(edit.quantityText);
        // The mushroom form hides the irrigation section: write back what was loaded.
        if (mushroom)
            IrrigationChoice::fromPlanting(original.planting).applyTo(changes);
        else
            edit.irrigation.applyTo(changes);
        if (mushroom) {
            changes.mushroomMethod = edit.mushroomMethod;
            changes.substrate = nonEmpty(edit.substrate.trimmed());
            changes.inoculatedDate = edit.inoculatedDate;
            changes.mushroomStage = edit.mushroomStage;
        }
        db.plantings().update(changes, QStringLiteral("\"id\" = ?"), {original.planting.id});
    });
    return EditOutcome::saved;
}

} // namespace vd
