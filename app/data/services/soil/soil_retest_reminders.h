#pragma once

namespace vd {

class GardenDatabase;

// A follow-up soil test for each plot's (or place's) latest test that asked to move the pH: lime
// and sulfur take months to act, and adding more before a second test overshoots. Six months after
// the sample (at once when that has passed), one reminder per test whatever became of it; the notes
// hold the bare key "soil-retest:<test id>". Needs no network. Throws on a database failure.
class SoilRetestReminders {
public:
    static constexpr int kRetestAfterDays = 182;
    // Above it a test asks for sulfur.
    static constexpr double kSulfurAbovePh = 7.5;

    explicit SoilRetestReminders(GardenDatabase& database)
        : m_db(database) {}

    // The number of reminders inserted.
    int scheduleDue();

private:
    GardenDatabase& m_db;
};

} // namespace vd
