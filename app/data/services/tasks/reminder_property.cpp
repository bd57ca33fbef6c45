/*
 * Finds the property a reminder belongs to: its own property id if it has one, else the target
 * itself when that is a property, else the property of the target's row. One function answers for
 * a single reminder; the other applies the same order to a list and groups the lookups by table.
 * The two must keep the same rules, or a reminder would change place with the way it is asked for.
 */
#include "data/services/tasks/reminder_property.h"

#include "data/db/garden_database.h"
#include "data/tables/reminders_table.h"

#include <QSet>

namespace vd {

namespace {

// The table whose rows carry the property of a target, or none.
std::optional<QString> ownerTable(EntityType type) {
    switch (type) {
    case EntityType::planting:
        return QStringLiteral("plantings");
    case EntityType::hive:
        return QStringLiteral("hives");
    case EntityType::flock:
        return QStringLiteral("flocks");
    case EntityType::livestock:
        return QStringLiteral("livestock");
    case EntityType::zone:
        return QStringLiteral("zones");
    default:
        return std::nullopt;
    }
}

// An empty property id counts as missing, so the search goes on to the target.
bool hasText(const std::optional<QString>& value) {
    return value && !value->isEmpty();
}

// Bounds how many ids, and so how many bound values, one statement carries.
constexpr int kChunk = 400;

} // namespace

std::optional<QString> resolveReminderPropertyId(GardenDatabase& db, const Reminder& reminder) {
    if (hasText(reminder.propertyId))
        return reminder.propertyId;
    if (!reminder.targetId || !reminder.targetType)
        return std::nullopt;
    if (*reminder.targetType == EntityType::property)
        return reminder.targetId;
    const auto table = ownerTable(*reminder.targetType);
    if (!table)
        return std::nullopt;
    // The table name is joined into the SQL because a name cannot be bound; it comes only from the
    // fixed names in `ownerTable`, while the id is bound.
    const auto row =
        db.selectFirst(QStringLiteral("SELECT property_id FROM ") + *table + QStringLiteral(" WHERE id = ?"),
                       {*reminder.targetId});
    if (!row)
        return std::nullopt;
    // A null or empty property on the target's row gives none, like a missing row.
    const SqlValue* value = row->find(QStringLiteral("property_id"));
    if (!value || !std::holds_alternative<QString>(*value) || std::get<QString>(*value).isEmpty())
        return std::nullopt;
    return std::get<QString>(*value);
}

// Reminders whose property cannot be found have no entry in the result, so a caller must expect
// missing ids.
QHash<QString, QString> resolveReminderPropertyIds(GardenDatabase& db,
                                                   const std::vector<Reminder>& reminders) {
    QHash<QString, QString> out;
    // Reminders that share a target are collected under one id, which is then looked up once for
    // all of them.
    QHash<QString, QHash<QString, QStringList>> wanted; // table → target id → reminder ids
    for (const auto& r : reminders) {
        if (hasText(r.propertyId)) {
            out.insert(r.id, *r.propertyId);
            continue;
        }
        if (!r.targetId || !r.targetType)
            continue;
        if (*r.targetType == EntityType::property) {
            out.insert(r.id, *r.targetId);
            continue;
        }
        if (const auto table = ownerTable(*r.targetType))
            wanted[*table][*r.targetId] << r.id;
    }
    for (auto t = wanted.cbegin(); t != wanted.cend(); ++t) {
        const QStringList targets = t.value().keys();
        // With 900 distinct targets in one table this runs three queries, of 400, 400 and 100 ids;
        // `mid` shortens the last chunk by itself.
        for (qsizetype start = 0; start < targets.size(); start += kChunk) {
            const QStringList chunk = targets.mid(start, kChunk);
            SqlValues binds(chunk.cbegin(), chunk.cend());
            // Three ids give "?,?,?," and the last comma is cut off. A chunk is never empty here,
            // since `start` stays below the size.
            const QString marks = QStringLiteral("?,").repeated(chunk.size()).chopped(1);
            for (const auto& row : db.select(QStringLiteral("SELECT id, property_id FROM ") + t.key() +
                                                 QStringLiteral(" WHERE id IN (") + marks + u')',
                                             binds)) {
                const SqlValue* property = row.find(QStringLiteral("property_id"));
                if (!property || !std::holds_alternative<QString>(*property) ||
                    std::get<QString>(*property).isEmpty())
                    continue;
                const QString target = std::get<QString>(*row.find(QStringLiteral("id")));
                // Rows come back in no set order, so the row's own id leads back to the reminders
                // waiting for it.
                for (const auto& reminderId : t.value().value(target))
                    out.insert(reminderId, std::get<QString>(*property));
            }
        }
    }
    return out;
}

} // namespace vd
