#pragma once

namespace vd {

class GardenDatabase;

// One "watch" reminder a year for each disease logged on a kept planting: shortly before the
// anniversary of its latest sighting or before the disease's usual outbreak month, whichever
// comes first, in the dates of the planting's garden. Its notes hold the bare key
// ("disease-recur:<planting>:<disease, or custom-<name>>:<year>"), and a key that exists in any
// status is not made again. Throws on a database failure.
class DiseaseRecurrenceService {
public:
    explicit DiseaseRecurrenceService(GardenDatabase& database)
        : m_db(database) {}

    // The number of reminders inserted.
    int scheduleUpcoming();

private:
    GardenDatabase& m_db;
};

} // namespace vd
