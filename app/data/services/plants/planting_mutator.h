#pragma once

#include "data/enums.h"

#include <QString>
#include <QStringList>
#include <functional>
#include <optional>

namespace vd {

class GardenDatabase;

// The writes the plant screens share: plot links, archive, deletions and the single-field
// changes of the detail screen and the feeding timeline. An id that matches no row changes
// nothing. Database errors reach the caller; a transaction that fails is rolled back whole.
class PlantingMutator {
public:
    using UuidSource = std::function<QString()>;
    // Removes the photos of one record (files and rows, each row with its tombstone).
    using PhotoRemover = std::function<void(const QString& targetId, EntityType type)>;

    explicit PlantingMutator(GardenDatabase& db, PhotoRemover removePhotos = {}, UuidSource newId = {});

    // Replaces the planting's plot links; the first id becomes its plot (none clears it).
    void setPlots(const QString& plantingId, const QStringList& plotIds);
    // Archived as harvested out; its row shares go, its plot links stay.
    void archive(const QString& plantingId);
    // Deletes the planting only while it is planned. Its photos go after the delete committed.
    // True when a row was deleted.
    bool deletePlanned(const QString& plantingId);
    // Deletes the planting with a tombstone holding the row; its child rows go with it and its
    // photos after the delete committed. True when a row was deleted.
    bool deletePlantingPermanent(const QString& plantingId);
    // Crop-wide: every planting of the crop follows.
    void setSuccessionEnabled(const QString& cropId, bool enabled);
    // A medium other than hydroponic or aquaponic (or none) clears the hydroponic system.
    void setGrowingMedium(const QString& plantingId, std::optional<GrowingMedium> medium);
    void setGrowEnvironment(const QString& plantingId, std::optional<GrowEnvironment> environment);
    // Records the user as the source in every case.
    void setNative(const QString& plantingId, std::optional<bool> isNative);
    void setPerformance(const QString& plantingId, std::optional<PerformanceRating> rating);
    // The rating of the planting's year (its archive year, else this year) and its current
    // rating, in one transaction. A planned planting is not rated; clearing still works.
    void setYearRating(const QString& plantingId, std::optional<PerformanceRating> rating);
    void setFeedingStageOverride(const QString& plantingId, std::optional<int> stage);
    // A planned planting sown now: active, started today to the day.
    void markSown(const QString& plantingId);
    void setArchivedReason(const QString& plantingId, ArchivedReason reason);
    // Back to active, with no archive date or reason.
    void restore(const QString& plantingId);

private:
    GardenDatabase& m_db;
    PhotoRemover m_removePhotos;
    UuidSource m_newId;
};

} // namespace vd
