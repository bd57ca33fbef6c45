#pragma once

#include "data/enums.h"

#include <QDateTime>
#include <QString>
#include <map>
#include <optional>
#include <vector>

namespace vd {

// A variety chosen for a crop in next season's plan: an existing one (with its id) or a name still
// to become a variety of the crop.
struct VarietySelection {
    std::optional<QString> varietyId{};
    QString name{};
    bool operator==(const VarietySelection&) const = default;
};

// One ticked crop of the plan and its chosen varieties; none chosen means one planting of the
// crop's default variety.
struct CropSelection {
    QString cropId{};
    std::vector<VarietySelection> selections{};
    bool operator==(const CropSelection&) const = default;
};

// The ticked crops in the order they were ticked.
using PlanSelections = std::vector<CropSelection>;

// The crop's entry, or nullptr when the crop is not ticked.
const CropSelection* findSelection(const PlanSelections& plan, const QString& cropId);
CropSelection* findSelection(PlanSelections& plan, const QString& cropId);
// Ticks the crop with the given varieties (replacing any earlier choice, keeping its place).
void setSelection(PlanSelections& plan, const QString& cropId, std::vector<VarietySelection> selections);
void removeSelection(PlanSelections& plan, const QString& cropId);
// The plantings a save would make: a crop without named varieties counts once.
int plannedRowCount(const PlanSelections& plan);

// A planned planting whose crop is now perennial, so the plan's list no longer shows it.
struct OrphanedPlan {
    QString plantingId{};
    QString cropName{};
    bool operator==(const OrphanedPlan&) const = default;
};

// Crop id to (variety id to planting id) of the planned plantings found at load.
using ExistingPlan = std::map<QString, std::map<QString, QString>>;

// Next season's plan of the active place as stored.
struct SeasonPlan {
    ExistingPlan existing{};
    PlanSelections selected{};
    std::vector<OrphanedPlan> orphans{};
    // Crop id to its garden-staples row.
    std::map<QString, QString> staples{};
};

// The date a crop's sowing falls on and whether it is sown indoors or out.
struct SowChoice {
    QDateTime date{};
    LifecycleAction action = LifecycleAction::sowOutdoor;
    bool operator==(const SowChoice&) const = default;
};

// When a planned crop starts and how.
struct PlannedStart {
    QDateTime date{};
    StartedMethod method = StartedMethod::directSow;
    bool operator==(const PlannedStart&) const = default;
};

// One rule of the sowing calendar of a crop the user adds.
struct NewCropRule {
    LifecycleAction action = LifecycleAction::sowOutdoor;
    LifecycleReference reference = LifecycleReference::lastFrost;
    int offsetMinDays = 0;
    int offsetMaxDays = 0;
    QString label{};
    QString notes{};
    bool operator==(const NewCropRule&) const = default;
};

// A crop missing from the catalogue, as the user described it.
struct NewCrop {
    QString name{};
    PlantUse plantUse = PlantUse::vegetable;
    std::vector<NewCropRule> rules{}; // sow, then transplant, then harvest
};

// What a write of the plan did; `error` says why nothing was written.
struct SeasonPlanWrite {
    QString id{};     // the row a pin or a new crop made
    int inserted = 0; // planned plantings a save made
    int deleted = 0;  // planned plantings a save dropped
    QString error{};
    bool ok() const { return error.isEmpty(); }
};

} // namespace vd
