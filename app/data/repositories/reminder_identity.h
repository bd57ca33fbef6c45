#pragma once

#include <QDateTime>
#include <QString>
#include <QStringList>
#include <functional>
#include <optional>

namespace vd {

class GardenDatabase;

// Ids of generated reminders and the clean-up of duplicate open reminders.
//
// A generated reminder's id is a name-based UUID (version 5, SHA-1) over its dedupe key, its
// title and the reference day, so the same reminder made on the same day gets the same id
// wherever it is made. When that id is taken, "|1" … "|49" are tried; after that a random id.
class ReminderIdentity {
public:
    static constexpr const char* kNamespace = "6f1d2c1e-6a53-4f0b-9d1e-3b7a2c5e8f41";
    static constexpr int kAttempts = 50;

    // `now` defaults to the property-local now; its calendar day goes into the name.
    static QString newId(GardenDatabase& db, const QString& key, const QString& title,
                         const std::optional<QDateTime>& now = std::nullopt);
    // The same against the caller's own view of the taken ids (the rule engine's index of every
    // reminder), so a run that makes many reminders asks the database for none of them.
    static QString newId(const std::function<bool(const QString& id)>& isTaken, const QString& key,
                         const QString& title, const QDateTime& now);
    // The id of one attempt; attempt 0 has no suffix. No reference means today (property-local).
    static QString generatedId(const QString& key, int attempt, const std::optional<QDateTime>& reference,
                               const QString& title);

    // Dismisses all but the newest of each group of open reminders with equal property, notes and
    // title (user tasks and reminders without notes are left alone); returns the dismissed ids.
    static QStringList collapseDuplicates(GardenDatabase& db);

    // "completed" or "dismissed".
    static bool isDone(const QString& status);
    // "pending", "fired", "snoozed".
    static const QStringList& activeStatuses();

private:
    static bool _isTaken(GardenDatabase& db, const QString& id);
};

} // namespace vd
