#pragma once

namespace vd {

class GardenDatabase;

// The open reminders (pending, fired or snoozed) counted by due time and by the kind the calendar
// colours them by (the target's type, and whether the notes mark a compost task or the user's own
// task), each with the rowid of its first reminder: the calendar's days read from a few rows a
// day, not from every reminder due. Kept by this connection beside the file (see ensureRowTally).
class OpenReminderKindTally {
public:
    // Readies the tally; its table (`kTable`, columns scheduled_for, target_type, notes_kind (0 for
    // other notes, 1 for a compost task, 2 for the user's own), n and first) then answers within the
    // caller's transaction. A key whose reminders went keeps its row, with n at zero.
    static void ensure(GardenDatabase& db);
    static constexpr const char* kTable = "temp.open_reminder_kinds";
};

} // namespace vd
