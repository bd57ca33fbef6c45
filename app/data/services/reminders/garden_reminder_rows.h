#pragma once

#include <QDateTime>
#include <QHash>
#include <QSet>
#include <QString>
#include <optional>

namespace vd {

class GardenDatabase;

// The reminders one service wrote, found by the bare keys in their notes, read once per run and
// kept up to date with the run's own inserts: a run that makes thousands of reminders asks the
// database for none of their keys.
class GardenReminderKeys {
public:
    GardenReminderKeys(GardenDatabase& db, const QString& prefix);

    bool exists(const QString& key) const { return m_any.contains(key); }
    // Pending, fired or snoozed.
    bool isOpen(const QString& key) const { return m_open.contains(key); }
    // When the newest completed or dismissed one was closed.
    std::optional<QDateTime> lastClosed(const QString& key) const;
    // The key counts as written, and open, from now on.
    void add(const QString& key);

private:
    QSet<QString> m_any;
    QSet<QString> m_open;
    QHash<QString, QDateTime> m_closed;
};

// A planting's name in a reminder: its variety's, the crop's for the placeholder variety, else
// the fallback. Each variety is read once.
class GardenReminderLabels {
public:
    explicit GardenReminderLabels(GardenDatabase& db)
        : m_db(db) {}
    QString of(const QString& varietyId, const QString& fallback) const;

private:
    GardenDatabase& m_db;
    mutable QHash<QString, QString> m_names;
};

// Inserts a planting's reminder with its bare key in the notes, filed under the planting's place.
// Its id is ReminderIdentity's: an attempt whose id another reminder holds is told by the insert
// itself and the next attempt is tried, so no id is looked up beforehand.
void insertGardenReminder(GardenDatabase& db, GardenReminderKeys& keys, const QDateTime& now,
                          const QString& key, const QString& plantingId,
                          const std::optional<QString>& propertyId, const QString& title, const QString& body,
                          const QDateTime& scheduledFor);

} // namespace vd
