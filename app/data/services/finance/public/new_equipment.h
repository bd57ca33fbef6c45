#pragma once

#include "data/enums.h"

#include <QDateTime>
#include <QString>
#include <optional>

namespace vd {

struct NewEquipment {
    QString name{};
    EquipmentCategory category = EquipmentCategory::other;
    // Kept for category other only.
    std::optional<QString> customCategoryLabel{};
    std::optional<QString> manufacturer{};
    std::optional<QString> model{};
    std::optional<QString> serialNumber{};
    std::optional<QDateTime> purchaseDate{};
    std::optional<double> purchasePrice{};
    std::optional<QDateTime> warrantyExpiresAt{};
    std::optional<QString> propertyId{};
    std::optional<QString> notes{};
    // Also book the purchase price (above 0) as an equipment expense.
    bool logAsExpense = false;
};

// Each present field is written (a present none clears the column).
struct EquipmentUpdate {
    std::optional<QString> name{};
    std::optional<EquipmentCategory> category{};
    std::optional<std::optional<QString>> customCategoryLabel{};
    std::optional<std::optional<QString>> manufacturer{};
    std::optional<std::optional<QString>> model{};
    std::optional<std::optional<QString>> serialNumber{};
    std::optional<std::optional<QDateTime>> purchaseDate{};
    std::optional<std::optional<double>> purchasePrice{};
    std::optional<std::optional<QDateTime>> warrantyExpiresAt{};
    std::optional<std::optional<QString>> propertyId{};
    std::optional<std::optional<QString>> notes{};
    std::optional<EquipmentStatus> status{};
};

struct NewServiceLog {
    QString equipmentId{};
    QString description{};
    std::optional<double> cost{};
    QDateTime occurredAt{};
    std::optional<QString> notes{};
    std::optional<QString> propertyId{};
    // Also book the cost (above 0) as an equipment expense.
    bool logAsExpense = false;
};

} // namespace vd
