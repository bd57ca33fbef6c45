#pragma once

#include "data/services/animals/public/poultry_records.h"
#include "data/tables/flocks_table.h"

#include <QString>
#include <functional>

namespace vd {

class GardenDatabase;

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

} // namespace vd
