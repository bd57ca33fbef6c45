/*
 * Times a first iNaturalist sync into an empty garden file and sets its write against the same
 * number of rows written straight through SQLite. Canned JSON pages, built before timing starts,
 * are served by a local HTTP server that delays every answer, and the sync reads them under a
 * fixed clock. Each pass runs the sync first, because its count of kept observations sets how many
 * rows the floor then writes to a second fresh file. Wall time and write time are summed
 * separately, so the waits for answers do not blur the comparison with the floor.
 */
#include "data/db/connection.h"
#include "data/db/garden_database.h"
#include "data/services/inaturalist/inaturalist_service.h"
#include "data/services/inaturalist/inaturalist_sync.h"
#include "platform/clock.h"
#include "support/local_http_server.h"

#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QTemporaryDir>
#include <QUuid>
#include <benchmark/benchmark.h>
#include <chrono>
#include <cmath>
#include <sqlite3.h>

using namespace vd;

namespace {

// Fixed so that the pages' April 2026 dates stay in the recent past on whatever day the benchmark
// runs; the floor's delete window and row dates count back from it too.
const QDateTime kInatSyncNow(QDate(2026, 5, 1), QTime(12, 0), Qt::UTC);
// Observations, taxon routes and floor rows all take their taxon as 10 plus a remainder by this
// number, so ids run from 10 to 309 and each one a page names has a route.
constexpr int kTaxa = 300;
constexpr int kAnswerDelayMs = 20;

QByteArray compact(const QJsonObject& o) {
    return QJsonDocument(o).toJson(QJsonDocument::Compact);
}

// One full page of 200 observations (page 1..30 of the wild or the captive query), all inside the
// boundary, spread over the taxa.
QByteArray observationPage(int page, bool captive) {
    QJsonArray list;
    for (int i = 0; i < 200; ++i) {
        // Ids must not repeat across pages or queries: wild page 1 gives 1000 to 1199 and wild
        // page 30 ends at 30,199, far below the captive ids, which start at 1,001,000.
        const int id = (captive ? 1'000'000 : 0) + page * 1000 + i;
        // The largest offsets from the centre are 0.009 degrees north and 0.006 east, about 0.011
        // together, well within the 0.05 degree circle. Days run from 01 to 28, zero-padded to
        // keep the date in ISO form.
        list.append(QJsonObject{
            {QStringLiteral("id"), id},
            {QStringLiteral("observed_on"),
             QStringLiteral("2026-04-%1").arg(1 + i % 28, 2, 10, QLatin1Char('0'))},
            {QStringLiteral("location"),
             QStringLiteral("%1,%2").arg(45.0 + (i % 10) * 0.001).arg(-93.0 + (i % 7) * 0.001)},
            {QStringLiteral("captive"), captive},
            {QStringLiteral("photos"),
             QJsonArray{QJsonObject{{QStringLiteral("url"), QStringLiteral("https://p/%1.jpg").arg(id)}}}},
            {QStringLiteral("taxon"),
             QJsonObject{
                 {QStringLiteral("id"), 10 + id % kTaxa},
                 {QStringLiteral("name"), QStringLiteral("Genus species%1").arg(id % kTaxa)},
                 {QStringLiteral("preferred_common_name"), QStringLiteral("Species %1").arg(id % kTaxa)},
                 {QStringLiteral("iconic_taxon_name"), QStringLiteral("Aves")}}}});
    }
    return compact(QJsonObject{{QStringLiteral("results"), list}});
}

void serve(test::LocalHttpServer& server) {
    const auto route = [](QByteArray body) {
        return test::LocalHttpServer::Route{.body = std::move(body), .delayMs = kAnswerDelayMs};
    };
    server.on(QStringLiteral("/v1/places/nearby"),
              route(R"({"results":{"standard":[{"id":901,"admin_level":20,"name":"Hennepin"},
                                               {"id":38,"admin_level":10,"name":"Minnesota"}]}})"));
    server.on(QStringLiteral("/v1/observations/species_counts"), route(R"({"total_results":500})"));
    server.on(QStringLiteral("/v1/observations/observers"), route(R"({"results":[{"species_count":300}]})"));
    // Built once here, so making the JSON costs nothing during a sync. The handler holds its own
    // copies, since it is called after this function has returned.
    std::vector<QByteArray> wild, captive;
    for (int page = 1; page <= 30; ++page) {
        wild.push_back(observationPage(page, false));
        captive.push_back(observationPage(page, true));
    }
    server.handle(
        QStringLiteral("/v1/observations"), [wild, captive](const test::LocalHttpServer::Request& r) {
            // Pages count from 1 and the vectors from 0. A missing page number reads as 0, and
            // that or a page past 30 makes at() throw.
            const int page = r.query.queryItemValue(QStringLiteral("page")).toInt();
            const bool isCaptive = r.query.queryItemValue(QStringLiteral("captive")) == QLatin1String("true");
            return test::LocalHttpServer::Route{.body = (isCaptive ? captive : wild).at(page - 1),
                                                .delayMs = kAnswerDelayMs};
        });
    // Even ids are introduced and odd ones native: t = 0 answers for taxon 10, introduced, and t =
    // 1 for taxon 11, native.
    for (int t = 0; t < kTaxa; ++t)
        server.on(
            QStringLiteral("/v1/taxa/%1").arg(10 + t),
            route(t % 2 ? R"({"results":[{"establishment_means":{"establishment_means":"native"}}]})"
                        : R"({"results":[{"establishment_means":{"establishment_means":"introduced"}}]})"));
}

// Points go once around without repeating the first: at 200 points the last stands 1.8 degrees of
// arc short of the start.
BoundaryPolygon circle(int points) {
    BoundaryPolygon polygon;
    for (int i = 0; i < points; ++i) {
        const double a = 2 * M_PI * i / points;
        polygon.push_back({45.0 + 0.05 * std::sin(a), -93.0 + 0.05 * std::cos(a)});
    }
    return polygon;
}

// The floor: the same rows written by raw prepared statements in one transaction (delete the
// window's rows, insert every kept observation).
double rawWrite(GardenDatabase& db, int rows) {
    auto connection = db.connection();
    // The raw handle is used directly below, so the connection's mutex is held until the function
    // returns; waiting for it falls outside the timing.
    std::lock_guard lock(connection->mutex());
    sqlite3* h = connection->handle();
    const auto start = std::chrono::steady_clock::now();
    sqlite3_exec(h, "BEGIN", nullptr, nullptr, nullptr);
    sqlite3_stmt* del = nullptr;
    sqlite3_prepare_v2(h,
                       "DELETE FROM inat_observations WHERE observed_on >= ? AND (property_id = 'home' OR "
                       "property_id IS NULL)",
                       -1, &del, nullptr);
    // 730 days back from the fixed clock is 1 May 2024. On a fresh file the delete matches no
    // rows.
    sqlite3_bind_int64(del, 1, kInatSyncNow.addDays(-730).toSecsSinceEpoch());
    sqlite3_step(del);
    sqlite3_finalize(del);
    sqlite3_stmt* ins = nullptr;
    sqlite3_prepare_v2(
        h,
        "INSERT OR REPLACE INTO inat_observations (id, property_id, inat_id, taxon_id, scientific_name, "
        "common_name, iconic_taxon, establishment, observed_on, latitude, longitude, obscured, captive, "
        "planting_id, photo_url) VALUES (?, 'home', ?, ?, ?, ?, 'Aves', ?, ?, ?, ?, 0, ?, NULL, ?)",
        -1, &ins, nullptr);
    for (int i = 0; i < rows; ++i) {
        const QByteArray id = QUuid::createUuid().toString(QUuid::WithoutBraces).toUtf8();
        const QByteArray name = QStringLiteral("Genus species%1").arg(i % kTaxa).toUtf8();
        const QByteArray common = QStringLiteral("Species %1").arg(i % kTaxa).toUtf8();
        const QByteArray photo = QStringLiteral("https://p/%1.jpg").arg(i).toUtf8();
        // The byte arrays die at the end of each turn, so SQLite is told to copy them; the
        // establishment literals live for the whole program and need no copy.
        sqlite3_bind_text(ins, 1, id.constData(), -1, SQLITE_TRANSIENT);
        sqlite3_bind_int64(ins, 2, 5'000'000 + i);
        sqlite3_bind_int64(ins, 3, 10 + i % kTaxa);
        sqlite3_bind_text(ins, 4, name.constData(), -1, SQLITE_TRANSIENT);
        sqlite3_bind_text(ins, 5, common.constData(), -1, SQLITE_TRANSIENT);
        // As kTaxa is even, i and i % kTaxa are both odd or both even, so a taxon keeps one
        // establishment in all its rows, the same one the server answers for it.
        sqlite3_bind_text(ins, 6, i % 2 ? "native" : "introduced", -1, SQLITE_STATIC);
        sqlite3_bind_int64(ins, 7, kInatSyncNow.addDays(-20).toSecsSinceEpoch());
        sqlite3_bind_double(ins, 8, 45.0);
        sqlite3_bind_double(ins, 9, -93.0);
        // The second half is captive, like the served pages: of 12,000 rows, 6,000 onwards.
        sqlite3_bind_int(ins, 10, i >= rows / 2);
        sqlite3_bind_text(ins, 11, photo.constData(), -1, SQLITE_TRANSIENT);
        sqlite3_step(ins);
        // A stepped statement must be reset before it can be bound again; the old bindings stay,
        // and the next turn overwrites all eleven.
        sqlite3_reset(ins);
    }
    sqlite3_finalize(ins);
    sqlite3_exec(h, "COMMIT", nullptr, nullptr, nullptr);
    // Taken after the commit, so the cost of making the rows durable is counted.
    return std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
}

// A first sync of 12,000 observations of 300 taxa inside a 200-point boundary, every answer 20 ms
// late (aim: write transaction under 300 ms). Wall time is mostly the answers' waits. Each
// iteration starts from an empty file; so does the floor.
void BM_InatSync(benchmark::State& state) {
    ScopedClock clock(kInatSyncNow);
    test::LocalHttpServer server;
    serve(server);
    const auto scope = server.serve(QStringLiteral("inaturalist"), QStringLiteral("/v1"));
    const BoundaryPolygon boundary = circle(200);
    // The 'home' place must exist before either side writes, since the observations are stored
    // under it.
    const auto freshDatabase = [](QTemporaryDir& dir) {
        auto db = std::make_unique<GardenDatabase>(dir.filePath(QStringLiteral("bench.sqlite")));
        db->execute(QStringLiteral("INSERT INTO user_profile (id) VALUES ('me')"));
        db->execute(QStringLiteral("INSERT INTO properties (id, user_profile_id) VALUES ('home', 'me')"));
        return db;
    };
    double wallSeconds = 0, writeSeconds = 0, floorSeconds = 0;
    INaturalistSyncReport report;
    for (auto _ : state) {
        server.clearRequests();
        // Declared before the databases, so that these are destroyed first and their files closed
        // before the folders are removed.
        QTemporaryDir syncDir, floorDir;
        const auto db = freshDatabase(syncDir);
        const INaturalistService service;
        const auto start = std::chrono::steady_clock::now();
        report = INaturalistSync(*db, service)
                     .sync(boundary, QStringLiteral("home"), QStringLiteral("ana"), 45.0, -93.0);
        wallSeconds += std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
        // The sync's own measure of its write, without the waits for answers that wallSeconds
        // includes.
        writeSeconds += report.writeSeconds;
        const auto floorDb = freshDatabase(floorDir);
        floorSeconds += rawWrite(*floorDb, report.kept);
    }
    const double n = static_cast<double>(state.iterations());
    // Times are means over the passes, while the request and kept counts are those of the last
    // pass.
    state.counters["wall_s"] = wallSeconds / n;
    state.counters["requests"] = server.count();
    state.counters["kept"] = report.kept;
    state.counters["write_ms"] = writeSeconds * 1e3 / n;
    state.counters["floor_ms"] = floorSeconds * 1e3 / n;
    state.counters["ratio_to_floor"] = writeSeconds / floorSeconds;
}
// The benchmark's own time also covers creating both files and the floor's write; the counters
// hold the separate figures.
BENCHMARK(BM_InatSync)->Unit(benchmark::kMillisecond)->Iterations(2);

} // namespace
