#pragma once

#include "data/enums.h"
#include "data/services/animals/public/breeding_records_row.h"
#include "data/services/animals/public/incubation_batches_row.h"

#include <QDate>
#include <QDateTime>
#include <QString>
#include <cstdint>
#include <optional>

namespace vd {

// The incubation batches and breeding records: their rows (the tables' types), what their forms
// write and what a save answers.

// A new batch of eggs set for a flock, or the corrected batch when `editId` is set (an edit keeps
// the batch's flock and hatched count).
struct IncubationBatchInput {
    std::optional<QString> editId{};
    std::optional<QString> flockId{};
    PoultryKind kind = PoultryKind::chicken;
    std::int64_t eggCount = 0;
    QDateTime setDate{};
    IncubationStatus status = IncubationStatus::incubating;
    std::optional<QString> notes{};
    // The days this batch takes when its type hatches later than its kind (Muscovy ducks, bobwhite
    // quail); none: the kind's usual.
    std::optional<int> incubationDays{};
};

// What a saved batch comes to: its id and the days worked out from its kind (none for a kind
// without an incubation length), as dates of the property's calendar.
struct IncubationBatchSaved {
    QString id{};
    std::optional<QDate> lockdownDay{};
    std::optional<QDate> hatchDay{};
    bool operator==(const IncubationBatchSaved&) const = default;
};

// A new breeding of an animal, or the corrected record when `editId` is set (an edit keeps the
// record's animal). No exam date clears a stored one.
struct BreedingRecordInput {
    std::optional<QString> editId{};
    QString livestockId{};
    QDateTime exposureDate{};
    std::optional<QDateTime> examDate{};
    BreedingStatus status = BreedingStatus::pending;
    std::optional<QString> notes{};
    // The sire or partner, kept as the subject of the animal's "bred" event of the exposure day
    // (the record itself has no column for it); none or blank leaves that event as it is.
    std::optional<QString> sire{};
};

struct BreedingRecordSaved {
    QString id{};
    // Of the property's calendar; none for a kind without a gestation length.
    std::optional<QDate> dueDay{};
    bool operator==(const BreedingRecordSaved&) const = default;
};

// The days a batch set on `setDate` goes into lockdown and hatches, in the property's calendar.
IncubationBatchSaved incubationDaysOf(const QDateTime& setDate, PoultryKind kind,
                                      std::optional<std::int64_t> days = std::nullopt);
// The day an animal of the kind bred on `exposureDate` is due, in the property's calendar.
std::optional<QDate> dueDayOf(const QDateTime& exposureDate, LivestockKind kind);

} // namespace vd
