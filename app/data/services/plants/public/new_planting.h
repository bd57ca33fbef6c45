#pragma once

#include "data/enums.h"
#include "data/rows/crops_row.h"

#include <QDateTime>
#include <QStringList>
#include <optional>

namespace vd {

// The grow details of a variety the user names while adding a plant.
struct NewVarietyDetails {
    QString name{};
    QString daysToMaturity{};
    QString daysToMaturityMax{};
    QString plantSpacing{};
    QString seedDepth{};
    QString idealTemp{};
    QString sunExposure{};
    QString sproutDays{};
    QString note{};
    std::optional<bool> frostHardy{};
};

// Everything the add-plant form holds when the user saves.
struct NewPlanting {
    Crop crop{};
    // An existing variety (chosen, or a near-duplicate the user chose to reuse) …
    std::optional<QString> varietyId{};
    // … else a variety to create; with neither the crop's default variety is used (and made).
    std::optional<NewVarietyDetails> newVariety{};
    StartedMethod method = StartedMethod::directSow;
    bool addToNursery = false;
    QDateTime startedDate{};
    DatePrecision precision = DatePrecision::day;
    std::optional<QDateTime> transplantedDate{};
    std::optional<double> latitude{};
    std::optional<double> longitude{};
    QString locationText{};
    QString notes{};
    QString quantityText{};
    QStringList plotIds{};
    std::optional<QString> rowLabel{};
    MushroomMethod mushroomMethod = MushroomMethod::log;
    QString substrate{};
    QDateTime inoculatedDate{};
    std::optional<GrowEnvironment> growEnvironment{};
    std::optional<GrowingMedium> growingMedium{};
    HydroSystem hydroSystem = HydroSystem::deepWaterCulture;
    QString reservoirVolumeText{};
    HydroVolumeUnit reservoirVolumeUnit = HydroVolumeUnit::liters;
    bool fromNativeSuggestion = false;
    // The planting date lies after today (the form decides with the property's calendar): the
    // planting is stored as planned.
    bool future = false;

    bool isMushroom() const { return crop.plantUse == PlantUse::mushroom; }
    // The date the planting is stored with: the inoculation date for mushrooms.
    QDateTime plantingDate() const { return isMushroom() ? inoculatedDate : startedDate; }
};

struct AddPlantingResult {
    // notWholeQuantity: a quantity typed that is no whole number ("2.5", or past the largest count).
    enum class Outcome {
        saved,
        needsNurseryCount,
        negativeQuantity,
        notWholeQuantity
    } outcome = Outcome::saved;
    QString plantingId{};
    QString varietyId{};
    // True when a planned planting of the crop in the chosen plot became this one.
    bool converted = false;
};

} // namespace vd
