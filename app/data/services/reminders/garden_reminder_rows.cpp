#include "data/services/reminders/garden_reminder_rows.h"

#include "data/db/connection.h"
#include "data/db/garden_database.h"
#include "data/repositories/reminder_identity.h"
#include "data/tables/crops_table.h"
#include "data/tables/reminders_table.h"
#include "data/tables/varieties_table.h"

#include <QUuid>

namespace vd {

GardenReminderKeys::GardenReminderKeys(GardenDatabase& db, const QString& prefix) {
    db.connection()->selectEach(
        QStringLiteral("SELECT \"notes\" AS key, \"status\" AS status, COALESCE(\"completed_at\", "
                       "\"updated_at\") AS closed FROM \"reminders\" WHERE substr(\"notes\", 1, ?) = ?"),
        {SqlValue(std::int64_t(prefix.size())), SqlValue(prefix)}, [&](ResultRow&& row) {
            // By position: the columns are the query's own.
            const QString key = sqlValueText(row.at(0));
            m_any.insert(key);
            const QString* status = std::get_if<QString>(&row.at(1));
            if (status && ReminderIdentity::isDone(*status)) {
                const QDateTime closed = QDateTime::fromSecsSinceEpoch(row.integer(QStringLiteral("closed")));
                const auto found = m_closed.find(key);
                if (found == m_closed.end() || closed > *found)
                    m_closed.insert(key, closed);
            } else {
                m_open.insert(key);
            }
        });
}

void GardenReminderKeys::add(const QString& key) {
    m_any.insert(key);
    m_open.insert(key);
}

std::optional<QDateTime> GardenReminderKeys::lastClosed(const QString& key) const {
    if (const auto found = m_closed.constFind(key); found != m_closed.constEnd())
        return *found;
    return std::nullopt;
}

QString GardenReminderLabels::of(const QString& varietyId, const QString& fallback) const {
    auto found = m_names.constFind(varietyId);
    if (found == m_names.constEnd()) {
        QString name;
        if (const auto variety = m_db.varieties().findById(varietyId)) {
            name = variety->name;
            if (name == QStringLiteral("Unspecified")) {
                const auto crop = m_db.crops().findById(variety->cropId);
                name = crop ? crop->name : QString();
            }
        }
        found = m_names.insert(varietyId, name);
    }
    return found->isEmpty() ? fallback : *found;
}

void insertGardenReminder(GardenDatabase& db, GardenReminderKeys& keys, const QDateTime& now,
                          const QString& key, const QString& plantingId,
                          const std::optional<QString>& propertyId, const QString& title, const QString& body,
                          const QDateTime& scheduledFor) {
    // The stamps are the computer's time of the insert, as the table's defaults give them.
    const std::int64_t stamp = QDateTime::currentSecsSinceEpoch();
    SqlValues values{SqlValue(),
                     enumName(EntityType::planting),
                     plantingId,
                     propertyId ? SqlValue(*propertyId) : SqlValue(),
                     title,
                     body,
                     DateTime::toSql(scheduledFor),
                     key,
                     stamp,
                     stamp};
    const TableUpdates updates{TableUpdate{QStringLiteral("reminders"), UpdateKind::insert}};
    static const QString insert = QStringLiteral(
        "INSERT INTO \"reminders\" (\"id\", \"target_type\", \"target_id\", \"property_id\", "
        "\"title\", \"body\", \"scheduled_for\", \"notes\", \"created_at\", \"updated_at\") VALUES "
        "(?, ?, ?, ?, ?, ?, ?, ?, ?, ?)");
    static const QString insertUnlessTaken = insert + QStringLiteral(" ON CONFLICT (\"id\") DO NOTHING");
    bool inserted = false;
    for (int attempt = 0; attempt < ReminderIdentity::kAttempts && !inserted; ++attempt) {
        values[0] = ReminderIdentity::generatedId(key, attempt, now, title);
        inserted = db.execute(insertUnlessTaken, values, updates) > 0;
    }
    if (!inserted) {
        values[0] = QUuid::createUuid().toString(QUuid::WithoutBraces);
        db.execute(insert, values, updates);
    }
    keys.add(key);
}

} // namespace vd
