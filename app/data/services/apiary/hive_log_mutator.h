#pragma once

#include "data/enums.h"

#include <QDateTime>
#include <QString>
#include <cstdint>
#include <functional>
#include <optional>

namespace vd {

class GardenDatabase;

struct HiveInspectionEntry {
    QString hiveId{};
    QDateTime inspectedAt{};
    std::optional<TriBool> queenSeen{};
    std::optional<std::int64_t> framesOfBees{};
    std::optional<QString> notes{};
};

struct HoneyHarvestEntry {
    QString hiveId{};
    QDateTime harvestedAt{};
    double weight = 0;
    HoneyUnit unit = HoneyUnit::lb;
    std::optional<std::int64_t> framesPulled{};
    std::optional<QString> notes{};
};

// The hive logs a reminder's quick forms write. Each writes its row and completes the hive's open
// reminders that asked for that work, in one transaction: a failure leaves neither and reaches
// the caller as the database's error.
class HiveLogMutator {
public:
    using UuidSource = std::function<QString()>;

    explicit HiveLogMutator(GardenDatabase& db, UuidSource newId = {});

    // Completes the hive's open inspection reminders. Returns the new row's id.
    QString logInspection(const HiveInspectionEntry& entry);
    // Completes the hive's open production reminders. Returns the new row's id.
    QString logHarvest(const HoneyHarvestEntry& entry);

private:
    GardenDatabase& m_db;
    UuidSource m_newId;
};

} // namespace vd
