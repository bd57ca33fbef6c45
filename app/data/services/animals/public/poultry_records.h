#pragma once

#include "data/enums.h"
#include "data/services/animals/public/applied_treatment.h"
#include "data/services/animals/public/bird_events_row.h"
#include "data/services/animals/public/birds_row.h"
#include "data/services/animals/public/egg_logs_row.h"
#include "data/services/animals/public/flock_events_row.h"
#include "data/services/animals/public/flocks_row.h"

#include <QDate>
#include <QDateTime>
#include <QString>
#include <QStringList>
#include <cstdint>
#include <map>
#include <nlohmann/json.hpp>
#include <optional>
#include <string>
#include <utility>
#include <vector>

namespace vd {

// The poultry records as the screens see them: the rows of the flocks, birds, their events and
// egg logs (the tables' types), what the poultry forms write and what their saves answer.

// A batch row stands for this many birds at most.
inline constexpr std::int64_t kMaxBirdGroupSize = 100'000;
// The most eggs one record holds.
inline constexpr std::int64_t kMaxEggsPerLog = 100'000;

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

// The event types that carry a treatment and a cost.
bool flockEventTakesTreatment(FlockEventType type);

// The descriptive fields of a bird the edit form writes; the traits JSON stays as it is.
struct BirdEdit {
    QString id{};
    std::optional<QString> name{};
    std::optional<QString> legBand{};
    std::optional<QString> breed{};
    std::optional<QString> breedId{};
    PoultryKind kind = PoultryKind::chicken;
    BirdSex sex = BirdSex::hen;
    std::optional<QString> notes{};
    std::optional<QString> motherId{};
    std::optional<QString> fatherId{};
    std::optional<ParentUnknownReason> motherUnknownReason{};
    std::optional<ParentUnknownReason> fatherUnknownReason{};
    std::optional<QString> purchasedFrom{};
    // The traits the form shows, by key ("combType", "weightLb" …; null clears one); every other
    // key of the stored JSON (the feeding plan among them) stays. Empty: the JSON is not touched.
    std::map<std::string, nlohmann::ordered_json> traits{};
};

// A bird offered as a parent.
struct ParentCandidate {
    QString id{};
    QString label{};
    BirdSex sex = BirdSex::unknown;
};

} // namespace vd
