#pragma once

namespace vd {

class GardenDatabase;

// Lockdown and hatch reminders for every egg batch in the incubator, due-soon and due-date
// reminders for every open breeding record. Notes hold the bare key ("incubation-lockdown:<batch>",
// "incubation-hatch:<batch>", "breeding-due-soon:<record>", "breeding-due:<record>"); a key that
// exists in any status is not made again. The open reminders of a batch that hatched or failed and
// of a record completed or lost are completed; those of a corrected date or kind move with it.
// Dates are calendar days of the animal's place. Throws on a database failure.
class AnimalReproductionReminderService {
public:
    explicit AnimalReproductionReminderService(GardenDatabase& database)
        : m_db(database) {}

    // The number of reminders inserted.
    int scheduleUpcoming();
    int scheduleBreedingReminders();
    int scheduleIncubationReminders();

private:
    GardenDatabase& m_db;
};

} // namespace vd
