#pragma once

#include "data/services/animals/public/livestock_records.h"

#include <QDateTime>
#include <QString>
#include <functional>
#include <optional>

namespace vd {

class GardenDatabase;

// The livestock writes. Each is one transaction: a failure leaves nothing behind and reaches the
// caller as the error (a refused value as std::invalid_argument, a row gone as StateError).
class LivestockMutator {
public:
    using UuidSource = std::function<QString()>;

    explicit LivestockMutator(GardenDatabase& db, UuidSource newId = {});

    // One row, kept at its place. Returns its id.
    QString add(const NewLivestock& animal);
    void edit(const LivestockEdit& edit);
    LivestockEventOutcome saveEvent(const LivestockEventInput& input);
    // One event per active row of the place (and of none), all or none written. Returns
    // how many rows were logged; 0 when there was no animal.
    int topUpHerd(const HerdTopUp& topUp);
    // A quick feed or water entry of one animal, now. Returns the event's id.
    QString quickEvent(const QString& animalId, LivestockEventType type);
    // Undoes a quick entry: deletes the event and records its tombstone without the row; false when
    // it was already gone.
    bool deleteEvent(const QString& eventId);
    // Deletes a listed event with the row kept in its tombstone (the recently-deleted page offers it).
    bool removeEvent(const QString& eventId);
    // Archived on `day` (noon of that date of the property's calendar).
    void archive(const QString& animalId, ArchivedReason reason, const QDateTime& day);
    void restore(const QString& animalId);
    // The animal's feeding plan in its traits; none removes it.
    void setFeedingPlan(const QString& animalId, const std::optional<QString>& plan);
    // Deletes the animal with its events and records its tombstone.
    bool deleteAnimal(const QString& animalId);

private:
    GardenDatabase& m_db;
    UuidSource m_newId;
};

} // namespace vd
