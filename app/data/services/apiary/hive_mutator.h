#pragma once

#include "data/enums.h"
#include "data/services/apiary/public/hive_edit.h"
#include "data/services/properties/public/property_move_outcome.h"

#include <QDateTime>
#include <QString>
#include <functional>
#include <optional>

namespace vd {

class GardenDatabase;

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
