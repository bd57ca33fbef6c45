#pragma once

#include "data/enums.h"
#include "data/services/animals/animal_event_save.h"
#include "data/services/apiary/public/treatment_label.h"
#include "data/tables/flocks_table.h"

#include <QDate>
#include <QDateTime>
#include <QString>
#include <QStringList>
#include <cstdint>
#include <functional>
#include <optional>
#include <utility>
#include <vector>

namespace vd {

class GardenDatabase;

// A batch row stands for this many birds at most.
inline constexpr std::int64_t kMaxBirdGroupSize = 100'000;

struct NewBird {
    QString flockId{};
    std::optional<QString> name{};
    std::optional<QString> legBand{};
    std::int64_t groupSize = 1;
    std::optional<QString> groupLabel{};
    std::optional<QString> breed{};
    std::optional<QString> breedId{};
    PoultryKind kind = PoultryKind::chicken;
    BirdSex sex = BirdSex::hen;
    std::optional<QDateTime> hatchedDate{};
    QDateTime acquiredDate{};
    BirdAcquiredMethod acquiredMethod = BirdAcquiredMethod::purchasedChick;
    std::optional<QString> notes{};
};

// A new event, or the corrected one when `editId` is set (an edit writes the event only).
struct BirdEventInput {
    std::optional<QString> editId{};
    QString birdId{};
    BirdEventType type = BirdEventType::other;
    QDateTime occurredAt{};
    std::optional<QDateTime> endedAt{};
    std::optional<double> value{};
    std::optional<QString> unit{};
    std::optional<QString> subject{};
    std::optional<QString> notes{};
    // Written only for a new treatment event.
    std::optional<AppliedTreatment> treatment{};
};

struct FlockEventInput {
    std::optional<QString> editId{};
    QString flockId{};
    FlockEventType type = FlockEventType::other;
    QDateTime occurredAt{};
    std::optional<double> value{};
    std::optional<QString> unit{};
    std::optional<QString> subject{};
    std::optional<QString> notes{};
    // Both written only for a new treatment, vaccination or deworming; a cost of 0 or less
    // writes no expense.
    std::optional<AppliedTreatment> treatment{};
    std::optional<double> cost{};
    QString currencyCode{};
};

// Eggs of one day of the property's calendar. Without `editId`: new rows, one per kind with a
// count of at least 1 when `perKind` is given, else one row for the bird, the kind or the whole
// flock. With it: that row corrected (its kind and flock stay).
struct EggLogInput {
    std::optional<QString> editId{};
    QString flockId{};
    QDate day{};
    std::optional<QString> birdId{};
    std::optional<PoultryKind> kind{};
    std::vector<std::pair<PoultryKind, std::int64_t>> perKind{};
    std::int64_t count = 1;
    std::optional<double> weightG{};
    std::optional<EggSize> size{};
    std::optional<QString> color{};
    std::optional<QString> notes{};
    bool isStashFind = false;
};

struct BirdEventOutcome {
    QString eventId{};
    std::optional<QString> treatmentId{};
};

struct FlockEventOutcome {
    QString eventId{};
    std::optional<QString> expenseId{};
    std::optional<QString> treatmentId{};
};

struct EggLogOutcome {
    QStringList rowIds{};
    // The flock's production reminders this log completed.
    int remindersCompleted = 0;
};

// The poultry writes. Each is one transaction: a failure leaves nothing behind and reaches the
// caller as the error (a refused value as std::invalid_argument, a row gone as StateError).
class PoultryMutator {
public:
    using UuidSource = std::function<QString()>;

    explicit PoultryMutator(GardenDatabase& db, UuidSource newId = {});

    // The flock the poultry screens show for the active place: its oldest active one (with
    // those of no place), else its oldest; "My Flock" is made when it has none.
    Flock primaryFlock();
    // One row, one bird or one batch. Returns its id.
    QString addBird(const NewBird& bird);
    BirdEventOutcome saveBirdEvent(const BirdEventInput& input);
    FlockEventOutcome saveFlockEvent(const FlockEventInput& input);
    // New rows complete the flock's production reminders and, once every active flock of the
    // place has a log that day, the egg-log bundle; a correction completes nothing.
    EggLogOutcome logEggs(const EggLogInput& input);

private:
    GardenDatabase& m_db;
    UuidSource m_newId;
};

// The event types that carry a treatment and a cost.
bool flockEventTakesTreatment(FlockEventType type);

} // namespace vd
