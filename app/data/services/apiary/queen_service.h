#pragma once

#include "data/tables/hives_table.h"
#include "data/tables/queens_table.h"

#include <QDateTime>
#include <QString>
#include <functional>
#include <optional>
#include <vector>

namespace vd {

class GardenDatabase;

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

// Writes of the queen screens; every one is one transaction.
class QueenService {
public:
    using UuidSource = std::function<QString()>;
    explicit QueenService(GardenDatabase& db, UuidSource newId = {});

    // Ends the current queen and inserts the successor; the new queen's id (none without one).
    std::optional<QString> replace(const QueenReplacement& replacement);
    void edit(const QueenEdit& edit);
    // Refused once the hive has a current queen again; the new queen's id.
    QString addAfterSwarm(const QueenAfterSwarm& queen);
    // Every queen that is not this one, not one of her descendants and not introduced after her,
    // newest introduction first.
    std::vector<QueenParentOption> parentOptions(const QString& queenId);
    // The active hives other than this one (of every place), for a donor.
    std::vector<Hive> otherActiveHives(const QString& hiveId);

    static bool hasMother(QueenOrigin origin);
    static bool hasSupplier(QueenOrigin origin);

private:
    GardenDatabase& m_db;
    UuidSource m_newId;
};

} // namespace vd
