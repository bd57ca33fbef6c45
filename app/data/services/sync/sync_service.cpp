#include "data/services/sync/sync_service.h"
#include "data/table/column_value_check.h"

#include "data/db/connection.h"
#include "data/db/garden_database.h"
#include "data/repositories/device_identity_repository.h"
#include "data/repositories/reminder_identity.h"
#include "data/repositories/tombstone_repository.h"
#include "data/repositories/tombstone_row_key.h"
#include "data/repositories/user_profile_repository.h"
#include "data/services/notifications/notification_service.h"
#include "data/services/sync/sync_arrivals.h"
#include "data/services/sync/sync_exception.h"
#include "data/services/sync/sync_issue_log.h"
#include "data/services/sync/sync_photo_files.h"
#include "data/table/table_base.h"
#include "data/tables/deleted_rows_table.h"
#include "platform/clock.h"

#include <QDebug>
#include <algorithm>
#include <limits>
#include <map>
#include <stdexcept>

namespace vd {

namespace {

// Thrown inside the apply transaction to undo it and apply again without the rows found orphaned.
struct SyncApplyAgainWithout {};

const QString kUpdatedAt = QStringLiteral("updated_at");

// The column of a table's rows that names the profile they belong to; none for other tables.
const char* syncProfileColumn(const QString& table) {
    if (table == QLatin1String("user_profile"))
        return "id";
    for (const char* owned : UserProfileRepository::kProfileOwnedTables)
        if (table == QLatin1String(owned))
            return "user_profile_id";
    return nullptr;
}

// The row as this installation takes it: another profile's id replaced by its own profile's.
const nlohmann::ordered_json& ownProfileRow(const char* column, const nlohmann::ordered_json& row,
                                            const std::optional<QString>& ownProfile,
                                            nlohmann::ordered_json& mapped) {
    if (!column || !ownProfile)
        return row;
    const auto named = row.find(column);
    if (named == row.end() || !named->is_string() || named->get<std::string>() == ownProfile->toStdString())
        return row;
    mapped = row;
    mapped[column] = ownProfile->toStdString();
    return mapped;
}
constexpr std::size_t kKeyPrefetchRows = 500;
const QString kApiKeysColumn = QStringLiteral("api_keys_json");

QString syncRuleColumn(std::string_view column) {
    return QString::fromLatin1(column.data(), static_cast<qsizetype>(column.size()));
}

QString quotedName(const QString& name) {
    return u'"' + name + u'"';
}

QString whereColumnsMatch(const QStringList& columns) {
    QStringList parts;
    for (const QString& column : columns)
        parts << quotedName(column) + QStringLiteral(" = ?");
    return parts.join(QStringLiteral(" AND "));
}

// The names of one rule as texts, made once: every row of a delta asks for them.
struct SyncRuleNames {
    QString table;
    QStringList keys;
    QStringList uniqueKeys;
    std::vector<std::string> keyJsonNames;
    QString selectByKey;
    QString selectByUnique;
};

const SyncRuleNames& syncNamesOf(const SyncTableRule& rule) {
    static const std::vector<SyncRuleNames> names = [] {
        std::vector<SyncRuleNames> out;
        for (const auto& r : kSyncTableRules) {
            SyncRuleNames n;
            n.table = syncRuleColumn(r.name);
            for (std::size_t i = 0; i < r.keyCount(); ++i) {
                n.keys << syncRuleColumn(r.keys[i]);
                n.keyJsonNames.emplace_back(r.keys[i]);
            }
            for (std::size_t i = 0; i < r.uniqueKeyCount(); ++i)
                n.uniqueKeys << syncRuleColumn(r.uniqueKeys[i]);
            n.selectByKey = QStringLiteral("SELECT * FROM ") + quotedName(n.table) +
                            QStringLiteral(" WHERE ") + whereColumnsMatch(n.keys);
            if (!n.uniqueKeys.isEmpty())
                n.selectByUnique = QStringLiteral("SELECT * FROM ") + quotedName(n.table) +
                                   QStringLiteral(" WHERE ") + whereColumnsMatch(n.uniqueKeys);
            out.push_back(std::move(n));
        }
        return out;
    }();
    return names[static_cast<std::size_t>(&rule - kSyncTableRules.data())];
}

const QString& syncRuleTable(const SyncTableRule& rule) {
    return syncNamesOf(rule).table;
}

const QStringList& syncKeyColumns(const SyncTableRule& rule) {
    return syncNamesOf(rule).keys;
}

const QStringList& syncUniqueColumns(const SyncTableRule& rule) {
    return syncNamesOf(rule).uniqueKeys;
}

// The key of a row as SQL text, the form tombstones and the arrival book name it by.
QString syncKeyExpression(const SyncTableRule& rule) {
    QStringList parts;
    for (const QString& key : syncKeyColumns(rule))
        parts << QStringLiteral("CAST(%1 AS TEXT)").arg(quotedName(key));
    return parts.join(QStringLiteral(" || ',' || "));
}

// A peer's JSON value as a stored value: a list only of byte values, never an object.
SqlValue syncIncomingValue(const nlohmann::ordered_json& value) {
    if (value.is_object())
        throw std::invalid_argument("a column value may not be an object");
    if (value.is_number_unsigned() &&
        value.get<std::uint64_t>() > std::uint64_t(std::numeric_limits<std::int64_t>::max()))
        throw std::invalid_argument("an integer beyond 64 bits");
    if (value.is_array())
        for (const auto& byte : value)
            if (!byte.is_number_integer() || byte.get<std::int64_t>() < 0 || byte.get<std::int64_t>() > 255)
                throw std::invalid_argument("a list value must hold byte values");
    return sqlValueFromJson(value);
}

// A key value of a peer's row as text; nothing when absent or null.
std::optional<QString> syncJsonKeyText(const nlohmann::ordered_json& row, const std::string& column) {
    const auto it = row.find(column);
    if (it == row.end() || it->is_null())
        return std::nullopt;
    if (it->is_string())
        return QString::fromStdString(it->get<std::string>());
    return QString::fromStdString(it->dump());
}

// The row's key as tombstones and the arrival book name it; nothing when a key value is missing.
std::optional<QString> syncRowIdentity(const SyncTableRule& rule, const nlohmann::ordered_json& row) {
    QStringList values;
    for (const std::string& key : syncNamesOf(rule).keyJsonNames) {
        const auto text = syncJsonKeyText(row, key);
        if (!text)
            return std::nullopt;
        values << *text;
    }
    return TombstoneRowKey::join(values);
}

// How a failure names the row: its first key value, or every key value ("null" for a missing one).
QString syncFailureRowId(const SyncTableRule& rule, const nlohmann::ordered_json& row) {
    const auto& keys = syncNamesOf(rule).keyJsonNames;
    if (const auto first = syncJsonKeyText(row, keys.front()))
        return *first;
    QStringList values;
    for (const std::string& key : keys)
        values << syncJsonKeyText(row, key).value_or(QStringLiteral("null"));
    return values.join(u',');
}

int syncTypeRank(const SqlValue& v) {
    if (isNull(v))
        return 0;
    if (std::holds_alternative<std::int64_t>(v) || std::holds_alternative<double>(v))
        return 1;
    return std::holds_alternative<QString>(v) ? 2 : 3;
}

// One total order of stored values, the same on every device: null, numbers, texts, bytes.
int compareSyncValues(const SqlValue& a, const SqlValue& b) {
    const int rankA = syncTypeRank(a);
    const int rankB = syncTypeRank(b);
    if (rankA != rankB)
        return rankA < rankB ? -1 : 1;
    switch (rankA) {
    case 1: {
        const auto* intA = std::get_if<std::int64_t>(&a);
        const auto* intB = std::get_if<std::int64_t>(&b);
        if (intA && intB)
            return *intA < *intB ? -1 : *intA > *intB ? 1 : 0;
        const double x = intA ? double(*intA) : std::get<double>(a);
        const double y = intB ? double(*intB) : std::get<double>(b);
        return x < y ? -1 : x > y ? 1 : 0;
    }
    case 2: {
        const int c = std::get<QString>(a).compare(std::get<QString>(b), Qt::CaseSensitive);
        return c < 0 ? -1 : c > 0 ? 1 : 0;
    }
    case 3: {
        const int c = std::get<QByteArray>(a).compare(std::get<QByteArray>(b));
        return c < 0 ? -1 : c > 0 ? 1 : 0;
    }
    default:
        return 0;
    }
}

std::optional<qint64> syncSecondsOf(const SqlValue& v) {
    if (const auto* i = std::get_if<std::int64_t>(&v))
        return *i;
    if (const auto* d = std::get_if<double>(&v))
        return static_cast<qint64>(*d);
    return std::nullopt;
}

} // namespace

struct SyncService::Pass {
    Pass(const SyncDelta& d, QString own)
        : delta(d)
        , ownId(std::move(own)) {}

    const SyncDelta& delta;
    QString ownId;
    // This installation's profile: a peer's profile and the rows naming it are taken as this one's.
    std::optional<QString> ownProfile;
    // Kept from one attempt to the next.
    std::set<std::pair<QString, QString>> excludedRows; // (table, row key)
    std::set<std::size_t> excludedTombstones;
    std::vector<SyncRowFailure> orphanFailures;
    // This attempt's.
    std::vector<SyncRowFailure> failures;
    QHash<QString, QSet<QString>> written;                 // table -> row keys
    QSet<QString> changed;                                 // tables written, reported at the end
    QSet<QString> tombstonedTables;                        // tables with a tombstone here
    std::map<QString, std::vector<std::size_t>> deletedBy; // table -> tombstones that deleted a row
    std::optional<QSet<QString>> presentKeys;              // keys of the table being applied, when read

    void restart() {
        failures.clear();
        written.clear();
        changed.clear();
        tombstonedTables.clear();
        deletedBy.clear();
    }
};

SyncService::SyncService(GardenDatabase& db)
    : m_db(db) {}

const QSet<QString>& SyncService::localColumnsFor(const QString& table) {
    auto it = m_columns.find(table);
    if (it == m_columns.end()) {
        QSet<QString> names;
        if (const TableDeclaration* decl = GardenDatabase::declarationNamed(table))
            for (const QString& name : decl->columnNames())
                names.insert(name);
        it = m_columns.insert(table, names);
    }
    return *it;
}

// ---- Collection ----

namespace {

// Whether a table's rows may refer to other rows of the same table: such a table is never cut
// between pages, so that a row and the one it refers to arrive together.
bool syncRefersToItself(const SyncTableRule& rule) {
    const TableDeclaration* decl = GardenDatabase::declarationNamed(syncRuleTable(rule));
    if (!decl)
        return false;
    for (const auto& column : decl->columns)
        if (column.referencedTable() == decl->name)
            return true;
    return false;
}

// The conditions on a table's rows that a delta since a time sends: changed or arrived since then
// (every photo row), and the rule's own filter.
void syncSentRows(const SyncTableRule& rule, qint64 sinceSeconds, QStringList& conditions, SqlValues& binds) {
    const QString& table = syncRuleTable(rule);
    if (table != QLatin1String("photos")) {
        conditions << QStringLiteral("(%1 >= ? OR %2)")
                          .arg(quotedName(syncRuleColumn(rule.timestampColumn)),
                               SyncArrivals::arrivedRowCondition(syncKeyExpression(rule)));
        binds.insert(binds.end(), {sinceSeconds, table, sinceSeconds});
    }
    if (!rule.filter.empty())
        conditions << syncRuleColumn(rule.filter);
}

// About what a stored row takes as JSON text, for the page's byte budget.
qint64 syncRowBytes(const ResultRow& row) {
    qint64 bytes = 2;
    for (int i = 0; i < row.size(); ++i) {
        bytes += row.name(i).size() + 4;
        const SqlValue& value = row.at(i);
        if (const auto* text = std::get_if<QString>(&value))
            bytes += text->size() + 2;
        else if (const auto* blob = std::get_if<QByteArray>(&value))
            bytes += blob->size() * 4;
        else
            bytes += 8;
    }
    return bytes;
}

} // namespace

SyncCollection SyncService::collectSince(const QDateTime& since,
                                         const std::optional<QStringList>& wantPhotoIds) {
    const SyncPagePosition whole = firstPage(since);
    SyncCollection out;
    out.delta = collectPage(whole, wantPhotoIds).delta;
    out.nextSince = whole.until;
    return out;
}

SyncPagePosition SyncService::firstPage(const QDateTime& since) {
    // A second back from the whole second before the first read: rows and tombstones stamped in
    // that second are sent again next time rather than lost.
    SyncPagePosition out;
    out.since = QDateTime::fromSecsSinceEpoch(std::max<qint64>(0, since.toSecsSinceEpoch()));
    out.until = QDateTime::fromSecsSinceEpoch(
        std::max(Clock::now().toSecsSinceEpoch() - 1, out.since.toSecsSinceEpoch()));
    return out;
}

qint64 SyncService::rowsSince(const QDateTime& since) {
    SyncArrivals(m_db).ensureTable();
    qint64 total = 0;
    for (const auto& rule : kSyncTableRules) {
        QStringList conditions;
        SqlValues binds;
        syncSentRows(rule, since.toSecsSinceEpoch(), conditions, binds);
        QString sql = QStringLiteral("SELECT COUNT(*) FROM ") + quotedName(syncRuleTable(rule));
        if (!conditions.isEmpty())
            sql += QStringLiteral(" WHERE ") + conditions.join(QStringLiteral(" AND "));
        if (const auto row = m_db.selectFirst(sql, binds))
            total += std::get<std::int64_t>(row->at(0));
    }
    return total;
}

std::vector<SyncTombstone> SyncService::tombstonesSince(const QDateTime& since) {
    SyncArrivals(m_db).ensureTable();
    const qint64 sinceSeconds = since.toSecsSinceEpoch();
    std::vector<SyncTombstone> out;
    for (const auto& row : m_db.deletedRows().select(QStringLiteral("\"deleted_at\" > ? OR ") +
                                                         SyncArrivals::arrivedTombstoneCondition(),
                                                     {sinceSeconds, sinceSeconds}))
        out.push_back(
            SyncTombstone{row.entityTable, row.rowId, row.deletedAt, row.deviceId, row.payloadJson});
    return out;
}

const std::vector<const SyncTableRule*>& SyncService::pagingOrder() {
    static const std::vector<const SyncTableRule*> order = [] {
        // Parents first; among tables free to go, the rules' own order. A cycle between tables
        // (none today) would leave its tables in the rules' order at the end.
        std::vector<const SyncTableRule*> out;
        std::vector<bool> placed(kSyncTableRules.size(), false);
        std::vector<std::vector<std::size_t>> parents(kSyncTableRules.size());
        for (std::size_t i = 0; i < kSyncTableRules.size(); ++i) {
            const TableDeclaration* decl =
                GardenDatabase::declarationNamed(syncRuleTable(kSyncTableRules[i]));
            if (!decl)
                continue;
            for (const auto& column : decl->columns) {
                const QString parent = column.referencedTable();
                if (parent.isEmpty() || parent == decl->name)
                    continue;
                if (const SyncTableRule* rule = syncTableRule(parent.toStdString()))
                    parents[i].push_back(std::size_t(rule - kSyncTableRules.data()));
            }
        }
        for (bool progress = true; progress;) {
            progress = false;
            for (std::size_t i = 0; i < kSyncTableRules.size(); ++i) {
                if (placed[i] || !std::all_of(parents[i].begin(), parents[i].end(),
                                              [&](std::size_t p) { return placed[p]; }))
                    continue;
                placed[i] = true;
                out.push_back(&kSyncTableRules[i]);
                progress = true;
                break;
            }
        }
        for (std::size_t i = 0; i < kSyncTableRules.size(); ++i)
            if (!placed[i])
                out.push_back(&kSyncTableRules[i]);
        return out;
    }();
    return order;
}

SyncPage SyncService::collectPage(const SyncPagePosition& from,
                                  const std::optional<QStringList>& wantPhotoIds,
                                  const std::optional<SyncPageLimits>& limits) {
    SyncArrivals(m_db).ensureTable();
    SyncPage page;
    SyncDelta& delta = page.delta;
    delta.fromDeviceId = DeviceIdentityRepository(m_db).currentId();
    const qint64 sinceSeconds = from.since.toSecsSinceEpoch();

    const auto& order = pagingOrder();
    std::size_t first = 0;
    if (!from.table.isEmpty())
        while (first < order.size() && syncRuleTable(*order[first]) != from.table)
            ++first;
    int rowsTaken = 0;
    qint64 bytesTaken = 0;
    qint64 valuesTaken = 0;
    const auto full = [&] {
        return limits && rowsTaken > 0 &&
               (rowsTaken >= limits->rows || bytesTaken >= limits->bytes || valuesTaken >= limits->values);
    };
    for (std::size_t index = first; index < order.size() && !page.next; ++index) {
        const SyncTableRule& rule = *order[index];
        const QString& table = syncRuleTable(rule);
        const bool whole = syncRefersToItself(rule);
        if (full()) {
            page.next = SyncPagePosition{from.since, from.until, table, nullptr};
            break;
        }
        QStringList conditions;
        SqlValues binds;
        syncSentRows(rule, sinceSeconds, conditions, binds);
        const QStringList& keys = syncKeyColumns(rule);
        QStringList quotedKeys;
        for (const QString& key : keys)
            quotedKeys << quotedName(key);
        if (index == first && from.after.is_array() && from.after.size() == std::size_t(keys.size())) {
            QStringList marks;
            for (const auto& value : from.after) {
                marks << QStringLiteral("?");
                binds.push_back(sqlValueFromJson(value));
            }
            conditions << QStringLiteral("(%1) > (%2)").arg(quotedKeys.join(u','), marks.join(u','));
        }
        QString sql = QStringLiteral("SELECT * FROM ") + quotedName(table);
        if (!conditions.isEmpty())
            sql += QStringLiteral(" WHERE ") + conditions.join(QStringLiteral(" AND "));
        sql += QStringLiteral(" ORDER BY ") + quotedKeys.join(u',');
        // One row past the page tells whether the table goes on.
        const int limit = limits && !whole ? std::max(1, limits->rows - rowsTaken) + 1 : 0;
        if (limit > 0)
            sql += QStringLiteral(" LIMIT %1").arg(limit);
        // Each row is made JSON as it is read: a page of long texts is never held twice.
        auto& list = delta.tables[table];
        nlohmann::ordered_json lastKey;
        std::size_t read = 0;
        m_db.connection()->selectEach(sql, binds, [&](ResultRow&& row) {
            ++read;
            // A page ends after a row whose whole key is known, so that the next starts past it.
            if (page.next || (!whole && full() && lastKey.is_array())) {
                if (!page.next)
                    page.next = SyncPagePosition{from.since, from.until, table, lastKey};
                return;
            }
            nlohmann::ordered_json json = row.toStoredMap();
            // The user's own keys never leave the device inside a row.
            if (table == QLatin1String("user_profile") && json.contains(kApiKeysColumn.toStdString()))
                json[kApiKeysColumn.toStdString()] = "{}";
            lastKey = nlohmann::ordered_json::array();
            for (const std::string& key : syncNamesOf(rule).keyJsonNames) {
                const auto it = json.find(key);
                if (it == json.end() || it->is_null() || !(it->is_string() || it->is_number())) {
                    lastKey = nullptr;
                    break;
                }
                lastKey.push_back(*it);
            }
            bytesTaken += syncRowBytes(row);
            valuesTaken += row.size() + 1; // its columns and itself, as a message counts them
            ++rowsTaken;
            list.push_back(std::move(json));
        });
        if (list.empty())
            delta.tables.erase(table);
        // Every row read was taken, up to the limit: the table may go on at the next page.
        if (!page.next && limit > 0 && read == std::size_t(limit) && lastKey.is_array())
            page.next = SyncPagePosition{from.since, from.until, table, lastKey};
    }
    if (page.next) {
        // Photo files and the photos wanted come with the last page only.
        delta.wantPhotoIds = QStringList();
        delta.collectedAt = Clock::now();
        return page;
    }

    delta.tombstones = tombstonesSince(from.since);

    std::vector<nlohmann::ordered_json> photoRows;
    for (const auto& row : m_db.select(QStringLiteral("SELECT * FROM photos ORDER BY id")))
        photoRows.push_back(row.toStoredMap());
    delta.photoBlobs = SyncPhotoFiles::read(photoRows, wantPhotoIds);
    delta.wantPhotoIds = SyncPhotoFiles::missing(photoRows);
    if (!delta.photoBlobs.empty()) {
        // The receiver writes the files of the photo rows of the same page.
        auto& sent = delta.tables[QStringLiteral("photos")];
        QSet<QString> present;
        for (const auto& row : sent)
            if (const auto id = row.find("id"); id != row.end() && id->is_string())
                present.insert(QString::fromStdString(id->get<std::string>()));
        for (const auto& row : photoRows)
            if (const auto id = row.find("id"); id != row.end() && id->is_string()) {
                const QString text = QString::fromStdString(id->get<std::string>());
                if (delta.photoBlobs.count(text) && !present.contains(text))
                    sent.push_back(row);
            }
    }
    delta.collectedAt = Clock::now();
    return page;
}

// ---- Application ----

SyncApplyReport SyncService::applyDelta(const SyncDelta& delta) {
    if (delta.schemaVersion != SyncDelta::kSchemaVersion)
        throw SyncException();
    const QString ownId = DeviceIdentityRepository(m_db).currentId();
    if (delta.fromDeviceId == ownId)
        return {};

    SyncPhotoFiles::write(delta);
    SyncArrivals(m_db).ensureTable();
    const qint64 now = Clock::nowSeconds();

    Pass pass(delta, ownId);
    pass.ownProfile = UserProfileRepository(m_db).ownProfileId();
    for (;;) {
        pass.restart();
        try {
            m_db.transaction([&] {
                // Rows may come in any order; references are checked once all are in.
                m_db.execute(QStringLiteral("PRAGMA defer_foreign_keys = 1"));
                for (const auto& row :
                     m_db.select(QStringLiteral("SELECT DISTINCT entity_table FROM deleted_rows")))
                    pass.tombstonedTables.insert(row.text(QStringLiteral("entity_table")));
                applyRows(delta, pass, now);
                applyTombstones(delta, pass, now);
                TableUpdates updates;
                for (const QString& table : std::as_const(pass.changed))
                    updates.push_back(TableUpdate{table, UpdateKind::any});
                m_db.notifyUpdates(updates);
                if (excludeOrphans(pass))
                    throw SyncApplyAgainWithout{};
            });
        } catch (const SyncApplyAgainWithout&) {
            continue;
        }
        break;
    }

    SyncApplyReport report;
    report.failures = std::move(pass.failures);
    report.failures.insert(report.failures.end(), pass.orphanFailures.begin(), pass.orphanFailures.end());
    if (!report.failures.empty())
        SyncIssueLog::record(report.failures);

    const auto reminders = delta.tables.find(QStringLiteral("reminders"));
    if (reminders != delta.tables.end() && !reminders->second.empty()) {
        try {
            for (const QString& id : ReminderIdentity::collapseDuplicates(m_db)) {
                try {
                    NotificationService::instance().cancel(NotificationService::idFor(id));
                } catch (const std::exception&) {
                }
            }
        } catch (const std::exception& error) {
            qDebug().noquote() << "Sync: duplicate-task collapse failed: " + QString::fromUtf8(error.what());
        }
    }
    return report;
}

void SyncService::applyRows(const SyncDelta& delta, Pass& pass, qint64 now) {
    SyncArrivals arrivals(m_db);
    for (const auto& rule : kSyncTableRules) {
        const QString table = syncRuleTable(rule);
        const auto rows = delta.tables.find(table);
        if (rows == delta.tables.end())
            continue;
        // Many rows: a few reads of which of their keys are here spare a lookup for each row
        // that is new. Only the delta's own keys are read, however large the table.
        pass.presentKeys.reset();
        if (rows->second.size() >= kKeyPrefetchRows && table != QLatin1String("user_profile"))
            pass.presentKeys = presentKeysOf(rule, rows->second);
        QSet<QString>& written = pass.written[table];
        const char* profileColumn = syncProfileColumn(table);
        for (const auto& original : rows->second) {
            nlohmann::ordered_json mapped;
            const nlohmann::ordered_json& row =
                ownProfileRow(profileColumn, original, pass.ownProfile, mapped);
            const auto identity = syncRowIdentity(rule, row);
            if (identity && pass.excludedRows.count({table, *identity}))
                continue;
            try {
                m_db.transaction([&] {
                    if (!upsertRow(rule, row, identity, now, pass) || !identity)
                        return;
                    // A first profile (a restore from another device) becomes this installation's.
                    if (profileColumn && !pass.ownProfile && table == QLatin1String("user_profile"))
                        pass.ownProfile = *identity;
                    written.insert(*identity);
                    if (pass.presentKeys)
                        pass.presentKeys->insert(*identity);
                    arrivals.noteRow(table, *identity, now);
                });
            } catch (const std::exception& error) {
                pass.failures.push_back(
                    SyncRowFailure{table, syncFailureRowId(rule, row), QString::fromUtf8(error.what())});
            }
        }
    }
}

std::optional<QSet<QString>> SyncService::presentKeysOf(const SyncTableRule& rule,
                                                        const std::vector<nlohmann::ordered_json>& rows) {
    // By the first key column, which the table's key index leads with.
    const std::string& first = syncNamesOf(rule).keyJsonNames.front();
    std::vector<SqlValue> values;
    values.reserve(rows.size());
    QSet<QString> seen;
    for (const auto& row : rows) {
        const auto it = row.find(first);
        if (it == row.end() || it->is_null())
            continue; // no key: never looked up
        try {
            SqlValue value = syncIncomingValue(*it);
            if (rule.keyCount() == 1)
                values.push_back(std::move(value));
            else if (const QString text = QString::fromStdString(it->dump()); !seen.contains(text)) {
                seen.insert(text);
                values.push_back(std::move(value));
            }
        } catch (const std::exception&) {
            return std::nullopt; // such a row fails on its own; the rest are looked up one by one
        }
    }
    QSet<QString> keys;
    constexpr std::size_t kChunk = 500;
    const QString head = QStringLiteral("SELECT ") + syncKeyExpression(rule) + QStringLiteral(" AS k FROM ") +
                         quotedName(syncRuleTable(rule)) + QStringLiteral(" WHERE ") +
                         quotedName(syncKeyColumns(rule).front()) + QStringLiteral(" IN (");
    for (std::size_t at = 0; at < values.size(); at += kChunk) {
        const std::size_t count = std::min(kChunk, values.size() - at);
        QStringList marks;
        for (std::size_t i = 0; i < count; ++i)
            marks << QStringLiteral("?");
        const SqlValues binds(values.begin() + qsizetype(at), values.begin() + qsizetype(at + count));
        for (const auto& key : m_db.select(head + marks.join(u',') + u')', binds))
            keys.insert(key.text(QStringLiteral("k")));
    }
    return keys;
}

std::optional<ResultRow> SyncService::localRow(const SyncTableRule& rule, const SqlValues& keyValues) {
    return m_db.selectFirst(syncNamesOf(rule).selectByKey, keyValues);
}

bool SyncService::locallyTombstoned(const QString& table, const QString& rowId,
                                    std::optional<qint64> incomingTime) {
    const auto tombstone = m_db.selectFirst(
        QStringLiteral("SELECT deleted_at FROM deleted_rows WHERE entity_table = ? AND row_id = ?"),
        {table, rowId});
    if (!tombstone)
        return false;
    if (!incomingTime)
        return true;
    // On a tie the deletion wins.
    return tombstone->integer(QStringLiteral("deleted_at")) >= *incomingTime;
}

const std::optional<QString>& SyncService::localColumnNamed(const SyncTableRule& rule,
                                                            const std::string& key) {
    auto& names = m_names[&rule];
    auto it = names.find(key);
    if (it == names.end()) {
        const QString table = syncRuleTable(rule);
        const QString name = QString::fromStdString(key);
        // Unknown columns are dropped; a peer's keys are never taken in.
        const bool taken = localColumnsFor(table).contains(name) &&
                           !(table == QLatin1String("user_profile") && name == kApiKeysColumn);
        it = names.emplace(key, taken ? std::optional<QString>(name) : std::nullopt).first;
    }
    return it->second;
}

bool SyncService::upsertRow(const SyncTableRule& rule, const nlohmann::ordered_json& row,
                            const std::optional<QString>& identity, qint64 now, Pass& pass) {
    const QString& table = syncRuleTable(rule);
    std::vector<Column> columns;
    columns.reserve(row.size());
    const TableDeclaration* decl = GardenDatabase::declarationNamed(table);
    for (const auto& [key, value] : row.items())
        if (const auto& name = localColumnNamed(rule, key)) {
            SqlValue stored = syncIncomingValue(value);
            // What this program could not read back is refused here, as a restore refuses it.
            if (const ColumnInfo* info = decl ? decl->column(*name) : nullptr)
                if (const auto why = unreadableValue(*info, stored))
                    throw std::invalid_argument("the row holds " + why->toStdString());
            columns.push_back(Column{*name, std::move(stored)});
        }
    if (columns.empty())
        return false;
    const auto columnAt = [&](const QString& name) -> Column* {
        for (auto& c : columns)
            if (c.name == name)
                return &c;
        return nullptr;
    };

    // A clock far ahead would win every conflict from now on.
    const QString timestampName = syncRuleColumn(rule.timestampColumn);
    std::optional<qint64> stamp;
    if (Column* c = columnAt(timestampName)) {
        stamp = syncSecondsOf(c->value);
        if (stamp && *stamp > now + kFutureSlackSeconds) {
            qInfo().noquote() << QStringLiteral("Sync: a %1 row's %2 lies in the future; taken as now")
                                     .arg(table, timestampName);
            c->value = std::int64_t{now};
            stamp = now;
        }
    }

    SqlValues keyValues;
    for (const QString& key : syncKeyColumns(rule)) {
        const Column* c = columnAt(key);
        if (!c || isNull(c->value)) {
            if (rule.keyCount() == 1)
                return false;
            keyValues.clear();
            break;
        }
        keyValues.push_back(c->value);
    }
    const std::optional<qint64> incomingTime = rule.hasUpdatedAt() ? stamp : std::nullopt;

    std::optional<ResultRow> target;
    const bool knownAbsent = pass.presentKeys && identity && !pass.presentKeys->contains(*identity);
    if (!keyValues.empty() && !knownAbsent)
        target = localRow(rule, keyValues);
    if (!target && rule.uniqueKeyCount() > 0) {
        // Another row may hold the same natural key (the same planting and year) under its own id.
        SqlValues uniqueValues;
        for (const QString& name : syncUniqueColumns(rule))
            if (const Column* c = columnAt(name); c && !isNull(c->value))
                uniqueValues.push_back(c->value);
        if (uniqueValues.size() == rule.uniqueKeyCount())
            target = m_db.selectFirst(syncNamesOf(rule).selectByUnique, uniqueValues);
    }

    StatementTexts& texts = m_statements[&rule];
    QStringList names;
    names.reserve(qsizetype(columns.size()));
    SqlValues binds;
    binds.reserve(columns.size() + 2);
    for (const auto& c : columns) {
        names << c.name;
        binds.push_back(c.value);
    }
    if (names != texts.columns) {
        QStringList sets, quoted, marks;
        for (const QString& name : names) {
            sets << quotedName(name) + QStringLiteral(" = ?");
            quoted << quotedName(name);
            marks << QStringLiteral("?");
        }
        texts.columns = names;
        texts.update = QStringLiteral("UPDATE ") + quotedName(table) + QStringLiteral(" SET ") +
                       sets.join(QStringLiteral(", ")) + QStringLiteral(" WHERE ") +
                       whereColumnsMatch(syncKeyColumns(rule));
        texts.insert = QStringLiteral("INSERT INTO ") + quotedName(table) + QStringLiteral(" (") +
                       quoted.join(QStringLiteral(", ")) + QStringLiteral(") VALUES (") +
                       marks.join(QStringLiteral(", ")) + u')';
    }

    if (target) {
        if (!incomingWins(rule, columns, incomingTime, *target))
            return false;
        for (const QString& key : syncKeyColumns(rule))
            binds.push_back(target->value(key));
        if (m_db.execute(texts.update, binds) == 0)
            return false;
        pass.changed.insert(table);
        return true;
    }

    if (pass.tombstonedTables.contains(table)) {
        if (identity) {
            // The row's own time (its edit, or for a table without `updated_at` the time it was
            // made) tells a row made again, a link or a mute under the same key, from the deleted one.
            if (locallyTombstoned(table, *identity, stamp))
                return false;
        }
    }
    m_db.execute(texts.insert, binds);
    pass.changed.insert(table);
    return true;
}

bool SyncService::incomingWins(const SyncTableRule& rule, const std::vector<Column>& columns,
                               std::optional<qint64> incomingTime, const ResultRow& local) {
    const auto incomingValue = [&](const QString& name) -> const SqlValue* {
        for (const auto& c : columns)
            if (c.name == name)
                return &c.value;
        return nullptr;
    };
    if (rule.name == "reminders") {
        const QString status = QStringLiteral("status");
        const bool localDone = ReminderIdentity::isDone(local.text(status));
        const SqlValue* incoming = incomingValue(status);
        const bool incomingDone = incoming && ReminderIdentity::isDone(sqlValueText(*incoming));
        if (localDone != incomingDone)
            return incomingDone;
    }
    if (rule.hasUpdatedAt()) {
        const std::optional<qint64> localTime = syncSecondsOf(local.value(kUpdatedAt));
        if (!incomingTime) {
            if (localTime)
                return false; // a row without a time never replaces a stamped one
        } else if (!localTime) {
            return true;
        } else if (*incomingTime != *localTime) {
            return *incomingTime > *localTime;
        }
    }
    // A tie: the same choice on both sides, the greater values column by column in name order.
    std::vector<const Column*> ordered;
    for (const auto& c : columns)
        ordered.push_back(&c);
    std::sort(ordered.begin(), ordered.end(),
              [](const Column* a, const Column* b) { return a->name < b->name; });
    for (const Column* c : ordered) {
        const int order = compareSyncValues(c->value, local.value(c->name));
        if (order != 0)
            return order > 0;
    }
    return false;
}

void SyncService::applyTombstones(const SyncDelta& delta, Pass& pass, qint64 now) {
    for (std::size_t i = 0; i < delta.tombstones.size(); ++i) {
        if (pass.excludedTombstones.count(i))
            continue;
        const SyncTombstone& tombstone = delta.tombstones[i];
        try {
            m_db.transaction([&] {
                if (applyTombstone(tombstone, pass, now))
                    pass.deletedBy[tombstone.entityTable].push_back(i);
            });
        } catch (const std::exception& error) {
            pass.failures.push_back(
                SyncRowFailure{tombstone.entityTable, tombstone.rowId, QString::fromUtf8(error.what())});
        }
    }
}

bool SyncService::applyTombstone(const SyncTombstone& tombstone, Pass& pass, qint64 now) {
    const SyncTableRule* rule = syncTableRule(tombstone.entityTable.toStdString());
    // Not a synced table: nothing is deleted, and the tombstone is not kept. Nor is a peer's
    // deletion of a profile: this installation's profile is its own (and takes every place along).
    if (!rule || rule->name == "user_profile")
        return false;
    const auto keys = TombstoneRowKey::split(tombstone.rowId, static_cast<qsizetype>(rule->keyCount()));
    if (!keys)
        return false;
    const QDateTime deletedAt = tombstone.deletedAt;
    if (deletedAt.toSecsSinceEpoch() > now + kFutureSlackSeconds)
        throw std::runtime_error("The deletion is dated in the future");
    const qint64 deletedSeconds = deletedAt.toSecsSinceEpoch();
    const QString device =
        tombstone.fromDeviceId.isEmpty() ? pass.delta.fromDeviceId : tombstone.fromDeviceId;

    // A row changed after the deletion stays; one changed in the same second goes, as an incoming
    // row loses to a tombstone of its second.
    bool rowStays = false;
    if (rule->hasUpdatedAt()) {
        SqlValues keyValues(keys->begin(), keys->end());
        if (const auto local = localRow(*rule, keyValues))
            if (const auto localTime = syncSecondsOf(local->value(kUpdatedAt)))
                rowStays = *localTime > deletedSeconds;
    }
    TombstoneRepository tombstones(m_db);
    // The repository keeps rows edited in the deletion's own second; here that second deletes.
    const bool deleted =
        !rowStays && tombstones.apply(deletedAt.addSecs(1), tombstone.entityTable, device, tombstone.rowId);

    bool kept = false;
    if (device != pass.ownId) {
        const auto existing =
            m_db.deletedRows().selectOne(QStringLiteral("\"entity_table\" = ? AND \"row_id\" = ?"),
                                         {tombstone.entityTable, tombstone.rowId});
        const bool news = !existing || deletedAt > existing->deletedAt ||
                          (tombstone.payloadJson && existing->payloadJson != tombstone.payloadJson);
        if (news) {
            tombstones.persistIncoming(deletedAt, tombstone.entityTable, device, tombstone.payloadJson,
                                       tombstone.rowId);
            kept = true;
        }
    }
    if (deleted || kept)
        SyncArrivals(m_db).noteTombstone(tombstone.entityTable, tombstone.rowId, now);
    return deleted;
}

std::map<QString, int> SyncService::rowsDeletedBy(const SyncDelta& delta) {
    std::map<QString, int> out;
    const qint64 now = Clock::nowSeconds();
    const QString ownId = DeviceIdentityRepository(m_db).currentId();
    if (delta.fromDeviceId == ownId)
        return out;
    for (const SyncTombstone& tombstone : delta.tombstones) {
        const SyncTableRule* rule = syncTableRule(tombstone.entityTable.toStdString());
        if (rule && rule->name == "user_profile")
            continue;
        const auto keys =
            rule ? TombstoneRowKey::split(tombstone.rowId, static_cast<qsizetype>(rule->keyCount()))
                 : std::nullopt;
        const qint64 deletedSeconds = tombstone.deletedAt.toSecsSinceEpoch();
        const QString device = tombstone.fromDeviceId.isEmpty() ? delta.fromDeviceId : tombstone.fromDeviceId;
        if (!keys || deletedSeconds > now + kFutureSlackSeconds || device == ownId)
            continue;
        const auto local = localRow(*rule, SqlValues(keys->begin(), keys->end()));
        if (!local)
            continue;
        if (rule->hasUpdatedAt())
            if (const auto localTime = syncSecondsOf(local->value(kUpdatedAt));
                localTime && *localTime > deletedSeconds)
                continue;
        ++out[tombstone.entityTable];
    }
    return out;
}

bool SyncService::excludeOrphans(Pass& pass) {
    QSet<QString> tables;
    for (auto it = pass.written.cbegin(); it != pass.written.cend(); ++it)
        tables.insert(it.key());
    if (!pass.deletedBy.empty())
        for (const auto* decl : GardenDatabase::allDeclarations())
            for (const auto& column : decl->columns)
                if (pass.deletedBy.count(column.referencedTable()))
                    tables.insert(decl->name);

    bool found = false;
    for (const QString& table : tables) {
        const SyncTableRule* rule = syncTableRule(table.toStdString());
        for (const auto& violation :
             m_db.select(QStringLiteral("PRAGMA foreign_key_check(") + quotedName(table) + u')')) {
            const QString parent = violation.text(QStringLiteral("parent"));
            std::optional<QString> identity;
            std::optional<QString> failureId;
            if (rule) {
                const auto child = m_db.selectFirst(
                    QStringLiteral("SELECT ") + syncKeyExpression(*rule) + QStringLiteral(" AS k, CAST(") +
                        quotedName(syncKeyColumns(*rule).front()) + QStringLiteral(" AS TEXT) AS f FROM ") +
                        quotedName(table) + QStringLiteral(" WHERE rowid = ?"),
                    {violation.value(QStringLiteral("rowid"))});
                if (child) {
                    identity = child->text(QStringLiteral("k"));
                    failureId = child->text(QStringLiteral("f"));
                }
            }
            if (identity && pass.written.value(table).contains(*identity)) {
                if (pass.excludedRows.insert({table, *identity}).second) {
                    pass.orphanFailures.push_back(SyncRowFailure{
                        table, *failureId,
                        QStringLiteral(
                            "FOREIGN KEY constraint failed: the %1 row it refers to is on neither device")
                            .arg(parent)});
                    found = true;
                }
                continue;
            }
            // A row kept here still refers to one that a tombstone of this delta deleted.
            const auto deleters = pass.deletedBy.find(parent);
            if (deleters == pass.deletedBy.end())
                continue;
            for (const std::size_t index : deleters->second) {
                if (!pass.excludedTombstones.insert(index).second)
                    continue;
                const SyncTombstone& tombstone = pass.delta.tombstones[index];
                pass.orphanFailures.push_back(SyncRowFailure{
                    tombstone.entityTable, tombstone.rowId,
                    QStringLiteral("FOREIGN KEY constraint failed: %1 rows still refer to it").arg(table)});
                found = true;
            }
        }
    }
    return found;
}

} // namespace vd
