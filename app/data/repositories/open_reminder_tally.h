#pragma once

#include <QDateTime>
#include <QString>
#include <cstdint>
#include <optional>

namespace vd {

class GardenDatabase;

// Whose open reminders a count takes: every place's, or those of one place and of none (those of
// none alone without a place).
struct OpenReminderPlaces {
    bool every = true;
    std::optional<QString> place;

    static OpenReminderPlaces all() { return {}; }
    static OpenReminderPlaces ownedOrLegacy(std::optional<QString> place) {
        return {false, std::move(place)};
    }
};

// How many open reminders (pending, fired or snoozed) there are, in all or due in a stretch of
// time, without walking them: the connection keeps their number by place and by slot of about
// three days (see ensureRowTally); a count reads the slots and, at each end of its stretch, the
// reminders of one slot.
class OpenReminderTally {
public:
    explicit OpenReminderTally(GardenDatabase& db)
        : m_db(db) {}

    // Open reminders due at or after `from` (none: since ever) and before `before` (none: ever).
    std::int64_t count(const OpenReminderPlaces& places, std::optional<std::int64_t> from = std::nullopt,
                       std::optional<std::int64_t> before = std::nullopt);

    // The open reminders due before `asOf` (the present moment): the one overdue count every
    // screen shows, the Tasks list's header, Home's Today card and the week's digest alike.
    std::int64_t overdue(const OpenReminderPlaces& places, const QDateTime& asOf) {
        return count(places, std::nullopt, asOf.toSecsSinceEpoch());
    }

    // The seconds of one slot, a power of two: a few years of reminders make some hundreds of
    // slots to sum, and a slot's edge walks a few days of them.
    static constexpr int kSlotShift = 18;

private:
    std::int64_t dueBefore(const OpenReminderPlaces& places, std::int64_t before);
    std::int64_t slots(const OpenReminderPlaces& places, std::optional<std::int64_t> belowSlot);

    GardenDatabase& m_db;
};

} // namespace vd
