#pragma once

namespace vd {

class GardenDatabase;

// Nutrient-solution reminders for active hydroponic plantings: a check after each system's
// reading interval and a full change every two weeks, counted from the later of the last log
// and the last time the reminder was closed. Notes hold the bare key ("hydro:check:<planting>",
// "hydro:fullchange:<planting>"); an open one is not made twice. Throws on a database failure.
class HydroReminderService {
public:
    explicit HydroReminderService(GardenDatabase& database)
        : m_db(database) {}

    // The number of reminders inserted.
    int scheduleUpcoming();

private:
    GardenDatabase& m_db;
};

} // namespace vd
