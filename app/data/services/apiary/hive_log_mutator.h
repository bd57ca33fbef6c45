#pragma once

#include "data/services/apiary/public/hive_inspection_entry.h"

#include <QDateTime>
#include <QString>
#include <functional>
#include <optional>

namespace vd {

class GardenDatabase;

// The hive log a reminder's quick form writes (honey harvests go through HoneyHarvestService): the
// row and the hive's open reminders that asked for that work, in one transaction: a failure leaves
// neither and reaches the caller as the database's error.
class HiveLogMutator {
public:
    using UuidSource = std::function<QString()>;

    explicit HiveLogMutator(GardenDatabase& db, UuidSource newId = {});

    // Completes the hive's open inspection reminders. Returns the new row's id.
    QString logInspection(const HiveInspectionEntry& entry);

private:
    GardenDatabase& m_db;
    UuidSource m_newId;
};

} // namespace vd
