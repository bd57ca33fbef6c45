#pragma once

#include "data/enums.h"
#include "data/services/animals/livestock_breeding_traits.h"
#include "data/services/animals/poultry_mutator.h"

#include <QDateTime>
#include <QString>
#include <cstdint>
#include <functional>
#include <optional>

namespace vd {

class GardenDatabase;

// A livestock row stands for this many animals at most.
inline constexpr std::int64_t kMaxLivestockGroupSize = 100'000;

// One animal, or a batch of several of one kind kept as one row (`groupSize` above 1: no name,
// no tags).
struct NewLivestock {
    // The place it is added at (the active one); with `placeUnknown` the mutator reads the active
    // place itself.
    std::optional<QString> propertyId{};
    bool placeUnknown = false;
    LivestockKind kind = LivestockKind::goat;
    std::int64_t groupSize = 1;
    std::optional<QString> groupLabel{};
    std::optional<QString> name{};
    std::optional<QString> breed{};
    LivestockSex sex = LivestockSex::female;
    std::optional<LivestockPurpose> purpose{};
    std::optional<QDateTime> birthDate{};
    QDateTime acquiredDate{};
    LivestockAcquiredMethod acquiredMethod = LivestockAcquiredMethod::purchased;
    std::optional<QString> earTag{};
    // Kept for rabbits only.
    std::optional<QString> tattoo{};
    std::optional<QString> notes{};
};

// The fields the edit form corrects. `traits` holds the form's trait values; the stored feeding
// plan and the keys the form does not know are kept from the row.
struct LivestockEdit {
    QString id{};
    std::optional<QString> name{};
    std::optional<QString> breed{};
    LivestockSex sex = LivestockSex::unknown;
    std::optional<LivestockPurpose> purpose{};
    std::optional<QString> notes{};
    std::optional<QString> motherId{};
    std::optional<QString> fatherId{};
    std::optional<ParentUnknownReason> motherUnknownReason{};
    std::optional<ParentUnknownReason> fatherUnknownReason{};
    std::optional<QString> purchasedFrom{};
    LivestockBreedingTraits traits{};
};

// A new event, or the corrected one when `editId` is set (an edit writes the event only).
struct LivestockEventInput {
    std::optional<QString> editId{};
    QString livestockId{};
    LivestockEventType type = LivestockEventType::other;
    QDateTime occurredAt{};
    std::optional<double> value{};
    std::optional<QString> unit{};
    std::optional<QString> subject{};
    std::optional<QString> notes{};
    // Both written only for a new vaccination, deworming or treatment; a cost of 0 or less
    // writes no expense.
    std::optional<AppliedTreatment> treatment{};
    std::optional<double> cost{};
    QString currencyCode{};
};

// A feed or water top-up of every animal the list shows (one kind, or every kind).
struct HerdTopUp {
    std::optional<QString> propertyId{};
    std::optional<LivestockKind> kind{};
    LivestockEventType type = LivestockEventType::fed;
    QDateTime occurredAt{};
    std::optional<double> amount{};
    std::optional<QString> unit{};
};

struct LivestockEventOutcome {
    QString eventId{};
    std::optional<QString> expenseId{};
    std::optional<QString> treatmentId{};
};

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

// The event types that carry a treatment and a cost.
bool livestockEventTakesTreatment(LivestockEventType type);

} // namespace vd
