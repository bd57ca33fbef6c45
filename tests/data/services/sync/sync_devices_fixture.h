#pragma once

#include "data/db/garden_database.h"
#include "data/services/sync/sync_service.h"
#include "data/services/sync/sync_table_rules.h"
#include "data/table/table_base.h"
#include "platform/clock.h"
#include "platform/standard_folders.h"
#include "support/fake_plugins.h"
#include "support/temp_database.h"

#include <QDir>
#include <QRegularExpression>
#include <QTemporaryDir>
#include <gtest/gtest.h>

namespace vd::test {

using SyncJson = nlohmann::ordered_json;

// Two installations, each with its own database file and documents folder, that trade deltas
// through their JSON text as the network carries them.
class SyncDevicesTest : public ::testing::Test {
protected:
    static constexpr std::int64_t kNow = 1'750'000'000; // 2025-06-15 15:06:40 UTC

    enum class Device { a, b };

    void SetUp() override { setNow(kNow); }
    void TearDown() override {
        Clock::reset();
        StandardFolders::clearOverrides();
    }

    static QDateTime at(std::int64_t seconds) { return QDateTime::fromSecsSinceEpoch(seconds); }
    static QDateTime epoch() { return at(0); }
    void setNow(std::int64_t seconds) { Clock::setFixed(at(seconds)); }

    GardenDatabase& db(Device d) { return d == Device::a ? m_a.db() : m_b.db(); }
    GardenDatabase& a() { return m_a.db(); }
    GardenDatabase& b() { return m_b.db(); }
    QString documents(Device d) const {
        return QDir(d == Device::a ? m_docsA.path() : m_docsB.path()).filePath(QStringLiteral("documents"));
    }
    // The standard folders of the device about to work.
    void actAs(Device d) {
        QDir().mkpath(documents(d));
        StandardFolders::overrideDocuments(documents(d));
    }

    SyncCollection collect(Device d, const QDateTime& since = epoch(),
                           const std::optional<QStringList>& want = std::nullopt) {
        actAs(d);
        return SyncService(db(d)).collectSince(since, want);
    }
    static SyncDelta overTheWire(const SyncDelta& delta) {
        return SyncDelta::fromJson(SyncJson::parse(delta.toJson().dump()));
    }
    SyncApplyReport apply(Device d, const SyncDelta& delta) {
        actAs(d);
        return SyncService(db(d)).applyDelta(overTheWire(delta));
    }

    // A delta from a peer device holding the given rows of one table.
    SyncDelta peerDelta(const QString& table, std::vector<SyncJson> rows) {
        SyncDelta delta;
        delta.fromDeviceId = QStringLiteral("peer-device");
        delta.collectedAt = Clock::now();
        if (!rows.empty())
            delta.tables[table] = std::move(rows);
        return delta;
    }

    static void insertRow(GardenDatabase& db, const QString& table, const SyncJson& row) {
        QStringList names, marks;
        SqlValues values;
        for (const auto& [key, value] : row.items()) {
            names << u'"' + QString::fromStdString(key) + u'"';
            marks << QStringLiteral("?");
            values.push_back(sqlValueFromJson(value));
        }
        db.execute(QStringLiteral("INSERT INTO \"%1\" (%2) VALUES (%3)")
                       .arg(table, names.join(QStringLiteral(", ")), marks.join(QStringLiteral(", "))),
                   values);
    }
    static std::optional<SyncJson> rowOf(GardenDatabase& db, const QString& table, const QString& where,
                                         const SqlValues& binds) {
        const auto row =
            db.selectFirst(QStringLiteral("SELECT * FROM \"%1\" WHERE %2").arg(table, where), binds);
        if (!row)
            return std::nullopt;
        return row->toStoredMap();
    }
    static std::optional<SyncJson> rowById(GardenDatabase& db, const QString& table, const QString& id) {
        return rowOf(db, table, QStringLiteral("id = ?"), {id});
    }

    // A crop "crop-<id>", its variety "v-<id>" and the planting `id`.
    static void addVarietyAndPlanting(GardenDatabase& db, const QString& id) {
        insertRow(
            db, QStringLiteral("crops"),
            SyncJson{{"id", ("crop-" + id).toStdString()}, {"name", "Crop"}, {"updated_at", kNow - 500}});
        insertRow(db, QStringLiteral("varieties"),
                  SyncJson{{"id", ("v-" + id).toStdString()},
                           {"crop_id", ("crop-" + id).toStdString()},
                           {"name", "Variety"},
                           {"updated_at", kNow - 500}});
        insertRow(db, QStringLiteral("plantings"),
                  SyncJson{{"id", id.toStdString()},
                           {"variety_id", ("v-" + id).toStdString()},
                           {"started_method", "directSow"},
                           {"started_date", kNow - 500},
                           {"updated_at", kNow - 500}});
    }
    // The profile "me" and its place "prop".
    static void addPlace(GardenDatabase& db) {
        insertRow(db, QStringLiteral("user_profile"), SyncJson{{"id", "me"}, {"updated_at", kNow - 500}});
        insertRow(db, QStringLiteral("properties"),
                  SyncJson{{"id", "prop"},
                           {"user_profile_id", "me"},
                           {"status", "active"},
                           {"created_at", kNow - 500},
                           {"updated_at", kNow - 500}});
    }
    static SqlValue scalarIn(GardenDatabase& db, const QString& sql) {
        const auto row = db.selectFirst(sql);
        return row && row->size() > 0 ? row->at(0) : SqlValue{};
    }

    // Every synced table's rows in key order, one text per table: what a dump of the file shows,
    // less the user's own keys, which never travel, and less the profile: each installation keeps
    // its own, into which the peer's merges, and takes the peer's rows as its profile's.
    static std::map<QString, std::string> syncedContent(GardenDatabase& db) {
        std::map<QString, std::string> out;
        for (const auto& rule : kSyncTableRules) {
            const QString table = QString::fromLatin1(rule.name.data(), qsizetype(rule.name.size()));
            if (table == QLatin1String("user_profile"))
                continue;
            QStringList order;
            for (std::size_t i = 0; i < rule.keyCount(); ++i)
                order << u'"' + QString::fromLatin1(rule.keys[i].data(), qsizetype(rule.keys[i].size())) +
                             u'"';
            SyncJson rows = SyncJson::array();
            for (const auto& row :
                 db.select(QStringLiteral("SELECT * FROM \"%1\" ORDER BY %2").arg(table, order.join(u',')))) {
                SyncJson json = row.toStoredMap();
                json.erase("api_keys_json");
                json.erase("user_profile_id");
                rows.push_back(std::move(json));
            }
            out[table] = rows.dump();
        }
        return out;
    }

    // Rows for every synced table made from the schema: `count` per table, keys and texts
    // prefixed by `prefix`, each reference pointing at the parent row of the same number.
    static void plantGarden(GardenDatabase& db, const QString& prefix, int count, std::int64_t stampedAt) {
        db.transaction([&] {
            db.execute(QStringLiteral("PRAGMA defer_foreign_keys = 1"));
            for (const auto& rule : kSyncTableRules) {
                const auto* decl = GardenDatabase::declarationNamed(
                    QString::fromLatin1(rule.name.data(), qsizetype(rule.name.size())));
                for (int n = 0; n < count; ++n) {
                    SyncJson row = SyncJson::object();
                    for (const auto& column : decl->columns)
                        row[column.sqlName] = sqlValueToJson(madeValue(*decl, column, n, prefix, stampedAt));
                    insertRow(db, decl->name, row);
                }
            }
            // Built-in types come with each installation's catalogue, never through sync.
            db.execute(QStringLiteral("UPDATE treatment_types SET source = 'user'"));
        });
    }

private:
    static SqlValue madeValue(const TableDeclaration& decl, const ColumnInfo& column, int n,
                              const QString& prefix, std::int64_t stampedAt) {
        static const QRegularExpression reference(QStringLiteral("REFERENCES (\\w+) \\((\\w+)\\)"));
        const auto match = reference.match(QString::fromLatin1(column.constraint));
        if (match.hasMatch()) {
            const auto* parent = GardenDatabase::declarationNamed(match.captured(1));
            const auto* parentColumn = parent ? parent->column(match.captured(2)) : nullptr;
            if (parentColumn && parentColumn != &column)
                return madeValue(*parent, *parentColumn, n, prefix, stampedAt);
        }
        switch (column.kind) {
        case ColumnKind::integer:
            return std::int64_t{n + 1};
        case ColumnKind::real:
            return n + 0.25;
        case ColumnKind::boolean:
            return std::int64_t{n % 2};
        case ColumnKind::dateTime:
            return std::int64_t{stampedAt + n};
        case ColumnKind::enumByName:
            if (column.enumNames) {
                const auto& names = column.enumNames().values;
                return names[std::size_t(n) % names.size()];
            }
            break;
        default:
            break;
        }
        return QStringLiteral("%1-%2-%3-%4")
            .arg(prefix, decl.name, QString::fromLatin1(column.sqlName))
            .arg(n);
    }

    TempDatabase m_a;
    TempDatabase m_b;
    QTemporaryDir m_docsA;
    QTemporaryDir m_docsB;

protected:
    FakePlatform platform;
};

} // namespace vd::test
