#pragma once

#include "data/enums.h"
#include "data/services/apiary/public/hive_equipment.h"
#include "data/services/properties/public/property_move_outcome.h"

#include <QDateTime>
#include <QString>
#include <functional>
#include <optional>

namespace vd {

class GardenDatabase;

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

// Every write of the hive screens. Each is one transaction: a failure leaves nothing of it and
// reaches the caller (InvalidDataException for a refused input, SqliteError from the database).
class HiveMutator {
public:
    using UuidSource = std::function<QString()>;
    // Removes the photos of one record (files and rows, each row with its tombstone).
    using PhotoRemover = std::function<void(const QString& targetId, EntityType type)>;

    explicit HiveMutator(GardenDatabase& db, PhotoRemover removePhotos = {}, UuidSource newId = {});

    // The new hive's id. Its yard, the hive and its first queen are written together.
    QString addHive(const NewHive& hive);
    // Writes every field of the form.
    void editHive(const QString& hiveId, const HiveEdit& edit);
    void archiveHive(const QString& hiveId, ArchivedReason reason);
    // Back in service: active, no archive reason.
    void restoreHive(const QString& hiveId);

    // A new home yard: an open stay away ends now and the destination becomes home.
    void moveToNewHome(const QString& hiveId, const HiveMoveDestination& destination);
    // A stay away from `movedOn`, labelled with the yard's name.
    void moveAway(const QString& hiveId, const HiveMoveDestination& destination,
                  std::optional<HiveMovePurpose> purpose, const QDateTime& movedOn);
    // Ends the open stay away now.
    void returnHome(const QString& hiveId);
    // For good, to another of the user's places.
    PropertyMoveOutcome moveToProperty(const QString& hiveId, const QString& propertyId);

    // Each with a tombstone; the record's photos go once the delete is committed. True when a
    // row was deleted.
    bool deleteInspection(const QString& inspectionId);
    bool deleteHarvest(const QString& harvestId);
    bool deleteEvent(const QString& eventId);

    static constexpr const char* kQueenNeedsDate =
        "Give the queen's introduction date, or clear her details.";
    static constexpr const char* kBreedNameMissing = "Enter the breed name, or pick a listed breed instead.";
    static constexpr const char* kPlaceNameMissing = "Give this place a name first";

private:
    std::optional<QString> settleYard(const HiveYardChoice& choice, const std::optional<QString>& propertyId);
    // The destination yard's id and name.
    std::pair<QString, QString> settleDestination(const HiveMoveDestination& destination);
    bool deleteWithPhotos(const QString& table, const QString& id, std::optional<EntityType> photoType);

    GardenDatabase& m_db;
    PhotoRemover m_removePhotos;
    UuidSource m_newId;
};

} // namespace vd
