#pragma once

#include "data/enums.h"
#include "data/services/apiary/public/hive_equipment.h"

#include <QDateTime>
#include <QString>
#include <optional>

namespace vd {

// A hive's yard as a form gives it: a typed name (found without regard to case, or made) wins
// over a picked yard id; neither means no yard.
struct HiveYardChoice {
    std::optional<QString> apiaryId{};
    std::optional<QString> newYardName{};
};

struct NewQueenDetails {
    std::optional<QString> name{};
    QueenOrigin origin = QueenOrigin::unknown;
    std::optional<BeeBreed> breed{};
    std::optional<QString> breedOther{};
    std::optional<QueenMarkColor> markedColor{};
    std::optional<QString> purchasedFrom{};
    // Required: a queen is dated from her introduction.
    std::optional<QDateTime> introductionDate{};
};

struct NewHive {
    QString name{};
    HiveType hiveType = HiveType::langstroth;
    QDateTime establishedDate{};
    HiveYardChoice yard{};
    std::optional<HiveEquipment> equipment{};
    std::optional<NewQueenDetails> queen{};
    // The active place: the hive and a yard made for it belong to it.
    std::optional<QString> propertyId{};
};

struct HiveEdit {
    QString name{};
    HiveType hiveType = HiveType::langstroth;
    QDateTime establishedDate{};
    HiveYardChoice yard{};
    std::optional<double> latitude{};
    std::optional<double> longitude{};
    std::optional<QString> notes{};
    std::optional<SunExposure> sunExposure{};
    std::optional<WindExposure> windExposure{};
    std::optional<QString> environmentalNotes{};
    // A yard made for the hive belongs to it.
    std::optional<QString> propertyId{};
};

// Where a move takes a hive: a yard from the list, or a new place by name (an existing yard of that
// name, whatever its case, is used), which gets the position when it has none.
struct HiveMoveDestination {
    std::optional<QString> apiaryId{};
    std::optional<QString> newPlaceName{};
    std::optional<double> latitude{};
    std::optional<double> longitude{};
    std::optional<QString> propertyId{};
};

} // namespace vd
