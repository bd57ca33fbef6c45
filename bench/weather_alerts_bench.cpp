/*
 * Measures feed parsing and alert syncing, each against a floor that does lower-level work on the
 * same kind of input. For parsing, a generated feed and a generated area table share their area
 * codes, and the floor only walks the XML. For syncing, the service and a hand-written SQL version
 * take turns on one database, so each starts from the rows the other left. Both run under the same
 * fixed clock, and the results are reported as counters because the benchmark's own time covers
 * both sides.
 */
#include "data/db/connection.h"
#include "data/db/garden_database.h"
#include "data/services/alerts/meteoalarm_alerts_service.h"
#include "data/services/alerts/weather_alert_sync.h"
#include "data/services/notifications/notification_service.h"
#include "platform/clock.h"

#include <QTemporaryDir>
#include <QXmlStreamReader>
#include <benchmark/benchmark.h>
#include <chrono>
#include <sqlite3.h>

using namespace vd;

namespace {

// Lies between the onset and the expiry written into the feed: 10:00 UTC on 1 May and 04:00 UTC on
// 2 May. Moving it outside that span would make the entries future or expired ones.
const QDateTime kWeatherAlertsNow(QDate(2026, 5, 1), QTime(12, 0), Qt::UTC);

double secondsOf(const std::function<void()>& work) {
    const auto start = std::chrono::steady_clock::now();
    work();
    return std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
}

// A country feed of `count` entries, each in its own area, about the size MeteoAlarm sends.
QString bigFeed(int count) {
    QString xml =
        QStringLiteral("<?xml version=\"1.0\"?><feed xmlns=\"http://www.w3.org/2005/Atom\" "
                       "xmlns:cap=\"urn:oasis:names:tc:emergency:cap:1.2\"><title>MeteoAlarm</title>");
    for (int i = 0; i < count; ++i) {
        // The number is padded to four digits, so entry 7 is DE0007. bigTable builds its keys the
        // same way, and the formats must stay equal or the entries would find no box.
        const QString area = QStringLiteral("DE%1").arg(i, 4, 10, QLatin1Char('0'));
        // The first arg fills every %1 with the entry number and the second fills %2 with the area
        // code.
        xml += QStringLiteral(
                   "<entry><id>urn:oid:%1</id><title>Yellow Wind Warning for area %1</title>"
                   "<updated>2026-05-01T06:00:00Z</updated><summary>Gusts up to 70 km/h in area %1.</summary>"
                   "<cap:event>Wind warning</cap:event><cap:areaDesc>Area %1</cap:areaDesc>"
                   "<cap:effective>2026-05-01T10:00:00+02:00</"
                   "cap:effective><cap:onset>2026-05-01T12:00:00+02:00</cap:onset>"
                   "<cap:expires>2026-05-02T06:00:00+02:00</cap:expires><cap:urgency>Future</cap:urgency>"
                   "<cap:severity>Moderate</cap:severity><cap:certainty>Likely</cap:certainty>"
                   "<cap:geocode><valueName>EMMA_ID</valueName><value>%2</value></cap:geocode>"
                   "<cap:parameter><valueName>awareness_level</valueName><value>2; yellow; "
                   "Moderate</value></cap:parameter>"
                   "<cap:parameter><valueName>awareness_type</valueName><value>1; "
                   "Wind</value></cap:parameter></entry>")
                   .arg(i)
                   .arg(area);
    }
    return xml + QStringLiteral("</feed>");
}

MeteoAlarmAreaBoxes bigTable(int count) {
    QHash<QString, std::vector<double>> boxes;
    // Each box holds its lower corner and then its upper one, 0.5 by 0.6 in size, and the
    // positions repeat every 720 areas. Only a few boxes contain the point 50.0, 10.0 used below.
    // Area 667 is one: 667 % 80 is 27 and 667 % 90 is 37, which gives 49.7 to 50.2 and 9.7 to
    // 10.3.
    for (int i = 0; i < count; ++i)
        boxes.insert(
            QStringLiteral("DE%1").arg(i, 4, 10, QLatin1Char('0')),
            {47.0 + (i % 80) * 0.1, 6.0 + (i % 90) * 0.1, 47.5 + (i % 80) * 0.1, 6.6 + (i % 90) * 0.1});
    return MeteoAlarmAreaBoxes(std::move(boxes));
}

// parseFeed of 2,000 entries against a 2,000-area table (aim: under 200 ms). The floor reads the
// same document to its end with the bare XML reader, building nothing.
void BM_MeteoAlarmParseFeed(benchmark::State& state) {
    ScopedClock clock(kWeatherAlertsNow);
    const int count = static_cast<int>(state.range(0));
    // The feed and the table are built once, ahead of the loop, so the cost of generating them is
    // in neither figure.
    const QString feed = bigFeed(count);
    const MeteoAlarmAreaBoxes table = bigTable(count);
    double parseSeconds = 0, floorSeconds = 0;
    std::size_t kept = 0;
    for (auto _ : state) {
        parseSeconds += secondsOf([&] {
            // The result may hold no list at all, which counts as 0 kept. The count is overwritten
            // on each pass, so the counter shows the last one; a 0 there warns that the timing
            // covers a parse that yielded nothing.
            const auto alerts = MeteoAlarmAlertsService::parseFeed(feed, table, 50.0, 10.0);
            kept = alerts ? alerts->size() : 0;
        });
        // Reads the same string token by token to the end, which is the least any parser built on
        // this reader has to do.
        floorSeconds += secondsOf([&] {
            QXmlStreamReader reader(feed);
            while (!reader.atEnd())
                benchmark::DoNotOptimize(reader.readNext());
        });
    }
    const double n = static_cast<double>(state.iterations());
    state.counters["parse_ms"] = parseSeconds * 1e3 / n;
    state.counters["floor_ms"] = floorSeconds * 1e3 / n;
    // Parsing in 60 ms over a floor of 20 ms gives 3.
    state.counters["ratio_to_floor"] = parseSeconds / floorSeconds;
    state.counters["kept"] = static_cast<double>(kept);
}
BENCHMARK(BM_MeteoAlarmParseFeed)->Arg(2000)->Unit(benchmark::kMillisecond)->Iterations(10);

std::vector<NormalizedAlert> windAlerts(int count) {
    // Every optional field is given a value because rawSync dereferences them without a check.
    // Expiry is an hour after the fixed time plus one second per index, so all of the alerts are
    // still current and no two expire together.
    std::vector<NormalizedAlert> alerts;
    for (int i = 0; i < count; ++i)
        alerts.push_back(NormalizedAlert{.id = QStringLiteral("urn:alert:%1").arg(i),
                                         .event = QStringLiteral("Wind event %1").arg(i),
                                         .kind = GardenAlertKind::wind,
                                         .severity = QStringLiteral("Moderate"),
                                         .urgency = QStringLiteral("Expected"),
                                         .headline = QStringLiteral("Wind %1").arg(i),
                                         .description = QStringLiteral("Gusts to 60 mph."),
                                         .effective = kWeatherAlertsNow,
                                         .expires = kWeatherAlertsNow.addSecs(3600 + i),
                                         .onset = kWeatherAlertsNow,
                                         .areaDescription = QStringLiteral("Story County"),
                                         .suggestedAction = suggestedActionForKind(GardenAlertKind::wind)});
    return alerts;
}

// The floor: the same job by raw prepared statements on the same connection, in one
// transaction: read the property's rows, delete the stale ones, upsert every fresh row.
void rawSync(GardenDatabase& db, const std::vector<NormalizedAlert>& alerts) {
    // Holds the connection's mutex from the first read to the commit, so no other user of that
    // lock can get between the steps.
    auto connection = db.connection();
    std::lock_guard lock(connection->mutex());
    sqlite3* h = connection->handle();
    sqlite3_exec(h, "BEGIN", nullptr, nullptr, nullptr);
    sqlite3_stmt* read = nullptr;
    sqlite3_prepare_v2(
        h, "SELECT id, notified_at FROM weather_alerts WHERE property_id = ? OR property_id IS NULL", -1,
        &read, nullptr);
    // SQLITE_STATIC lets SQLite keep the pointer without copying, which is fine for a string
    // literal as it lives as long as the program.
    sqlite3_bind_text(read, 1, "home", -1, SQLITE_STATIC);
    QSet<QByteArray> stored;
    // The text pointer is valid only until the next step, so each id is copied into a QByteArray.
    while (sqlite3_step(read) == SQLITE_ROW)
        stored.insert(QByteArray(reinterpret_cast<const char*>(sqlite3_column_text(read, 0))));
    sqlite3_finalize(read);
    QSet<QByteArray> fresh;
    for (const auto& a : alerts)
        fresh.insert(a.id.toUtf8());
    // Adds one placeholder per stale id, so three of them end in "IN (?,?,?)" once the bracket is
    // closed. The ids themselves are bound and never put into the SQL text.
    QByteArray staleSql = "DELETE FROM weather_alerts WHERE id IN (";
    QList<QByteArray> stale;
    for (const QByteArray& id : stored)
        if (!fresh.contains(id)) {
            staleSql += stale.isEmpty() ? "?" : ",?";
            stale << id;
        }
    // With nothing stale the delete is skipped, so no statement is prepared for an empty list.
    if (!stale.isEmpty()) {
        sqlite3_stmt* del = nullptr;
        sqlite3_prepare_v2(h, (staleSql + ")").constData(), -1, &del, nullptr);
        for (int i = 0; i < stale.size(); ++i)
            sqlite3_bind_text(del, i + 1, stale[i].constData(), -1, SQLITE_TRANSIENT);
        sqlite3_step(del);
        sqlite3_finalize(del);
    }
    sqlite3_stmt* up = nullptr;
    // notified_at is NULL for a new row but is absent from the update list, so an alert that is
    // already stored keeps the time it has there. Adding it to the list would wipe that time on
    // every fetch.
    sqlite3_prepare_v2(
        h,
        "INSERT INTO weather_alerts (id, property_id, event, severity, urgency, headline, description, "
        "suggested_action, effective_at, expires_at, onset_at, area_description, retrieved_at, "
        "notified_at) VALUES (?, 'home', ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, NULL) ON CONFLICT (id) DO "
        "UPDATE SET property_id = excluded.property_id, event = excluded.event, severity = "
        "excluded.severity, urgency = excluded.urgency, headline = excluded.headline, description = "
        "excluded.description, suggested_action = excluded.suggested_action, effective_at = "
        "excluded.effective_at, expires_at = excluded.expires_at, onset_at = excluded.onset_at, "
        "area_description = excluded.area_description, retrieved_at = excluded.retrieved_at",
        -1, &up, nullptr);
    // Read once, so all rows of one fetch get the same retrieved_at.
    const qint64 now = vd::Clock::nowSeconds();
    for (const auto& a : alerts) {
        // The order follows the placeholders. The first seven texts go to 1 to 7, the three times
        // take 8 to 10, and the eighth text, the area, goes to 11. A new column means shifting
        // these numbers along with the SQL.
        const QByteArray texts[] = {a.id.toUtf8(),
                                    a.event.toUtf8(),
                                    a.severity.toUtf8(),
                                    a.urgency.toUtf8(),
                                    a.headline->toUtf8(),
                                    a.description->toUtf8(),
                                    a.suggestedAction->toUtf8(),
                                    a.areaDescription->toUtf8()};
        for (int i = 0; i < 7; ++i)
            sqlite3_bind_text(up, i + 1, texts[i].constData(), -1, SQLITE_TRANSIENT);
        sqlite3_bind_int64(up, 8, a.effective.toSecsSinceEpoch());
        sqlite3_bind_int64(up, 9, a.expires.toSecsSinceEpoch());
        sqlite3_bind_int64(up, 10, a.onset->toSecsSinceEpoch());
        sqlite3_bind_text(up, 11, texts[7].constData(), -1, SQLITE_TRANSIENT);
        sqlite3_bind_int64(up, 12, now);
        sqlite3_step(up);
        // A statement has to be reset before it can be bound again for the next alert.
        sqlite3_reset(up);
    }
    sqlite3_finalize(up);
    sqlite3_exec(h, "COMMIT", nullptr, nullptr, nullptr);
}

// _syncAlerts of 100 alerts over the rows of the previous fetch (aim: within 1.5x of the floor).
void BM_SyncAlerts(benchmark::State& state) {
    ScopedClock clock(kWeatherAlertsNow);
    const int count = static_cast<int>(state.range(0));
    QTemporaryDir dir;
    GardenDatabase db(dir.filePath(QStringLiteral("bench.sqlite")));
    // The profile goes in first because the property refers to it, and the alerts in turn are
    // stored under the property 'home'.
    db.execute(QStringLiteral("INSERT INTO user_profile (id) VALUES ('me')"));
    db.execute(QStringLiteral("INSERT INTO properties (id, user_profile_id) VALUES ('home', 'me')"));
    const auto alerts = windAlerts(count);
    // Half the rows change from one fetch to the next, so both deletes and inserts happen.
    const auto shifted = [&](int iteration) {
        // Changes the ids of the first half by the parity of the iteration. With 100 alerts,
        // urn:alert:0 to urn:alert:49 end in ":0" on even calls and ":1" on odd ones, while 50 to
        // 99 stay the same. Each sync after the first thus meets 50 stale rows, 50 new ones and 50
        // to update.
        auto out = alerts;
        for (int i = 0; i < count / 2; ++i)
            out[i].id += QStringLiteral(":%1").arg(iteration % 2);
        return out;
    };
    double syncSeconds = 0, floorSeconds = 0;
    int iteration = 0;
    for (auto _ : state) {
        // The counter moves on twice per pass, so the service gets the even sets and the floor the
        // odd ones. Both sets are built outside the timed calls. Only the very first sync finds an
        // empty table.
        const auto fetch = shifted(iteration++);
        syncSeconds += secondsOf(
            [&] { _syncAlerts(db, fetch, QStringLiteral("home"), NotificationService::instance()); });
        const auto again = shifted(iteration++);
        floorSeconds += secondsOf([&] { rawSync(db, again); });
    }
    const double n = static_cast<double>(state.iterations());
    state.counters["sync_ms"] = syncSeconds * 1e3 / n;
    state.counters["floor_ms"] = floorSeconds * 1e3 / n;
    // Compares totals over the same number of runs, so 6 ms against 4 ms per run gives 1.5, the
    // limit aimed for.
    state.counters["ratio_to_floor"] = syncSeconds / floorSeconds;
}
BENCHMARK(BM_SyncAlerts)->Arg(100)->Unit(benchmark::kMillisecond)->Iterations(50);

} // namespace
