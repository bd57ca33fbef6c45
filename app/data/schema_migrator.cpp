#include "data/schema_migrator.h"

#include "data/enums.h"
#include "data/garden_database.h"
#include "data/table/table_base.h"

#include <QRegularExpression>
#include <QSet>
#include <QUuid>

namespace vd {

namespace {

struct EnsuredColumn {
    const char* table;
    const char* column;
    const char* alterSql;
};

constexpr EnsuredColumn kEnsuredColumns[] = {
    {"user_profile", "kind", "ALTER TABLE user_profile ADD COLUMN kind TEXT NOT NULL DEFAULT 'garden';"},
    {"user_profile", "extreme_min_temp_c", "ALTER TABLE user_profile ADD COLUMN extreme_min_temp_c REAL;"},
    {"reminders", "property_id", "ALTER TABLE reminders ADD COLUMN property_id TEXT;"},
    {"finance_entries", "property_id", "ALTER TABLE finance_entries ADD COLUMN property_id TEXT;"},
    {"compost_bins", "property_id", "ALTER TABLE compost_bins ADD COLUMN property_id TEXT;"},
};

constexpr const char* kIndexStatements[] = {
    "CREATE INDEX IF NOT EXISTS idx_weather_samples_sampled_at ON weather_samples (sampled_at)",
    "CREATE INDEX IF NOT EXISTS idx_forecasts_valid_for_date ON forecasts (valid_for_date)",
    "CREATE INDEX IF NOT EXISTS idx_reminders_status ON reminders (status)",
    "CREATE INDEX IF NOT EXISTS idx_reminders_scheduled_for ON reminders (scheduled_for)",
    "CREATE INDEX IF NOT EXISTS idx_egg_logs_flock_id ON egg_logs (flock_id)",
    "CREATE INDEX IF NOT EXISTS idx_egg_logs_logged_for_date ON egg_logs (logged_for_date)",
    "CREATE INDEX IF NOT EXISTS idx_bird_events_bird_id ON bird_events (bird_id)",
    "CREATE INDEX IF NOT EXISTS idx_flock_events_flock_id ON flock_events (flock_id)",
    "CREATE INDEX IF NOT EXISTS idx_hive_events_hive_id ON hive_events (hive_id)",
    "CREATE INDEX IF NOT EXISTS idx_hive_inspections_hive_id ON hive_inspections (hive_id)",
    "CREATE INDEX IF NOT EXISTS idx_hive_location_periods_hive_id ON hive_location_periods (hive_id)",
    "CREATE INDEX IF NOT EXISTS idx_livestock_events_livestock_id ON livestock_events (livestock_id)",
    "CREATE INDEX IF NOT EXISTS idx_watering_events_planting_id ON watering_events (planting_id)",
    "CREATE INDEX IF NOT EXISTS idx_irrigation_logs_zone_id ON irrigation_logs (zone_id)",
    "CREATE INDEX IF NOT EXISTS idx_compost_events_bin_id ON compost_events (bin_id)",
    "CREATE INDEX IF NOT EXISTS idx_fertigation_events_setup_id ON fertigation_events (setup_id)",
    "CREATE INDEX IF NOT EXISTS idx_journal_photos_entry_id ON journal_photos (entry_id)",
    "CREATE INDEX IF NOT EXISTS idx_plant_diseases_planting_id ON plant_diseases (planting_id)",
    "CREATE INDEX IF NOT EXISTS idx_plantings_variety_id ON plantings (variety_id)",
    "CREATE INDEX IF NOT EXISTS idx_varieties_crop_id ON varieties (crop_id)",
    "CREATE INDEX IF NOT EXISTS idx_planting_zones_zone_id ON planting_zones (zone_id)",
    "CREATE INDEX IF NOT EXISTS idx_deleted_rows_entity_row ON deleted_rows (entity_table, row_id)",
};

QStringList tableColumns(GardenDatabase& db, const QString& table) {
    QStringList names;
    // Table names here come from our own constant lists, never from outside input.
    for (const auto& row : db.select(QStringLiteral("PRAGMA table_info('%1');").arg(table)))
        names << row.text(QStringLiteral("name"));
    return names;
}

} // namespace

int SchemaMigrator::storedVersion(GardenDatabase& db) {
    const auto row = db.selectFirst(QStringLiteral("PRAGMA user_version"));
    return row ? static_cast<int>(row->integer(QStringLiteral("user_version"))) : 0;
}

void SchemaMigrator::createAll(GardenDatabase& db) {
    db.transaction([&] {
        for (const auto* decl : GardenDatabase::allDeclarations())
            db.execute(decl->createTableSql());
    });
    // The two seed rows are best effort: a file without them still opens.
    try {
        db.execute(QStringLiteral("INSERT OR IGNORE INTO sync_state (id, device_id) VALUES ('singleton', ?);"),
                   {QUuid::createUuid().toString(QUuid::WithoutBraces)});
    } catch (const std::exception&) {
    }
    try {
        db.execute(QStringLiteral(
            "INSERT OR IGNORE INTO buckets (id, name, height_in, calibration_points_json, created_at, updated_at) "
            "VALUES ('%1', '5-gallon pail', 14.0625, "
            "'[{\"h\":2.625,\"v\":1.0},{\"h\":5.0,\"v\":2.0},{\"h\":7.25,\"v\":3.0},{\"h\":9.4375,\"v\":4.0},"
            "{\"h\":11.625,\"v\":5.0}]', strftime('%s','now'), strftime('%s','now'))")
                       .arg(QLatin1String(kDefaultBucketId)));
    } catch (const std::exception&) {
    }
}

void SchemaMigrator::ensureColumn(GardenDatabase& db, const QString& table, const QString& column,
                                  const QString& alterSql) {
    const QStringList columns = tableColumns(db, table);
    if (columns.isEmpty() || columns.contains(column))
        return;
    db.execute(alterSql);
}

void SchemaMigrator::clearInvalidDomainValues(GardenDatabase& db, const QString& table, const QString& column) {
    if (tableColumns(db, table).isEmpty())
        return;
    QSet<QString> valid;
    for (const auto d : enumValues<FinanceDomain>())
        valid.insert(enumName(d));
    const auto rows = db.select(QStringLiteral("SELECT DISTINCT %1 AS v FROM %2 WHERE %1 IS NOT NULL;").arg(column, table));
    for (const auto& row : rows) {
        const SqlValue value = row.value(QStringLiteral("v"));
        const auto* text = std::get_if<QString>(&value);
        if (text && valid.contains(*text))
            continue;
        db.execute(QStringLiteral("UPDATE %1 SET %2 = NULL WHERE %2 = ?;").arg(table, column), {value},
                   {TableUpdate{table, UpdateKind::update}});
    }
}

void SchemaMigrator::beforeOpen(GardenDatabase& db) {
    for (const auto& c : kEnsuredColumns)
        ensureColumn(db, QString::fromLatin1(c.table), QString::fromLatin1(c.column), QString::fromLatin1(c.alterSql));
    clearInvalidDomainValues(db, QStringLiteral("finance_entries"), QStringLiteral("domain_tag"));
    clearInvalidDomainValues(db, QStringLiteral("expansion_scenarios"), QStringLiteral("domain_hint"));

    QSet<QString> tables;
    for (const auto& row : db.select(QStringLiteral("SELECT name FROM sqlite_master WHERE type = 'table'")))
        tables.insert(row.text(QStringLiteral("name")));
    static const QRegularExpression onTable(QStringLiteral(" ON (\\w+) "));
    for (const char* statement : kIndexStatements) {
        const QString sql = QString::fromLatin1(statement);
        const auto match = onTable.match(sql);
        if (match.hasMatch() && tables.contains(match.captured(1)))
            db.execute(sql);
    }
}

void SchemaMigrator::onOpen(GardenDatabase& db) {
    const int version = storedVersion(db);
    if (version == 0)
        createAll(db);
    // Older files are upgraded by the schema history, which is not part of this build yet: such a
    // file keeps its stored version, so the upgrade runs at a later open once it is available.
    beforeOpen(db);
    if (version == 0)
        db.execute(QStringLiteral("PRAGMA user_version = %1").arg(GardenDatabase::kSchemaVersion));
}

std::optional<QString> SchemaMigrator::equipmentJsonFromLegacyWinterConfig(const std::optional<QString>& config) {
    if (!config || config->trimmed().isEmpty())
        return std::nullopt;
    const auto parsed = nlohmann::ordered_json::parse(config->toStdString(), nullptr, false);
    if (parsed.is_discarded() || !parsed.is_object())
        return std::nullopt;
    auto boxes = nlohmann::ordered_json::array();
    for (const char* size : {"deep", "medium", "shallow"}) {
        long long count = 0;
        const auto it = parsed.find(size);
        if (it != parsed.end() && it->is_number_integer()) {
            count = it->get<long long>();
        } else {
            QString text;
            if (it != parsed.end() && !it->is_null())
                text = it->is_string() ? QString::fromStdString(it->get<std::string>()) : QString::fromStdString(it->dump());
            bool ok = false;
            count = text.toLongLong(&ok);
            if (!ok)
                count = 0;
        }
        count = std::clamp(count, 0LL, 20LL);
        for (long long i = 0; i < count; ++i) {
            nlohmann::ordered_json box;
            box["size"] = size;
            box["frames"] = 10;
            box["role"] = std::string(size) == "deep" ? "brood" : "super_";
            boxes.push_back(box);
        }
    }
    if (boxes.empty())
        return std::nullopt;
    nlohmann::ordered_json equipment;
    equipment["unit"] = "frame";
    equipment["boxes"] = boxes;
    return QString::fromStdString(equipment.dump());
}

} // namespace vd
