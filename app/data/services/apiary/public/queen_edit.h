#pragma once

#include "data/services/apiary/public/queens_row.h"

#include <QDateTime>
#include <QString>
#include <optional>

namespace vd {

// The queen that follows, as the replace screen describes her.
struct SuccessorQueen {
    std::optional<QString> name{};
    QDateTime introductionDate{};
    QueenOrigin origin = QueenOrigin::purchased;
    // For a split: the hive whose current queen is the mother.
    std::optional<QString> donorHiveId{};
    std::optional<QString> purchasedFrom{};
    std::optional<BeeBreed> breed{};
    std::optional<QString> breedOther{};
    std::optional<QueenMarkColor> markedColor{};
};

struct QueenReplacement {
    QString hiveId{};
    // The queen the screen was opened with; none when the hive had none.
    std::optional<QString> currentQueenId{};
    QueenEndReason endReason = QueenEndReason::replacedByKeeper;
    QDateTime endDate{};
    std::optional<SuccessorQueen> successor{};
};

struct QueenEdit {
    QString queenId{};
    std::optional<QString> name{};
    QDateTime introductionDate{};
    QueenOrigin origin = QueenOrigin::unknown;
    std::optional<QString> motherId{};
    std::optional<QString> fatherId{};
    std::optional<QString> purchasedFrom{};
    std::optional<BeeBreed> breed{};
    std::optional<QString> breedOther{};
    std::optional<QueenMarkColor> markedColor{};
    std::optional<QDateTime> endDate{};
    std::optional<QueenEndReason> endReason{};
    std::optional<QString> notes{};
};

// The queen the generate-queen sheet records after a swarm.
struct QueenAfterSwarm {
    QString hiveId{};
    QDateTime inspectedAt{};
    std::optional<QString> priorQueenId{};
    std::optional<QString> name{};
    std::optional<QueenMarkColor> markedColor{};
};

// A queen that may be named as another's mother or father.
struct QueenParentOption {
    Queen queen{};
    // None when her hive is not on record.
    std::optional<QString> hiveName{};
    friend bool operator==(const QueenParentOption&, const QueenParentOption&) = default;
};

// What a queen's origin brings with it on the queen forms.
struct QueenOrigins {
    static bool hasMother(QueenOrigin origin);
    static bool hasSupplier(QueenOrigin origin);
};

} // namespace vd
