#pragma once

// How a deleted or restorable row, known only by its table name and stored columns, is shown in
// the trash and restore lists. Usage:
//   item->setIcon(Icons::icon(entityIcon(t.entityTable)));
//   item->setText(entityRowTitle(texts, t.entityTable, payload)); // "Reminder: Water tomatoes · Jun 3"

#include <QString>
#include <QStringList>
#include <nlohmann/json.hpp>
#include <optional>

namespace vd {

class AppLocalizations;

// The icon font's name for the table's rows ("inventory_2" for a table without its own).
QString entityIcon(const QString& tableName);
// "Planting", "Hive inspection", …, one for each table of the schema; "Item" for any other name.
QString entityTypeLabel(const AppLocalizations& texts, const QString& tableName);
// The row's title, an event type made readable, an egg count and a date, joined with " · ";
// nothing when the payload gives none of them. Dates show in the property time zone.
std::optional<QString> entityRowDetail(const AppLocalizations& texts, const QString& tableName,
                                       const nlohmann::ordered_json& payload);
// The columns entityRowDetail reads: a list can read only these of each row it shows.
const QStringList& entityRowDetailColumns();
// "<type label>: <detail>", or the type label alone.
QString entityRowTitle(const AppLocalizations& texts, const QString& tableName,
                       const nlohmann::ordered_json& payload);

// "queenReplaced" → "Queen Replaced".
QString readableEventType(const QString& eventType);

} // namespace vd
