#pragma once

#include "data/enums.h"
#include "data/services/plants/public/planting_list_item.h"

#include <QDateTime>
#include <QString>
#include <optional>

namespace vd {

// How the edit form says a plant is watered.
enum class IrrigationMode { off, inherit, attachZone, custom };
enum class FrequencyMode { daysPerWeek, everyNDays };

// The irrigation values of the edit form, and the planting columns they stand for.
struct IrrigationChoice {
    IrrigationMode mode = IrrigationMode::off;
    std::optional<QString> zoneId;
    IrrigationType type = IrrigationType::drip;
    QString minutesText;
    FrequencyMode frequencyMode = FrequencyMode::daysPerWeek;
    QString frequencyText;
    QString runsPerDayText = QStringLiteral("1");
    std::optional<SoilType> soil;
    std::optional<MulchType> mulch;

    // The form's values as loaded from a planting.
    static IrrigationChoice fromPlanting(const Planting& planting);
    // The planting columns: type, minutes, runs per week, interval, runs per day, zone, soil, mulch.
    void applyTo(PlantingsCompanion& changes) const;
};

// A whole number from trimmed text; none when it is not one.
std::optional<std::int64_t> wholeNumber(const QString& text);
// The notes without the importer's marker, trimmed.
QString stripImporterMarker(const std::optional<QString>& notes);

// Everything the edit-plant form can change.
struct PlantingEdit {
    QString cropName;
    QString cropLatin;
    bool isPerennial = false;
    PlantUse category = PlantUse::vegetable;
    QString varietyName;
    QString varietyLatin;
    StartedMethod method = StartedMethod::directSow;
    QDateTime startedDate;
    DatePrecision precision = DatePrecision::day;
    std::optional<QDateTime> transplantedDate;
    QString quantityText;
    QString locationText;
    std::optional<double> latitude;
    std::optional<double> longitude;
    std::optional<bool> isNative;
    IrrigationChoice irrigation;
    MushroomMethod mushroomMethod = MushroomMethod::log;
    QString substrate;
    QDateTime inoculatedDate;
    std::optional<MushroomStage> mushroomStage;
    QString notes;

    // The form as it opens for an item.
    static PlantingEdit fromItem(const PlantingListItem& item);
};

enum class EditOutcome { saved, emptyCropName, emptyVarietyName, negativeQuantity, notWholeQuantity };

} // namespace vd
