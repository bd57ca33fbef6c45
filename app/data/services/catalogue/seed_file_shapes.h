#pragma once

#include "data/reference/seed_file.h"

#include <vector>

namespace vd {

// The shapes of the shipped data files, checked whole before anything is written. Each check
// throws SeedFileError naming the file, entry and key of the first fault.
namespace seed_shapes {

inline constexpr const char* kCropsFile = "assets/seed/crops.json";
inline constexpr const char* kTreatmentTypesFile = "assets/seed/treatment_types.json";
inline constexpr const char* kRuleTemplatesFile = "assets/seed/rule_templates.json";
inline constexpr const char* kBreedsFile = "assets/seed/breeds.json";
inline constexpr const char* kLivestockBreedsFile = "assets/seed/livestock_breeds.json";
inline constexpr const char* kCropNameRepairFile = "assets/seed/crop_name_repair.json";
inline constexpr const char* kPepperConsolidationFile = "assets/seed/pepper_consolidation.json";
inline constexpr const char* kLegacyCatalogIdsFile = "assets/seed/legacy_catalog_ids.json";
inline constexpr const char* kVarietyReparentsFile = "assets/seed/variety_reparents.json";

// The ids of one crop entry and its rows, as the import writes them.
struct CropIds {
    QString slug;
    QString cropId;
    QString templateId;
    QString defaultVarietyId;
    std::vector<QString> varietyIds; // one per entry of "varieties", in order
};
// Ids of every entry of a shape-checked crops file, given out in file order.
std::vector<CropIds> allocateCropIds(const OrderedJson& top);
// Ids of the livestock breeds of a shape-checked file, in file order.
std::vector<QString> allocateLivestockBreedIds(const OrderedJson& top);
QString ruleTemplateId(const QString& templateName);

// Types of every entry; then that no two entries give one id (both names are reported).
void checkCrops(const OrderedJson& top, const QString& file = QString::fromLatin1(kCropsFile));
void checkCropIds(const OrderedJson& top, const QString& file = QString::fromLatin1(kCropsFile));
void checkTreatmentTypes(const OrderedJson& top,
                         const QString& file = QString::fromLatin1(kTreatmentTypesFile));
void checkRuleTemplates(const OrderedJson& top,
                        const QString& file = QString::fromLatin1(kRuleTemplatesFile));
void checkBreeds(const OrderedJson& top, const QString& file = QString::fromLatin1(kBreedsFile));
void checkLivestockBreeds(const OrderedJson& top,
                          const QString& file = QString::fromLatin1(kLivestockBreedsFile));

void checkCropNameRepair(const OrderedJson& top,
                         const QString& file = QString::fromLatin1(kCropNameRepairFile));
void checkPepperConsolidation(const OrderedJson& top,
                              const QString& file = QString::fromLatin1(kPepperConsolidationFile));
void checkLegacyCatalogIds(const OrderedJson& top,
                           const QString& file = QString::fromLatin1(kLegacyCatalogIdsFile));
void checkVarietyReparents(const OrderedJson& top,
                           const QString& file = QString::fromLatin1(kVarietyReparentsFile));

} // namespace seed_shapes
} // namespace vd
