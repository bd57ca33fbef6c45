#pragma once

namespace vd {

class GardenDatabase;

// Reminders from the treatment log: the next application of a treatment given as a series
// (targets of one place due the same day for the same type share one reminder), and once a year,
// in the weeks before a frost-based season closes, a mite check for hives never treated. Notes
// hold the bracketed key ("[treatment-reapply-<type>-<place>-<y-m-d>]",
// "[treatment-fallback-hive-<place>-<year>]"); a key that exists in any status is not made again.
// Due days are calendar days of the target's place. Throws on a database failure.
class TreatmentReminderService {
public:
    explicit TreatmentReminderService(GardenDatabase& database)
        : m_db(database) {}

    // The number of reminders inserted.
    int scheduleUpcoming();

private:
    GardenDatabase& m_db;
};

} // namespace vd
