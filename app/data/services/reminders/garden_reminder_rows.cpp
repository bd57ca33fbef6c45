/*
 * Reads stored garden text as raw bytes and writes reminders under keys that later runs can find
 * again. A run loads the keys for its prefix into GardenReminderKeys, asks that object what is
 * open or closed, and hands it to insertGardenReminder, which stores the row and then records its
 * key. The same keys object has to serve the whole run, or its own inserts would go unseen.
 */
#include "data/services/reminders/garden_reminder_rows.h"

#include "data/db/garden_database.h"
#include "data/db/raw_rows.h"
#include "data/repositories/reminder_identity.h"
#include "data/tables/reminders_table.h"

#include <QUuid>

namespace vd {

QString gardenText(const RawRow& row, int column) {
    const std::string_view utf8 = row.text(column);
    return QString::fromUtf8(utf8.data(), qsizetype(utf8.size()));
}

std::optional<QString> gardenOptionalText(const RawRow& row, int column) {
    if (row.isNull(column))
        return std::nullopt;
    return gardenText(row, column);
}

// Remembers one text only, so it pays off when equal values come in succession. m_valid tells a
// cache not yet filled from one holding an empty text.
QString GardenTextCache::operator()(std::string_view bytes) {
    if (m_valid && bytes == std::string_view(m_bytes.constData(), std::size_t(m_bytes.size())))
        return m_text;
    m_bytes = QByteArray(bytes.data(), qsizetype(bytes.size()));
    m_text = QString::fromUtf8(m_bytes);
    m_valid = true;
    return m_text;
}

GardenReminderKeys::GardenReminderKeys(GardenDatabase& db, const QString& prefix) {
    const QByteArray completed = enumName(ReminderStatus::completed).toUtf8();
    const QByteArray dismissed = enumName(ReminderStatus::dismissed).toUtf8();
    // The prefix is compared with substr, so % or _ in it would count as plain characters, and a
    // NULL note matches nothing. A closed row without completed_at is dated by updated_at.
    forEachRawRow(db,
                  QStringLiteral("SELECT \"notes\", \"status\", COALESCE(\"completed_at\", \"updated_at\") "
                                 "FROM \"reminders\" WHERE substr(\"notes\", 1, ?) = ?"),
                  {SqlValue(std::int64_t(prefix.size())), SqlValue(prefix)}, [&](const RawRow& row) {
                      const std::string_view key = row.text(0);
                      m_any.emplace(key);
                      const std::string_view status = row.text(1);
                      // Closed: completed or dismissed, as ReminderIdentity::isDone has it.
                      if (status == std::string_view(completed.constData(), std::size_t(completed.size())) ||
                          status == std::string_view(dismissed.constData(), std::size_t(dismissed.size()))) {
                          const std::int64_t closed = row.integer(2);
                          // Several rows may carry one key, so the latest closing wins: 100
                          // followed by 250 leaves 250. The same key can also be in m_open through
                          // another row.
                          const auto found = m_closed.find(key);
                          if (found == m_closed.end())
                              m_closed.emplace(key, closed);
                          else if (closed > found->second)
                              found->second = closed;
                      } else {
                          m_open.emplace(key);
                      }
                  });
}

// m_closed is left as it was, so lastClosed still tells of the earlier closing.
void GardenReminderKeys::add(const QString& key) {
    const std::string utf8 = key.toStdString();
    m_any.insert(utf8);
    m_open.insert(utf8);
}

// "Unspecified" with "Tomato" gives "Tomato"; an empty variety goes straight to the fallback.
QString gardenReminderLabel(const QString& variety, const QString& crop, const QString& fallback) {
    const QString& name = variety == QStringLiteral("Unspecified") ? crop : variety;
    return name.isEmpty() ? fallback : name;
}

void throwUnknownGardenEnum(const char* column, const QString& name, const char* enumName) {
    throwUnreadable(column,
                    QStringLiteral("\"%1\" is not a value of %2").arg(name, QString::fromLatin1(enumName)));
}

void insertGardenReminder(GardenDatabase& db, GardenReminderKeys& keys, const QDateTime& now,
                          const QString& key, const QString& plantingId,
                          const std::optional<QString>& propertyId, const QString& title, const QString& body,
                          const QDateTime& scheduledFor) {
    // The stamps are the computer's time of the insert, as the table's defaults give them.
    const std::int64_t stamp = QDateTime::currentSecsSinceEpoch();
    // The order follows the column list below; the first slot is the id, filled anew for each
    // attempt.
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
    // Only a clash on the id is passed over, leaving no row inserted; a breach of another
    // constraint still fails.
    static const QString insertUnlessTaken = insert + QStringLiteral(" ON CONFLICT (\"id\") DO NOTHING");
    bool inserted = false;
    for (int attempt = 0; attempt < ReminderIdentity::kAttempts && !inserted; ++attempt) {
        values[0] = ReminderIdentity::generatedId(key, attempt, now, title);
        inserted = db.execute(insertUnlessTaken, values, updates) > 0;
    }
    if (!inserted) {
        // No generated id was free, so a random one is used. This insert has no conflict clause: a
        // clash here is an error, not a reminder silently lost.
        values[0] = QUuid::createUuid().toString(QUuid::WithoutBraces);
        db.execute(insert, values, updates);
    }
    keys.add(key);
}

} // namespace vd
