#pragma once

#include "data/enums.h"
#include "data/services/animals/public/applied_treatment.h"
#include "data/services/animals/public/breeding_records_row.h"
#include "data/services/animals/public/livestock_breeding_traits.h"
#include "data/services/animals/public/livestock_events_row.h"
#include "data/services/animals/public/livestock_row.h"

#include <QDateTime>
#include <QString>
#include <QStringList>
#include <cstdint>
#include <optional>
#include <tuple>
#include <utility>
#include <vector>

namespace vd {

// The livestock records as the screens see them: the rows of the animals, their events and
// breeding records (the tables' types), what the lists and pickers read, what the livestock
// forms write and what their saves answer.

// One animal a parent picker offers.
struct LivestockParentOption {
    QString id{};
    QString label{};
    LivestockSex sex = LivestockSex::unknown;
    bool operator==(const LivestockParentOption&) const = default;
};

// The colours and coat types typed on any animal, for the trait pickers.
struct LivestockUsedTraitValues {
    QStringList colors{};
    QStringList coatTypes{};
};

// What the event form needs of an animal it was opened for by id only.
struct LivestockEventContext {
    LivestockKind kind = LivestockKind::other;
    LivestockSex sex = LivestockSex::unknown;
};

struct HerdEvent {
    LivestockEvent event{};
    LivestockData animal{};
    bool operator==(const HerdEvent&) const = default;
};

// Heads by kind, in the order the kinds first occur in the list; kinds without an animal are absent.
using LivestockCounts = std::vector<std::pair<LivestockKind, std::int64_t>>;

// Which livestock list: the place's active animals (and those of none; only those of none
// without a place), or the archived animals of every place; of one kind or of all.
struct LivestockListQuery {
    bool archived = false;
    std::optional<LivestockKind> kind{};
    std::optional<QString> propertyId{};
    bool operator==(const LivestockListQuery&) const = default;
    bool operator<(const LivestockListQuery& o) const {
        return std::tie(archived, kind, propertyId) < std::tie(o.archived, o.kind, o.propertyId);
    }
};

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

// The event types that carry a treatment and a cost.
bool livestockEventTakesTreatment(LivestockEventType type);

} // namespace vd
