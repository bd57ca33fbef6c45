/*
 * Turns equipment enum values into localized text and icon names for display. The label functions
 * look up the current translations on each call, so they keep no state.
 * equipmentDisplayCategoryLabel builds on equipmentCategoryLabel and lets a record's own label
 * replace the general one for category other.
 */
#include "features/finance/equipment/equipment_labels.h"

#include "l10n/app_localizations.h"

namespace vd {

QString equipmentCategoryLabel(EquipmentCategory category) {
    const auto& t = AppLocalizations::ofOrTemplate();
    switch (category) {
    case EquipmentCategory::tractor:
        return t.equipmentCategoryTractor();
    case EquipmentCategory::extractor:
        return t.equipmentCategoryExtractor();
    case EquipmentCategory::milker:
        return t.equipmentCategoryMilker();
    case EquipmentCategory::generator:
        return t.equipmentCategoryGenerator();
    case EquipmentCategory::incubator:
        return t.equipmentCategoryIncubator();
    case EquipmentCategory::irrigationPump:
        return t.equipmentCategoryIrrigationPump();
    case EquipmentCategory::tiller:
        return t.equipmentCategoryTiller();
    // Shares the return below the switch, which also answers for a value outside the enum. With no
    // default case, a compiler that checks enum switches can report a newly added category.
    case EquipmentCategory::other:
        break;
    }
    return t.equipmentCategoryOther();
}

QString equipmentCategoryIcon(EquipmentCategory category) {
    switch (category) {
    case EquipmentCategory::tractor:
        return QStringLiteral("agriculture");
    case EquipmentCategory::extractor:
        return QStringLiteral("blender");
    case EquipmentCategory::milker:
        return QStringLiteral("water_drop");
    case EquipmentCategory::generator:
        return QStringLiteral("bolt");
    case EquipmentCategory::incubator:
        return QStringLiteral("egg");
    case EquipmentCategory::irrigationPump:
        return QStringLiteral("waves");
    case EquipmentCategory::tiller:
        return QStringLiteral("grass");
    case EquipmentCategory::other:
        // The generic tool icon below serves other and anything unlisted.
        break;
    }
    return QStringLiteral("build");
}

QString equipmentStatusLabel(EquipmentStatus status) {
    const auto& t = AppLocalizations::ofOrTemplate();
    switch (status) {
    case EquipmentStatus::active:
        return t.equipmentStatusActive();
    case EquipmentStatus::retired:
        return t.equipmentStatusRetired();
    // Reaches the final return, so every path yields a label.
    case EquipmentStatus::sold:
        break;
    }
    return t.equipmentStatusSold();
}

QString equipmentDisplayCategoryLabel(const EquipmentData& equipment) {
    // Trimming only tests for blankness: "  " falls through to the general label, while " Crane "
    // is returned as stored, spaces included. A custom label on any other category is ignored.
    if (equipment.category == EquipmentCategory::other && equipment.customCategoryLabel &&
        !equipment.customCategoryLabel->trimmed().isEmpty())
        return *equipment.customCategoryLabel;
    return equipmentCategoryLabel(equipment.category);
}

} // namespace vd
