#pragma once

namespace vd {

class GardenDatabase;

// Reminders for active mushroom plantings: the end of the spawn run, the next flush after each
// harvest's rest, and the end of the run. Notes hold the bare key ("mushroom:spawnrun:<planting>",
// "mushroom:retrigger:<planting>:<y-m-d>", "mushroom:eol:<planting>"); a key that exists in any
// status is not made again. Dates are the planting's garden's. Throws on a database failure.
class MushroomReminderService {
public:
    explicit MushroomReminderService(GardenDatabase& database)
        : m_db(database) {}

    // The number of reminders inserted.
    int scheduleUpcoming();

private:
    GardenDatabase& m_db;
};

} // namespace vd
