/*
 * Turns a reminder's notes into the piece of work they ask for, in two steps: the single bracketed
 * key is cut out of the notes, then matched against an ordered table of prefixes. An empty
 * optional from the first step ends the second, so notes without such a key have no action.
 * Nothing here reads the database.
 */
#include "data/services/tasks/public/reminder_action_kind.h"

#include "data/tables/reminders_table.h"

#include <QRegularExpression>
#include <array>

namespace vd {

namespace {

struct KindPrefix {
    QLatin1String prefix;
    ReminderActionKind kind;
};

// Tested in this order: the first prefix a key starts with decides.
constexpr std::array kKindPrefixes{
    KindPrefix{QLatin1String("succession-"), ReminderActionKind::succession},
    KindPrefix{QLatin1String("compost-turn-"), ReminderActionKind::compostTurn},
    KindPrefix{QLatin1String("compost-moisture-"), ReminderActionKind::compostWater},
    KindPrefix{QLatin1String("compost-temp-"), ReminderActionKind::compostTemp},
    KindPrefix{QLatin1String("fertigation-"), ReminderActionKind::fertigationRefill},
    KindPrefix{QLatin1String("rainfed-"), ReminderActionKind::watering},
    KindPrefix{QLatin1String("croprotation-"), ReminderActionKind::rotationPlan},
    KindPrefix{QLatin1String("plotcapacity-"), ReminderActionKind::plotCapacity},
};

} // namespace

std::optional<QString> reminderDedupeKey(const std::optional<QString>& notes) {
    if (!notes || notes->isEmpty())
        return std::nullopt;
    // The pattern must cover the whole trimmed text and allows no "]" inside the key, so "[a][b]",
    // "[]" and "[a] later" all give none.
    static const QRegularExpression pattern(
        QRegularExpression::anchoredPattern(QStringLiteral("\\[([^\\]]+)\\]")));
    const auto match = pattern.match(notes->trimmed());
    if (!match.hasMatch())
        return std::nullopt;
    QString key = match.captured(1);
    if (key == QLatin1String("user"))
        return std::nullopt;
    return key;
}

std::optional<QString> reminderDedupeKey(const Reminder& reminder) {
    return reminderDedupeKey(reminder.notes);
}

std::optional<ReminderActionKind> actionKindForKey(const QString& key) {
    // Case counts in the comparison, and what follows the prefix is not looked at: "rainfed-p1"
    // passes five entries and gives watering at the sixth.
    for (const auto& entry : kKindPrefixes)
        if (key.startsWith(entry.prefix))
            return entry.kind;
    return std::nullopt;
}

std::optional<ReminderActionKind> reminderActionKind(const Reminder& reminder) {
    const auto key = reminderDedupeKey(reminder);
    return key ? actionKindForKey(*key) : std::nullopt;
}

bool isIntervalBundleKey(const QString& key) {
    return key.startsWith(QLatin1String("interval-bundle-"));
}

} // namespace vd
