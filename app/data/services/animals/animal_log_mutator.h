#pragma once

#include "data/enums.h"

#include <QDate>
#include <QDateTime>
#include <QString>
#include <cstdint>
#include <functional>
#include <optional>

namespace vd {

class GardenDatabase;

struct EggLogEntry {
    QString flockId{};
    // The day of the property's calendar the eggs were laid.
    QDate day{};
    std::int64_t count = 0;
    std::optional<QString> notes{};
};

struct FlockEventEntry {
    QString flockId{};
    FlockEventType eventType = FlockEventType::other;
    QDateTime occurredAt{};
    std::optional<QString> notes{};
};

struct LivestockEventEntry {
    QString livestockId{};
    LivestockEventType eventType = LivestockEventType::other;
    QDateTime occurredAt{};
    std::optional<QString> notes{};
};

// The animal logs a reminder's quick forms write (the egg and flock logs go through the poultry
// mutator). Each is one transaction: a failure leaves nothing behind and reaches the caller as the
// database's error.
class AnimalLogMutator {
public:
    using UuidSource = std::function<QString()>;

    explicit AnimalLogMutator(GardenDatabase& db, UuidSource newId = {});

    QString logLivestockEvent(const LivestockEventEntry& entry);

private:
    GardenDatabase& m_db;
    UuidSource m_newId;
};

} // namespace vd
