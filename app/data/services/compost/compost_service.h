#pragma once

#include "data/services/compost/public/compost_rules.h"
#include "data/tables/compost_bins_table.h"
#include "data/tables/compost_events_table.h"

#include <QString>
#include <functional>
#include <optional>
#include <vector>

namespace vd {

class GardenDatabase;

// Compost bins and their dated work. Every write is one transaction; a failure throws and leaves
// nothing of the write behind.
class CompostService : public CompostRules {
public:
    using UuidSource = std::function<QString()>;
    explicit CompostService(GardenDatabase& db, UuidSource newId = {});

    // Every bin, active first, then archived, curing and finished (the names' text order), the
    // earliest start first within each.
    std::vector<CompostBin> bins();
    // The bin's events, newest first.
    std::vector<CompostEvent> events(const QString& binId);

    // A new active bin of the user, at the active place. The trimmed name must not be empty.
    QString addBin(const NewCompostBin& bin);
    // Work on the bin now, with the open reminder it satisfies completed in the same transaction.
    // A temperature must be a finite reading within the accepted range.
    QString log(const QString& binId, CompostQuickLog work, std::optional<double> tempF = std::nullopt);
    // A menu choice other than delete: the event it writes and the new status together. Finishing
    // or archiving closes the bin's open compost reminders. Refused when the status does not offer it.
    void choose(const QString& binId, CompostMenuChoice choice);
    // The bin and its events deleted with their tombstones, and its open reminders closed; false
    // when the bin is not there.
    bool deleteBin(const QString& binId);

private:
    CompostBin binOrThrow(const QString& binId);
    void closeOpenReminders(const QString& binId);

    GardenDatabase& m_db;
    UuidSource m_newId;
};

} // namespace vd
