#pragma once

#include "data/services/apiary/public/hive_event_draft.h"

#include <QDateTime>
#include <QString>
#include <functional>
#include <optional>

namespace vd {

class GardenDatabase;

// Writes the event log's events: a new event with, for a treatment, its mite re-test reminder
// (keyed, under the hive's place) and its treatment row, all in one transaction.
class HiveEventMutator : public MiteRetestRules {
public:
    using UuidSource = std::function<QString()>;

    explicit HiveEventMutator(GardenDatabase& db, UuidSource newId = {});

    // The event's id.
    QString save(const HiveEventDraft& draft);

private:
    GardenDatabase& m_db;
    UuidSource m_newId;
};

} // namespace vd
