// The rule engine over a large garden (500 plantings, 200 lifecycle rules, 20 rule templates,
// 10,000 old reminders, 2,000 birds in 20 flocks, 300 livestock rows, 20,000 animal events, 10,000
// flock events, 50 compost bins with 5,000 events), the watering and feeding evaluators over an irrigated
// garden (500 plantings, 50 irrigation zones, 20 injectors) and the pending-notification pass over 10,000
// reminders, each against the floor of raw prepared statements that read and write the same rows,
// with the statements counted.
#include "data/db/connection.h"
#include "data/db/garden_database.h"
#include "data/repositories/season_window_repository.h"
#include "data/services/notifications/notification_service.h"
#include "data/services/reminders/pending_notifications.h"
#include "data/services/reminders/rule_engine.h"
#include "data/services/weather/open_meteo_current_service.h"
#include "data/tables/plantings_table.h"
#include "data/tables/properties_table.h"
#include "data/tables/rule_templates_table.h"
#include "data/tables/season_windows_table.h"
#include "data/tables/zones_table.h"
#include "platform/asset_folder.h"
#include "platform/clock.h"
#include "platform/service_settings.h"
#include "support/fake_plugins.h"
#include "support/local_http_server.h"
#include "support/rule_engine_test_access.h"
#include "synthetic/bulk_insert.h"

#include <QTemporaryDir>
#include <algorithm>
#include <benchmark/benchmark.h>
#include <chrono>
#include <cstring>
#include <sqlite3.h>

using namespace vd;

namespace {

// Planting i grows crop i % 50, so the 500 plantings give ten to a crop. Most of the seeding below
// spreads its rows with such remainders, so changing one of these sizes can also change which
// properties fall on the same rows.
constexpr int kRuleEngineCrops = 50;
// Must not exceed four: the constructor indexes its actions and minDays arrays, four entries each,
// with the rule number.
constexpr int kRulesPerCrop = 4; // 200 lifecycle rules
constexpr int kRuleEnginePlantings = 500;
constexpr int kTemplates = 20;
// Also the size of the table that the pending pass benchmark builds in its own database.
constexpr int kOldReminders = 10'000;
constexpr int kRuleEngineHives = 20;
constexpr int kBenchFlocks = 20;
constexpr int kBirdsPerFlock = 100;
constexpr int kLivestockRows = 300;
constexpr int kBirdEvents = 12'000; // with the livestock events, 20,000 animal events
constexpr int kLivestockEvents = 8'000;
constexpr int kFlockEvents = 10'000;
constexpr int kCompostBins = 50;
constexpr int kCompostEvents = 5'000;
constexpr std::int64_t kRuleEngineDay = 86'400;
// A local time, read as such by QDateTime. The garden's dates are counted back from it and the
// benchmarks set the scoped clock to it, so ages and lateness come out the same on whatever day
// the benchmark runs.
const QDateTime kRuleEngineNow(QDate(2026, 5, 1), QTime(10, 0));

// Measured on the steady clock, which adjustments of the wall clock do not move. The result is in
// seconds; the counters multiply it by 1e3 to report milliseconds.
double ruleEngineSecondsSince(std::chrono::steady_clock::time_point start) {
    return std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
}

// Counts the statements run on a connection while it lives (trigger bodies not counted).
class StatementCounter {
public:
    // SQLite keeps one trace callback per connection and a new registration replaces the old one.
    // Two counters on one connection must therefore not overlap, which is why the benchmarks
    // mostly give each its own block.
    explicit StatementCounter(GardenDatabase& db)
        : m_connection(db.connection()) {
        // SQLite keeps the raw this pointer as the callback's context, so the counter has to stay
        // at its address until the destructor unregisters it.
        sqlite3_trace_v2(m_connection->handle(), SQLITE_TRACE_STMT, &StatementCounter::onStatement, this);
    }
    // An empty mask with a null callback turns tracing off, so SQLite cannot call back into a
    // destroyed counter.
    ~StatementCounter() { sqlite3_trace_v2(m_connection->handle(), 0, nullptr, nullptr); }
    int count() const { return m_count; }

private:
    // SQLite calls this as a statement starts to run, so a prepared statement reused a hundred
    // times counts a hundred times, and BEGIN and COMMIT count too. Statements inside a trigger
    // are reported as text that starts with two dashes, which the comparison leaves out.
    static int onStatement(unsigned, void* self, void*, void* text) {
        if (std::strncmp(static_cast<const char*>(text), "--", 2) != 0)
            ++static_cast<StatementCounter*>(self)->m_count;
        return 0;
    }
    // Shared ownership keeps the connection open until the destructor has removed the callback
    // from it.
    std::shared_ptr<Connection> m_connection;
    int m_count = 0;
};

// Counts the reads run on a connection while it lives, and the rows stepped out of the reads of
// one table.
class ReadCounter {
public:
    // The table name is kept as a pointer and not copied, so it has to outlive the counter; a
    // string literal does.
    ReadCounter(GardenDatabase& db, const char* table)
        : m_connection(db.connection())
        , m_table(table) {
        sqlite3_trace_v2(m_connection->handle(), SQLITE_TRACE_STMT | SQLITE_TRACE_ROW, &ReadCounter::onTrace,
                         this);
    }
    ~ReadCounter() { sqlite3_trace_v2(m_connection->handle(), 0, nullptr, nullptr); }
    int reads() const { return m_reads; }
    int tableRows() const { return m_tableRows; }

private:
    // The two events use their arguments differently. At a statement's start the last one is its
    // SQL text; for a row it is unused, and the SQL has to be fetched from the statement itself.
    static int onTrace(unsigned kind, void* self, void* stmt, void* text) {
        auto* counter = static_cast<ReadCounter*>(self);
        if (kind == SQLITE_TRACE_STMT) {
            // The match is on an upper-case SELECT at the very start, so a query that opens with
            // WITH or a space is not counted as a read.
            if (std::strncmp(static_cast<const char*>(text), "SELECT", 6) == 0)
                ++counter->m_reads;
        } else if (const char* sql = sqlite3_sql(static_cast<sqlite3_stmt*>(stmt));
                   sql && std::strstr(sql, counter->m_table)) {
            // Counts rows handed out by a statement, not rows SQLite looked at to find them. The
            // table is found as a substring of the SQL, so a join that mentions it counts with all
            // its result rows.
            ++counter->m_tableRows;
        }
        return 0;
    }
    std::shared_ptr<Connection> m_connection;
    const char* m_table;
    int m_reads = 0;
    int m_tableRows = 0;
};

// The garden for the spring benchmarks. The constructor fills it once; afterwards a run's
// reminders are told from the seeded ones by rowid alone. The folder is declared before the
// database because the path comes from it, and because members are destroyed in reverse, so the
// database goes before its folder is removed.
struct RuleEngineLargeGarden {
    QTemporaryDir dir;
    GardenDatabase db{dir.filePath(QStringLiteral("garden.sqlite"))};
    // The highest rowid among the seeded reminders. SQLite gives a new row the highest rowid plus
    // one, so what a run inserts lies above this mark.
    std::int64_t lastOldRowid = 0;

    RuleEngineLargeGarden() {
        const std::int64_t now = kRuleEngineNow.toSecsSinceEpoch();
        // One transaction for the whole garden; otherwise each of the tens of thousands of inserts
        // would be committed on its own and the setup would take far longer.
        db.transaction([&] {
            db.execute(
                // Zone 6a's coldest night (-23.3 °C): with no coordinates to place it in the US, the
                // cold-front check weighs the crops against it.
                QStringLiteral("INSERT INTO user_profile (id, display_name, has_bees, has_chickens, "
                               "has_other_animals, hardiness_zone, extreme_min_temp_c) VALUES ('me', "
                               "'Bench', 1, 1, 1, '6a', -23.3)"));
            db.execute(QStringLiteral("INSERT INTO properties (id, user_profile_id, name, hardiness_zone) "
                                      "VALUES ('home', 'me', 'Home', '6a')"));
            SeasonWindowRepository(db).save(0, 0, QStringLiteral("frostBased"), QStringLiteral("frostBased"),
                                            105, 288, kRuleEngineNow, QStringLiteral("home"));
            // Read in step with minDays by rule number: rule 1 of a crop is transplantOut with a
            // base offset of 7 days.
            static const char* actions[] = {"sowIndoor", "transplantOut", "harvestWindowOpen", "fertilize"};
            static const int minDays[] = {-56, 7, 60, 30};
            for (int c = 0; c < kRuleEngineCrops; ++c) {
                const QString crop = QStringLiteral("c%1").arg(c);
                db.execute(QStringLiteral("INSERT INTO care_templates (id, name) VALUES (?, ?)"),
                           {crop + "-care", crop});
                db.execute(QStringLiteral(
                               "INSERT INTO crops (id, name, default_care_template_id, succession_enabled) "
                               "VALUES (?, ?, ?, 1)"),
                           {crop, QStringLiteral("Crop %1").arg(c), crop + "-care"});
                // A fifth of the crops are too tender for the place's zone 6a.
                db.execute(QStringLiteral("INSERT INTO varieties (id, crop_id, name, is_default, "
                                          "hardiness_zone_min) VALUES (?, ?, 'Unspecified', 1, ?)"),
                           {crop + "-v", crop, QString::fromLatin1(c % 5 == 0 ? "8a" : "4b")});
                // The crop number shifts the window by up to six days so that the crops do not all
                // fall due together. Crop 8, rule 1: 7 + 8 % 7 = 8 days after the reference at the
                // earliest and 8 + 14 = 22 at the latest.
                for (int r = 0; r < kRulesPerCrop; ++r)
                    db.execute(QStringLiteral(
                                   "INSERT INTO lifecycle_rules (id, care_template_id, action, reference, "
                                   "offset_min_days, offset_max_days, label) VALUES (?, ?, ?, 'lastFrost', "
                                   "?, ?, ?)"),
                               {QStringLiteral("%1-r%2").arg(crop).arg(r), crop + "-care",
                                QString::fromLatin1(actions[r]), std::int64_t{minDays[r] + c % 7},
                                std::int64_t{minDays[r] + c % 7 + 14}, QStringLiteral("Step %1").arg(r)});
            }
            for (int z = 0; z < 25; ++z)
                db.execute(
                    QStringLiteral(
                        "INSERT INTO zones (id, property_id, name, kind) VALUES (?, 'home', ?, 'bed')"),
                    {QStringLiteral("z%1").arg(z), QStringLiteral("Bed %1").arg(z)});
            // Remainders that divide each other tie the properties together. All ten plantings of
            // crop c share bed c % 25, so a bed holds twenty plantings of two crops. The 50
            // planned ones, with i % 10 == 0, are exactly the plantings of crops 0, 10, 20, 30 and
            // 40, which are also among the tender crops; the other 450 are active.
            for (int i = 0; i < kRuleEnginePlantings; ++i)
                db.execute(
                    QStringLiteral(
                        "INSERT INTO plantings (id, variety_id, zone_id, started_method, started_date, "
                        "status, property_id) VALUES (?, ?, ?, 'directSow', ?, ?, 'home')"),
                    {QStringLiteral("p%1").arg(i), QStringLiteral("c%1-v").arg(i % kRuleEngineCrops),
                     QStringLiteral("z%1").arg(i % 25), now - (i % 90) * kRuleEngineDay,
                     i % 10 == 0 ? QStringLiteral("planned") : QStringLiteral("active")});
            // Even numbers make ten weather templates; the odd ones alternate between five for
            // inspections and five for production. The weather thresholds run from 30 to 48, and
            // the first low of frostyForecast is 28, so that day meets all ten. The inspection
            // intervals are 6, 10, 14, 18 and 22 days.
            for (int t = 0; t < kTemplates; ++t) {
                const bool weather = t % 2 == 0;
                db.execute(
                    QStringLiteral(
                        "INSERT INTO rule_templates (id, name, kind, applies_to, trigger_definition_json, "
                        "is_enabled) VALUES (?, ?, ?, 'property', ?, 1)"),
                    {QStringLiteral("t%1").arg(t), QStringLiteral("Template %1").arg(t),
                     weather
                         ? QStringLiteral("weatherCondition")
                         : (t % 4 == 1 ? QStringLiteral("inspectionDue") : QStringLiteral("productionDue")),
                     weather
                         ? QStringLiteral(
                               R"({"kind":"weather","metric":"forecast_low_f","op":"<=","value":%1,"horizon_hours":48})")
                               .arg(30 + t)
                         : (t % 4 == 1
                                ? QStringLiteral(R"({"kind":"interval","since":"last_inspection","days":%1})")
                                      .arg(5 + t)
                                : QStringLiteral(R"({"kind":"interval","since":"last_egg_log"})"))});
            }
            // No inspections are inserted for these hives, so the interval templates have the
            // established date of 400 days back but no inspection row to go by.
            for (int h = 0; h < kRuleEngineHives; ++h)
                db.execute(
                    QStringLiteral("INSERT INTO hives (id, name, established_date, property_id) VALUES (?, "
                                   "?, ?, 'home')"),
                    {QStringLiteral("h%1").arg(h), QStringLiteral("Hive %1").arg(h),
                     now - 400 * kRuleEngineDay});
            // A 21st flock beside the twenty of addAnimalsAndCompost. It has one bird with no
            // hatching date or sex and no events, so the evaluators also meet a flock with almost
            // nothing recorded.
            db.execute(
                QStringLiteral("INSERT INTO flocks (id, name, property_id) VALUES ('f', 'Flock', 'home')"));
            db.execute(QStringLiteral("INSERT INTO birds (id, flock_id, acquired_date) VALUES ('b', 'f', ?)"),
                       {now - 400 * kRuleEngineDay});
            // Runs inside the transaction opened above, so its bulk rows are committed together
            // with the rest of the garden.
            addAnimalsAndCompost(now);
            // Old reminders of earlier runs and years: finished ones under lifecycle, weather and
            // succession keys, and open tasks of the user.
            for (int i = 0; i < kOldReminders; ++i) {
                // Years 2020 to 2025 lie before the benchmark's 2026, so these keys, which carry
                // the year, cannot equal a key for the current season. The engine has to read past
                // them without finding its work already done.
                const int year = 2020 + i % 6;
                // The keys sit in the notes column. Reminder 3 gets [lifecycle-c3-r3-2023@p3],
                // built from the rule id and the planting id; reminder 4 gets
                // [weather-t4-2024-03-05], its day padded to two digits.
                const QString key = i % 3 == 0 ? QStringLiteral("[lifecycle-c%1-r%2-%3@p%4]")
                                                     .arg(i % kRuleEngineCrops)
                                                     .arg(i % 4)
                                                     .arg(year)
                                                     .arg(i % kRuleEnginePlantings)
                                    : i % 3 == 1 ? QStringLiteral("[weather-t%1-%2-03-%3]")
                                                       .arg(i % kTemplates)
                                                       .arg(year)
                                                       .arg(1 + i % 28, 2, 10, QLatin1Char('0'))
                                                 : QStringLiteral("[user]");
                // A third of the rows, 3,333, are pending user tasks. Just the lifecycle ones name
                // a planting as their target; the rest get NULL for target type and id. The dates
                // go back as far as 1,999 days.
                db.execute(
                    QStringLiteral(
                        "INSERT INTO reminders (id, title, scheduled_for, status, notes, property_id, "
                        "target_type, target_id, completed_at) VALUES (?, 'Old task', ?, ?, ?, "
                        "'home', ?, ?, ?)"),
                    {QStringLiteral("old%1").arg(i), now - (i % 2000) * kRuleEngineDay,
                     i % 3 == 2 ? QStringLiteral("pending") : QStringLiteral("completed"), key,
                     i % 3 == 0 ? SqlValue(QStringLiteral("planting")) : SqlValue{},
                     i % 3 == 0 ? SqlValue(QStringLiteral("p%1").arg(i % kRuleEnginePlantings)) : SqlValue{},
                     now - (i % 2000) * kRuleEngineDay});
            }
        });
        // Read after the transaction, when the last seeded reminder is in and before any run can
        // add one.
        lastOldRowid = db.selectFirst(QStringLiteral("SELECT MAX(rowid) AS n FROM reminders"))
                           ->integer(QStringLiteral("n"));
    }

    // Flocks of chicks, pullets and ducklings, goats, sheep, pigs and rabbits of every age with
    // their logged feeds, daily feedings and waterings running late, and compost bins of every
    // method with their turns, waterings and temperature checks.
    void addAnimalsAndCompost(std::int64_t now) {
        // Held in a local that is declared before the inserts, so the connection is let go after
        // them; the handle below is merely borrowed from it.
        auto connection = db.connection();
        sqlite3* h = connection->handle();
        BulkInsert flocks(h, "INSERT INTO flocks (id, name, property_id) VALUES (?, ?, 'home')");
        BulkInsert birds(h,
                         "INSERT INTO birds (id, flock_id, poultry_kind, sex, hatched_date, acquired_date) "
                         "VALUES (?, ?, ?, ?, ?, ?)");
        static const char* sexes[] = {"hen", "rooster", "unknown"};
        for (int f = 0; f < kBenchFlocks; ++f) {
            const QByteArray flock = "flock" + QByteArray::number(f);
            flocks.text(1, flock).text(2, "Flock " + QByteArray::number(f)).run();
            for (int b = 0; b < kBirdsPerFlock; ++b) {
                // Ages run from 1 to 40 weeks, and the hundred birds of a flock cover all of them.
                // The flock number shifts the start: flock 2, bird 30 is 1 + (14 + 30) % 40 = 5
                // weeks old, hatched 35 days ago.
                const std::int64_t hatched = now - (1 + (f * 7 + b) % 40) * 7 * kRuleEngineDay;
                // Every tenth bird is a duck, ten to a flock, so a flock mixes two kinds of
                // poultry as well as ages and sexes.
                birds.text(1, flock + "b" + QByteArray::number(b))
                    .text(2, flock)
                    .text(3, b % 10 == 9 ? "duck" : "chicken")
                    .text(4, sexes[b % 3])
                    .integer(5, hatched)
                    .integer(6, hatched + 2 * kRuleEngineDay)
                    .run();
            }
        }
        BulkInsert livestock(h, "INSERT INTO livestock (id, kind, property_id, group_size, purpose, "
                                "birth_date, acquired_date) VALUES (?, ?, 'home', ?, ?, ?, ?)");
        static const char* kinds[] = {"goat", "sheep", "pig", "cow", "rabbit"};
        static const char* purposes[] = {"meat", "dairy", "breeding"};
        // Group size and purpose follow the same remainder: meat animals are single, dairy ones
        // come in twos and breeding ones in threes. Kind and age are linked as well, since 5
        // divides 60: goats are 1, 6, 11 and so on up to 56 weeks old.
        for (int a = 0; a < kLivestockRows; ++a) {
            const std::int64_t born = now - (1 + a % 60) * 7 * kRuleEngineDay;
            livestock.text(1, "stock" + QByteArray::number(a))
                .text(2, kinds[a % 5])
                .integer(3, 1 + a % 3)
                .text(4, purposes[a % 3])
                .integer(5, born)
                .integer(6, born)
                .run();
        }
        static const char* birdFeeds[] = {"starter", "grower", "layer"};
        BulkInsert birdEvents(h, "INSERT INTO bird_events (id, bird_id, event_type, occurred_at, subject) "
                                 "VALUES (?, ?, ?, ?, ?)");
        // Each of the 2,000 birds gets six events, 2,000 apart in e. As 2,000 leaves 2 when
        // divided by 3, two of the six are feed changes. Event 2001 belongs to bird 1 of flock 0
        // and, with 2001 / 3 = 667 and 667 % 3 = 1, names the grower feed.
        for (int e = 0; e < kBirdEvents; ++e) {
            const int bird = e % (kBenchFlocks * kBirdsPerFlock);
            birdEvents.text(1, "be" + QByteArray::number(e))
                .text(2, "flock" + QByteArray::number(bird / kBirdsPerFlock) + "b" +
                             QByteArray::number(bird % kBirdsPerFlock))
                .text(3, e % 3 == 0 ? "feedChanged" : "weighed")
                .integer(4, now - (1 + e % 90) * kRuleEngineDay);
            // The subject holds the feed's name, so weighings are given none.
            if (e % 3 == 0)
                birdEvents.text(5, birdFeeds[(e / 3) % 3]);
            birdEvents.run();
        }
        static const char* stockFeeds[] = {"milk", "starter", "grower"};
        BulkInsert stockEvents(h, "INSERT INTO livestock_events (id, livestock_id, event_type, occurred_at, "
                                  "subject) VALUES (?, ?, ?, ?, ?)");
        // Since 4 divides 300, an animal's events are all of one type: numbers divisible by 4 have
        // feed changes, those leaving 1 have feedings, the others weighings. An animal's feed
        // changes also name the same feed each time, because 300 / 4 = 75 is divisible by 3.
        // Animals 0 to 199 have 27 events, the others 26.
        for (int e = 0; e < kLivestockEvents; ++e) {
            stockEvents.text(1, "le" + QByteArray::number(e))
                .text(2, "stock" + QByteArray::number(e % kLivestockRows))
                .text(3, e % 4 == 0 ? "feedChanged" : (e % 4 == 1 ? "fed" : "weighed"))
                .integer(4, now - (1 + e % 120) * kRuleEngineDay);
            if (e % 4 == 0)
                stockEvents.text(5, stockFeeds[(e / 4) % 3]);
            stockEvents.run();
        }
        // Fed and watered once a day; the newest of each flock 0 to 3 days late.
        BulkInsert flockEvents(
            h, "INSERT INTO flock_events (id, flock_id, event_type, occurred_at) VALUES (?, ?, ?, ?)");
        for (int e = 0; e < kFlockEvents; ++e) {
            // Twenty feedings, one per flock, alternate with twenty waterings, so nth counts the
            // days back within one flock and type, up to 249. Event 25 is flock 5's newest
            // watering: 5 % 4 + 0 gives one day, and the further 7,200 seconds make it two hours
            // older still.
            const int flock = e % kBenchFlocks, nth = e / (2 * kBenchFlocks);
            flockEvents.text(1, "fe" + QByteArray::number(e))
                .text(2, "flock" + QByteArray::number(flock))
                .text(3, (e / kBenchFlocks) % 2 == 0 ? "fed" : "watered")
                .integer(4, now - (flock % 4 + nth) * kRuleEngineDay - 7200)
                .run();
        }
        static const char* methods[] = {"tumbler", "hotPile", "standardPile", "coldPile", "vermicompost"};
        static const char* compostKinds[] = {"turned", "watered", "temperatureCheck", "addedGreens"};
        BulkInsert bins(h, "INSERT INTO compost_bins (id, user_profile_id, property_id, name, method, "
                           "started_at) VALUES (?, 'me', 'home', ?, ?, ?)");
        // Ten bins for each method, all started 120 days ago, which is earlier than their oldest
        // event at 9 + 99 = 108 days.
        for (int b = 0; b < kCompostBins; ++b)
            bins.text(1, "bin" + QByteArray::number(b))
                .text(2, "Bin " + QByteArray::number(b))
                .text(3, methods[b % 5])
                .integer(4, now - 120 * kRuleEngineDay)
                .run();
        BulkInsert compostEvents(
            h, "INSERT INTO compost_events (id, bin_id, type, occurred_at) VALUES (?, ?, ?, ?)");
        // A bin gets one event a day for 100 days, 25 of each kind, and bin % 10 moves the whole
        // series back. Bin 7 was last turned 7 days ago, watered 8 and had its temperature checked
        // 9 days ago.
        for (int e = 0; e < kCompostEvents; ++e) {
            const int bin = e % kCompostBins;
            compostEvents.text(1, "ce" + QByteArray::number(e))
                .text(2, "bin" + QByteArray::number(bin))
                .text(3, compostKinds[(e / kCompostBins) % 4])
                .integer(4, now - (bin % 10 + e / kCompostBins) * kRuleEngineDay)
                .run();
        }
    }

    // Back to the garden as built: the reminders a run made go.
    void forgetRuns() {
        // Works by rowid, so it removes what was added but does not restore a seeded reminder that
        // a run changed or deleted.
        db.execute(QStringLiteral("DELETE FROM reminders WHERE rowid > ?"), {lastOldRowid});
        // The garden is seeded without suppressions, so emptying the table brings back its first
        // state.
        db.execute(QStringLiteral("DELETE FROM reminder_suppressions"));
    }
};

// Built on the first call and then shared by the benchmarks that use it, which spares a second
// seeding. Sharing also means each of them must call forgetRuns before it measures, or it would
// find the reminders of the one before. Both fetch it ahead of their loop, so the building stays
// out of the timings.
RuleEngineLargeGarden& ruleEngineGarden() {
    static RuleEngineLargeGarden g;
    return g;
}

// The reminder rows a run wrote, as it wrote them.
struct WrittenReminder {
    // Copies, not views of result rows, because the rows are deleted from the table before the
    // floor writes them back.
    std::string id, title, body, notes, status, propertyId, targetType, targetId, templateId;
    // These tell a NULL column from an empty string, so that the floor writes NULL where the run
    // did. The property has no flag: an empty propertyId is written back as NULL.
    bool hasBody = false, hasTarget = false, hasTemplate = false, hasFired = false;
    // The stamp is the created_at value; the floor uses it for updated_at too. A firedAt of 0
    // stands for no value when hasFired is false.
    std::int64_t scheduledFor = 0, firedAt = 0, stamp = 0;
};

// Reads the rows above the given rowid in the order they were inserted, so that the floor can
// repeat the inserts in that same order.
std::vector<WrittenReminder> remindersWrittenBy(GardenDatabase& db, std::int64_t afterRowid) {
    std::vector<WrittenReminder> rows;
    for (const ResultRow& r : db.select(
             QStringLiteral("SELECT id, title, body, notes, status, property_id, target_type, target_id, "
                            "rule_template_id, scheduled_for, fired_at, created_at FROM reminders "
                            "WHERE rowid > ? ORDER BY rowid"),
             {afterRowid})) {
        const auto text = [&](const char* c) { return r.text(QString::fromLatin1(c)).toStdString(); };
        const auto present = [&](const char* c) {
            // Covers both a column that is not in the result and one whose value is NULL.
            const SqlValue* v = r.find(QString::fromLatin1(c));
            return v && !isNull(*v);
        };
        // Filled by position, in the order the fields are declared: nine strings, four flags,
        // three numbers. Neighbours share a type, so the compiler would accept two swapped ones;
        // keep this list and the struct in step.
        rows.push_back({text("id"), text("title"), text("body"), text("notes"), text("status"),
                        text("property_id"), text("target_type"), text("target_id"), text("rule_template_id"),
                        present("body"), present("target_id"), present("rule_template_id"),
                        present("fired_at"), r.integer(QStringLiteral("scheduled_for")),
                        present("fired_at") ? r.integer(QStringLiteral("fired_at")) : 0,
                        r.integer(QStringLiteral("created_at"))});
    }
    return rows;
}

// The floor of one run: every row of every table the run reads, stepped once through raw
// prepared statements, then the very reminder rows the run wrote, written as the engine writes
// them (one statement each, or all in one transaction for the evaluators that batch their
// writes): taken out first, outside the timing, so they go back where they were.
const std::vector<const char*> kRunTables{"user_profile",
                                          "properties",
                                          "season_windows",
                                          "rule_templates",
                                          "hives",
                                          "hive_inspections",
                                          "flocks",
                                          "birds",
                                          "egg_logs",
                                          "care_templates",
                                          "crops",
                                          "varieties",
                                          "zones",
                                          "lifecycle_rules",
                                          "plantings",
                                          "reminders",
                                          "reminder_suppressions",
                                          "weather_samples",
                                          "forecasts"};

// What each of the animal, compost and cold-front evaluators reads besides the run's reminders
// (the first to make a reminder also reads the mutes).
const std::vector<const char*> kAdaptiveFlockTables{"flocks", "flock_events", "reminder_suppressions"};
const std::vector<const char*> kFeedTransitionTables{"flocks", "birds", "bird_events", "livestock",
                                                     "livestock_events"};
const std::vector<const char*> kCompostTables{"compost_bins", "compost_events"};
// The forecast is handed to the engine's constructor and the profile comes from startRun before
// the timing begins, so neither is charged to this floor.
const std::vector<const char*> kColdFrontTables{"varieties", "crops", "plantings"};

// Joins the lists without duplicates: the 19 tables of kRunTables plus the six others, such as
// flock_events and compost_bins, make 25. A table listed twice would be scanned twice, raising the
// floor and making the engine's ratio look better than it is.
std::vector<const char*> fullRunTables() {
    std::vector<const char*> tables = kRunTables;
    for (const auto* group :
         {&kAdaptiveFlockTables, &kFeedTransitionTables, &kCompostTables, &kColdFrontTables})
        for (const char* table : *group)
            if (std::find_if(tables.begin(), tables.end(),
                             [&](const char* t) { return std::strcmp(t, table) == 0; }) == tables.end())
                tables.push_back(table);
    return tables;
}

// With oneByOne each insert commits by itself and pays for that; with oneTransaction they share
// one commit. The floor must match how the measured code writes, or the ratio would mostly compare
// numbers of commits.
enum class FloorWrites { oneByOne, oneTransaction };

// Every row of `tables` stepped through raw prepared statements, then `written` inserted.
double rawReadsAndInsertsSeconds(GardenDatabase& db, const std::vector<const char*>& tables,
                                 const std::vector<WrittenReminder>& written, FloorWrites writes) {
    auto connection = db.connection();
    // The raw handle is used directly from here on, so the connection's lock is held for the whole
    // measurement. It is taken before the clock starts, which keeps any wait for it out of the
    // time.
    std::lock_guard lock(connection->mutex());
    sqlite3* handle = connection->handle();
    const auto start = std::chrono::steady_clock::now();
    for (const char* table : tables) {
        sqlite3_stmt* stmt = nullptr;
        const std::string sql = std::string("SELECT * FROM \"") + table + "\"";
        // Preparing is inside the timed part, so each table costs one prepare, one scan and one
        // finalize.
        sqlite3_prepare_v2(handle, sql.c_str(), -1, &stmt, nullptr);
        // Steps through all rows but fetches a single column, which makes this close to the least
        // work that still visits every row. DoNotOptimize keeps the compiler from dropping the
        // fetched value.
        while (sqlite3_step(stmt) == SQLITE_ROW)
            benchmark::DoNotOptimize(sqlite3_column_int64(stmt, 0));
        sqlite3_finalize(stmt);
    }
    // IMMEDIATE takes the write lock at once instead of at the first insert.
    if (writes == FloorWrites::oneTransaction)
        sqlite3_exec(handle, "BEGIN IMMEDIATE", nullptr, nullptr, nullptr);
    sqlite3_stmt* insert = nullptr;
    // Prepared once and reused for all rows, so the inserts carry no repeated parsing.
    sqlite3_prepare_v2(
        handle,
        "INSERT INTO reminders (id, rule_template_id, target_type, target_id, property_id, title, "
        "body, scheduled_for, status, fired_at, notes, created_at, updated_at) VALUES (?, ?, ?, ?, "
        "?, ?, ?, ?, ?, ?, ?, ?, ?)",
        -1, &insert, nullptr);
    // A reset keeps the old bindings, so an absent value has to be bound as NULL; skipping it
    // would write the previous reminder's value again. SQLITE_TRANSIENT makes SQLite copy the
    // text. Parameter positions start at 1.
    const auto bindText = [&](int at, bool present, const std::string& value) {
        if (present)
            sqlite3_bind_text(insert, at, value.c_str(), -1, SQLITE_TRANSIENT);
        else
            sqlite3_bind_null(insert, at);
    };
    for (const WrittenReminder& r : written) {
        bindText(1, true, r.id);
        bindText(2, r.hasTemplate, r.templateId);
        // Target type and id share one flag, taken from target_id, so they are written together or
        // both as NULL.
        bindText(3, r.hasTarget, r.targetType);
        bindText(4, r.hasTarget, r.targetId);
        bindText(5, !r.propertyId.empty(), r.propertyId);
        bindText(6, true, r.title);
        bindText(7, r.hasBody, r.body);
        sqlite3_bind_int64(insert, 8, r.scheduledFor);
        bindText(9, true, r.status);
        if (r.hasFired)
            sqlite3_bind_int64(insert, 10, r.firedAt);
        else
            sqlite3_bind_null(insert, 10);
        bindText(11, true, r.notes);
        sqlite3_bind_int64(insert, 12, r.stamp);
        sqlite3_bind_int64(insert, 13, r.stamp);
        sqlite3_step(insert);
        // A stepped statement must be reset before it can be bound and run for the next reminder.
        sqlite3_reset(insert);
    }
    sqlite3_finalize(insert);
    // The commit falls within the measured time, as it does for the evaluators that batch their
    // writes.
    if (writes == FloorWrites::oneTransaction)
        sqlite3_exec(handle, "COMMIT", nullptr, nullptr, nullptr);
    return ruleEngineSecondsSince(start);
}

// Measures the floor for the run just made. The order matters: read the run's rows, delete them so
// that their ids are free, then time the reads and inserts. Afterwards the table holds the run's
// reminders again, so the caller still needs forgetRuns before the next first run.
double rawRunSeconds(GardenDatabase& db, std::int64_t afterRowid,
                     const std::vector<const char*>& tables = kRunTables,
                     FloorWrites writes = FloorWrites::oneByOne) {
    const std::vector<WrittenReminder> written = remindersWrittenBy(db, afterRowid);
    db.execute(QStringLiteral("DELETE FROM reminders WHERE rowid > ?"), {afterRowid});
    return rawReadsAndInsertsSeconds(db, tables, written, writes);
}

// Seven days from the benchmark's date with lows rising from 28 to 34 and highs of 60, so the
// coldest day is the first and falls within the templates' 48-hour horizon.
std::vector<DailyForecast> frostyForecast() {
    std::vector<DailyForecast> days;
    for (int d = 0; d < 7; ++d)
        days.push_back(DailyForecast{
            .date = kRuleEngineNow.addDays(d), .lowF = 28.0 + d, .highF = 60.0, .precipAmountIn = 0.1});
    return days;
}

// The animal, compost and cold-front evaluators of a first run, each with its writes in one
// transaction as a run has them, the run's view of the reminders already read (as the evaluators
// before them in a run have it): each one's time, reads and reminders against its own floor (raw
// reads of every row of the tables it reads and the same inserts in one transaction), and the
// flock events they read.
struct AnimalCompostStep {
    double seconds = 0;
    double floorSeconds = 0;
    int created = 0;
};

// Results of one pass over the four evaluators. The times and the created count are sums over the
// steps; reads and flockEventRows come from one counter that spans all four, so they cannot be
// split by step.
struct AnimalCompostPass {
    AnimalCompostStep adaptive, feed, compost, coldFront;
    double seconds = 0;
    double floorSeconds = 0;
    int reads = 0;
    int flockEventRows = 0;
    int created = 0;
};

// Runs the four evaluators one after another on one engine, then sorts the reminders they made by
// key and measures a floor for each step with its own share. It clears earlier runs at the start
// but leaves its own reminders behind, put back by the floors.
AnimalCompostPass animalCompostPass(RuleEngineLargeGarden& g) {
    g.forgetRuns();
    AnimalCompostPass pass;
    RuleEngine engine(g.db, NotificationService::instance(), std::nullopt, frostyForecast());
    const auto profile = RuleEngineTestAccess::startRun(engine);
    // Done ahead of the timing; otherwise the read of over 10,000 reminders would land on
    // whichever evaluator asked for them first.
    RuleEngineTestAccess::loadReminders(engine);
    RuleEngineReport report;
    // Ties each evaluator to where its result goes, the tables its floor scans and the prefix its
    // reminders carry in their notes. The result pointers lead into pass, so they are good for as
    // long as this function runs. The adaptive step comes first, which is why its table list holds
    // the suppressions.
    const struct {
        RuleEngineTestAccess::Step step;
        AnimalCompostStep* result;
        const std::vector<const char*>* tables;
        const char* keyPrefix; // of the reminders it makes
    } steps[] = {{RuleEngineTestAccess::evalAdaptiveFlockReminders, &pass.adaptive, &kAdaptiveFlockTables,
                  "[adaptive-"},
                 {RuleEngineTestAccess::evalAnimalFeedTransitions, &pass.feed, &kFeedTransitionTables,
                  "[animal-feed-"},
                 {RuleEngineTestAccess::evalCompostReminders, &pass.compost, &kCompostTables, "[compost-"},
                 {RuleEngineTestAccess::evalColdFrontProtectionReminders, &pass.coldFront, &kColdFrontTables,
                  "[cold-front-"}};
    {
        // Lives in a block of its own so that tracing has ended before the floors run and does not
        // slow them down.
        ReadCounter counter(g.db, "flock_events");
        for (const auto& s : steps) {
            // The report adds up over all the steps, so a step's own count is the difference.
            const int before = report.created;
            const auto start = std::chrono::steady_clock::now();
            RuleEngineTestAccess::runBatched(engine, s.step, *profile, QStringLiteral("08:00"), report);
            s.result->seconds = ruleEngineSecondsSince(start);
            s.result->created = report.created - before;
            pass.seconds += s.result->seconds;
        }
        pass.reads = counter.reads();
        pass.flockEventRows = counter.tableRows();
    }
    pass.created = report.created;
    std::vector<std::vector<WrittenReminder>> written(std::size(steps));
    // Each reminder goes to the first step whose prefix starts its notes, and the break matters
    // because the row has been moved from by then. A reminder that matches no prefix is put into
    // no floor.
    for (WrittenReminder& r : remindersWrittenBy(g.db, g.lastOldRowid))
        for (std::size_t i = 0; i < std::size(steps); ++i)
            if (r.notes.starts_with(steps[i].keyPrefix)) {
                written[i].push_back(std::move(r));
                break;
            }
    // Frees the ids before the floors insert the same rows again.
    g.db.execute(QStringLiteral("DELETE FROM reminders WHERE rowid > ?"), {g.lastOldRowid});
    for (std::size_t i = 0; i < std::size(steps); ++i) {
        steps[i].result->floorSeconds =
            rawReadsAndInsertsSeconds(g.db, *steps[i].tables, written[i], FloorWrites::oneTransaction);
        pass.floorSeconds += steps[i].result->floorSeconds;
    }
    return pass;
}

// A first run (every reminder of the garden made) and a second run the same day (nothing new);
// then what the animal, compost and cold-front evaluators take of a first run.
void BM_RuleEngineEvaluate(benchmark::State& state) {
    // The fakes and scoped overrides stay in place until the function ends, so the runs, the
    // garden's setup and the floors see the same platform, time and assets.
    test::FakePlatform platform;
    // The service is one instance shared by the whole program, so it is reset here and again at
    // the end; that way one benchmark does not hand its notification state to the next.
    NotificationService::instance().resetForTests();
    ScopedClock clock(kRuleEngineNow);
    ScopedAssetRoot assets(AssetFolder::sourceFolder()); // the fertiliser guide
    auto& g = ruleEngineGarden();
    const std::vector<const char*> tables = fullRunTables();
    // The seconds add up over the iterations and are averaged at the end, while the statement and
    // created counts are overwritten and so report the last iteration.
    double firstSeconds = 0, againSeconds = 0, floorSeconds = 0;
    double animalSeconds = 0, animalFloorSeconds = 0;
    int firstStatements = 0, againStatements = 0, created = 0;
    AnimalCompostPass animals;
    // The library's own time covers this whole body, with the clearing and the floors in it. The
    // figures to compare are therefore the counters set below.
    for (auto _ : state) {
        g.forgetRuns();
        {
            // Each run has its own block, so this counter is gone before the next one registers on
            // the same connection.
            StatementCounter counter(g.db);
            const auto start = std::chrono::steady_clock::now();
            // Building the engine is part of the measured time here and in the second run, since
            // both start from a fresh one.
            created = RuleEngine(g.db, NotificationService::instance(), std::nullopt, frostyForecast())
                          .evaluate()
                          .created;
            firstSeconds += ruleEngineSecondsSince(start);
            firstStatements = counter.count();
        }
        {
            StatementCounter counter(g.db);
            const auto start = std::chrono::steady_clock::now();
            // Finds the first run's reminders in place, so this shows what it costs to see that
            // nothing needs doing.
            RuleEngine(g.db, NotificationService::instance(), std::nullopt, frostyForecast()).evaluate();
            againSeconds += ruleEngineSecondsSince(start);
            againStatements = counter.count();
        }
        // Comes after both runs but before the animal pass, which begins by clearing the reminders
        // this floor is made from.
        floorSeconds += rawRunSeconds(g.db, g.lastOldRowid, tables);
        animals = animalCompostPass(g);
        // With nothing made, the floors would hold no inserts and the ratios would say nothing
        // about writing, so the benchmark is marked as failed instead of reporting them.
        if (animals.created == 0) {
            state.SkipWithError("the animal, compost and cold-front evaluators made nothing");
            return;
        }
        animalSeconds += animals.seconds;
        animalFloorSeconds += animals.floorSeconds;
    }
    const double n = double(state.iterations());
    state.counters["first_run_ms"] = firstSeconds * 1e3 / n;
    state.counters["second_run_ms"] = againSeconds * 1e3 / n;
    state.counters["floor_ms"] = floorSeconds * 1e3 / n;
    state.counters["ratio_to_floor"] = firstSeconds / floorSeconds;
    state.counters["created"] = created;
    state.counters["first_run_statements"] = firstStatements;
    state.counters["second_run_statements"] = againStatements;
    // Goal: under 50 ms and each within 2x of its floor; a handful of reads whatever the number
    // of animals, and at most 10 events read per flock and kind (21 flocks, 2 kinds: 420 rows).
    state.counters["animal_compost_ms"] = animalSeconds * 1e3 / n;
    // The pointers lead into animals, which still holds the last iteration's pass.
    const std::pair<const char*, const AnimalCompostStep*> steps[] = {{"adaptive_flock", &animals.adaptive},
                                                                      {"feed_transitions", &animals.feed},
                                                                      {"compost", &animals.compost},
                                                                      {"cold_front", &animals.coldFront}};
    for (const auto& [name, step] : steps) {
        const std::string prefix(name);
        // The figures per evaluator come from that last pass alone and are not divided by the
        // iterations, unlike the animal_compost totals, so the four need not add up to the total.
        state.counters[prefix + "_ms"] = step->seconds * 1e3;
        state.counters[prefix + "_floor_ms"] = step->floorSeconds * 1e3;
        state.counters[prefix + "_ratio"] = step->seconds / step->floorSeconds;
        state.counters[prefix + "_created"] = step->created;
    }
    state.counters["animal_compost_floor_ms"] = animalFloorSeconds * 1e3 / n;
    state.counters["animal_compost_ratio"] = animalSeconds / animalFloorSeconds;
    state.counters["animal_compost_created"] = animals.created;
    state.counters["animal_compost_reads"] = animals.reads;
    state.counters["flock_event_rows_read"] = animals.flockEventRows;
    NotificationService::instance().resetForTests();
}
// Three fixed iterations in place of a count chosen by the library, because each one includes two
// full runs and several floors.
BENCHMARK(BM_RuleEngineEvaluate)->Unit(benchmark::kMillisecond)->Iterations(3);

// The lifecycle sweep, the lifecycle reminders and the succession reminders alone.
void BM_LifecycleAndSuccession(benchmark::State& state) {
    test::FakePlatform platform;
    NotificationService::instance().resetForTests();
    ScopedClock clock(kRuleEngineNow);
    auto& g = ruleEngineGarden();
    double sweepSeconds = 0, lifecycleSeconds = 0, successionSeconds = 0, floorSeconds = 0;
    int statements = 0, created = 0;
    for (auto _ : state) {
        g.forgetRuns();
        RuleEngine engine(g.db, NotificationService::instance());
        // Starts the run outside the timed steps, so the three figures hold the evaluators' own
        // work and not the preparation.
        const auto profile = RuleEngineTestAccess::startRun(engine);
        RuleEngineReport report;
        StatementCounter counter(g.db);
        auto start = std::chrono::steady_clock::now();
        // Called through run, not runBatched, which is why the floor below keeps its default of
        // one commit per insert.
        RuleEngineTestAccess::run(engine, RuleEngineTestAccess::sweepOrphanedLifecycleReminders, *profile,
                                  QStringLiteral("08:00"), report);
        sweepSeconds += ruleEngineSecondsSince(start);
        start = std::chrono::steady_clock::now();
        // Works on what the sweep left, and the succession step after it on what both left. Moving
        // a step would change the rows the others find.
        RuleEngineTestAccess::run(engine, RuleEngineTestAccess::evalLifecycleForAllPlantings, *profile,
                                  QStringLiteral("08:00"), report);
        lifecycleSeconds += ruleEngineSecondsSince(start);
        start = std::chrono::steady_clock::now();
        RuleEngineTestAccess::run(engine, RuleEngineTestAccess::evalSuccessionReminders, *profile,
                                  QStringLiteral("08:00"), report);
        successionSeconds += ruleEngineSecondsSince(start);
        // Taken before the floor, because this counter lives to the end of the iteration and goes
        // on counting the floor's statements too.
        statements = counter.count();
        created = report.created;
        floorSeconds += rawRunSeconds(g.db, g.lastOldRowid);
    }
    const double n = double(state.iterations());
    state.counters["sweep_ms"] = sweepSeconds * 1e3 / n;
    state.counters["lifecycle_ms"] = lifecycleSeconds * 1e3 / n;
    state.counters["succession_ms"] = successionSeconds * 1e3 / n;
    state.counters["floor_ms"] = floorSeconds * 1e3 / n;
    // The floor covers the three steps together, so their times are added before dividing.
    state.counters["ratio_to_floor"] = (sweepSeconds + lifecycleSeconds + successionSeconds) / floorSeconds;
    state.counters["created"] = created;
    state.counters["statements"] = statements;
    NotificationService::instance().resetForTests();
}
BENCHMARK(BM_LifecycleAndSuccession)->Unit(benchmark::kMillisecond)->Iterations(3);

// The pending pass over 10,000 reminders of which a tenth are due: each due one is shown and
// marked fired. Floor: the same rows read and updated through raw prepared statements, the marks
// in one transaction.
void BM_PendingNotificationPass(benchmark::State& state) {
    test::FakePlatform platform;
    NotificationService::instance().resetForTests();
    ScopedClock clock(kRuleEngineNow);
    // A database of its own, so the shared garden's reminders do not mix with the due ones counted
    // here. The folder is declared first so that it outlasts the database.
    QTemporaryDir dir;
    GardenDatabase db(dir.filePath(QStringLiteral("pending.sqlite")));
    const std::int64_t now = kRuleEngineNow.toSecsSinceEpoch();
    db.transaction([&] {
        // Every tenth reminder was due an hour ago; the others lie 1 to 90 days ahead. The
        // completed ones have i % 4 == 3 and so are odd, while the due ones are even, so all 1,000
        // due reminders are pending.
        for (int i = 0; i < kOldReminders; ++i)
            db.execute(
                QStringLiteral(
                    "INSERT INTO reminders (id, title, scheduled_for, status, notes) VALUES (?, ?, ?, ?, ?)"),
                {QStringLiteral("r%1").arg(i), QStringLiteral("Task %1").arg(i),
                 i % 10 == 0 ? now - 3600 : now + (1 + i % 90) * kRuleEngineDay,
                 i % 4 == 3 ? QStringLiteral("completed") : QStringLiteral("pending"),
                 QStringLiteral("[key-%1]").arg(i)});
    });
    // Turns the fired reminders back to pending. It undoes the pass and the floor alike, so both
    // start with the same 1,000 due rows.
    const auto resetDue = [&] {
        db.execute(QStringLiteral(
                       "UPDATE reminders SET status = 'pending', fired_at = NULL WHERE scheduled_for <= ? "
                       "AND status = 'fired'"),
                   {now});
    };
    resetDue();
    double passSeconds = 0, floorSeconds = 0;
    int statements = 0, fired = 0;
    for (auto _ : state) {
        resetDue();
        // Empties the fake's list of shown notifications so that it does not grow from one
        // iteration to the next.
        platform.notifications->shown.clear();
        {
            StatementCounter counter(db);
            const auto start = std::chrono::steady_clock::now();
            fired = _runPendingNotificationPass(db).firedNow;
            passSeconds += ruleEngineSecondsSince(start);
            statements = counter.count();
        }
        // The pass has just marked the due rows as fired; without this the floor would find none
        // to read or update.
        resetDue();
        auto connection = db.connection();
        // Taken after resetDue, which goes through the database object, and held to the end of the
        // iteration while the raw handle is in use.
        std::lock_guard lock(connection->mutex());
        sqlite3* handle = connection->handle();
        const auto start = std::chrono::steady_clock::now();
        sqlite3_stmt* all = nullptr;
        // Stands for reading all the reminders; the due ones are then found by a second query of
        // their own.
        sqlite3_prepare_v2(handle, "SELECT id, notes, title, scheduled_for, status FROM reminders", -1, &all,
                           nullptr);
        while (sqlite3_step(all) == SQLITE_ROW)
            benchmark::DoNotOptimize(sqlite3_column_text(all, 0));
        sqlite3_finalize(all);
        sqlite3_stmt* due = nullptr;
        sqlite3_stmt* mark = nullptr;
        sqlite3_prepare_v2(
            handle, "SELECT id FROM reminders WHERE status IN ('pending', 'snoozed') AND scheduled_for <= ?",
            -1, &due, nullptr);
        sqlite3_prepare_v2(handle, "UPDATE reminders SET status = 'fired', fired_at = ? WHERE id = ?", -1,
                           &mark, nullptr);
        sqlite3_bind_int64(due, 1, now);
        // The ids are collected before any update, because SQLite does not define whether a query
        // still being stepped sees changes made to its table meanwhile.
        std::vector<std::string> ids;
        while (sqlite3_step(due) == SQLITE_ROW)
            ids.emplace_back(reinterpret_cast<const char*>(sqlite3_column_text(due, 0)));
        // The marks in one transaction, as the pass writes them a batch at a time.
        sqlite3_exec(handle, "BEGIN", nullptr, nullptr, nullptr);
        // One prepared update serves all the ids: bind, step, reset. Without the reset the next
        // bind would fail.
        for (const std::string& id : ids) {
            sqlite3_bind_int64(mark, 1, now);
            sqlite3_bind_text(mark, 2, id.c_str(), -1, SQLITE_TRANSIENT);
            sqlite3_step(mark);
            sqlite3_reset(mark);
        }
        sqlite3_exec(handle, "COMMIT", nullptr, nullptr, nullptr);
        sqlite3_finalize(due);
        sqlite3_finalize(mark);
        // Includes the prepares, both reads and the commit. Showing the notifications has no
        // counterpart here, so its cost appears in the ratio.
        floorSeconds += ruleEngineSecondsSince(start);
    }
    const double n = double(state.iterations());
    state.counters["pass_ms"] = passSeconds * 1e3 / n;
    state.counters["floor_ms"] = floorSeconds * 1e3 / n;
    state.counters["ratio_to_floor"] = passSeconds / floorSeconds;
    // From the last iteration; the seeding makes 1,000 reminders due.
    state.counters["fired"] = fired;
    state.counters["statements"] = statements;
    NotificationService::instance().resetForTests();
}
BENCHMARK(BM_PendingNotificationPass)->Unit(benchmark::kMillisecond)->Iterations(3);

// ---- the watering and feeding evaluators ----

constexpr int kIrrigationZones = 50;
// Must not exceed the number of irrigation zones, as injector s is attached to zone s.
constexpr int kInjectors = 20;
// Given to the profile, the property and the season window alike, so that they agree on one place.
constexpr double kRuleEngineLat = 44.47, kRuleEngineLon = -73.21;
const QDateTime kSummer(QDate(2026, 7, 15), QTime(10, 0));

// 500 plantings of six crops: a fifth on a drip of their own, most in plots of 50 irrigation
// zones, a fifth watered by hand; 20 injectors on the zones, a third of them overdue; a week of
// station samples; the ET series answered by a local server.
struct IrrigatedGarden {
    // The order of the members is the order of setup: folder, database, server, then the two
    // overrides that point services at it. Destruction runs the other way, so the overrides are
    // lifted before the server they lead to is gone.
    QTemporaryDir dir;
    GardenDatabase db{dir.filePath(QStringLiteral("irrigated.sqlite"))};
    test::LocalHttpServer server;
    std::unique_ptr<ScopedServiceOverride> forecast =
        server.serve(QString::fromLatin1(OpenMeteoCurrentService::kService), QStringLiteral("/v1"));
    std::unique_ptr<ScopedServiceOverride> archive =
        server.serve(QStringLiteral("openMeteoArchive"), QStringLiteral("/a1"));
    // Stays 0 here, as no reminders are seeded, so forgetRuns empties the whole table.
    std::int64_t lastRowid = 0;

    IrrigatedGarden() {
        QStringList times, et, rain;
        // Fourteen days, from 8 to 21 July: seven before the benchmark's date, the day itself and
        // six after. The three lists grow together because the answer matches them by position.
        for (int d = -7; d <= 6; ++d) {
            times << u'"' + kSummer.date().addDays(d).toString(Qt::ISODate) + u'"';
            et << QStringLiteral("5.5");
            rain << QStringLiteral("0");
        }
        // One set answer serves all forecast requests. The second list is used twice, for
        // evapotranspiration and for the maximum temperature, so both read 5.5 on each day.
        server.on(QStringLiteral("/v1/forecast"),
                  {.body = QStringLiteral(R"({"daily":{"time":[%1],"et0_fao_evapotranspiration":[%2],)"
                                          R"("precipitation_sum":[%3],"temperature_2m_max":[%2]}})")
                               .arg(times.join(u','), et.join(u','), rain.join(u','))
                               .toUtf8()});
        // Makes the archive fail on each request, so the benchmark also covers runs that have to
        // do without it and can count how often they ask.
        server.on(QStringLiteral("/a1/archive"), {.status = 500});
        const std::int64_t now = kSummer.toSecsSinceEpoch();
        // Id, name and plant use. The use also decides is_perennial below: the two fruits,
        // strawberry and apple, get 1 and the rest 0.
        static const char* crops[][3] = {
            {"tomato", "Tomato", "vegetable"},   {"basil", "Basil", "herb"},
            {"lettuce", "Lettuce", "vegetable"}, {"strawberry", "Strawberry", "fruit"},
            {"apple", "Apple", "fruit"},         {"squash", "Squash", "vegetable"}};
        db.transaction([&] {
            db.execute(
                QStringLiteral("INSERT INTO user_profile (id, display_name, latitude, longitude) VALUES "
                               "('me', 'Bench', ?, ?)"),
                {kRuleEngineLat, kRuleEngineLon});
            db.execute(
                QStringLiteral("INSERT INTO properties (id, user_profile_id, name, latitude, longitude) "
                               "VALUES ('home', 'me', 'Home', ?, ?)"),
                {kRuleEngineLat, kRuleEngineLon});
            SeasonWindowRepository(db).save(kRuleEngineLat, kRuleEngineLon, QStringLiteral("frostBased"),
                                            QStringLiteral("frostBased"), 130, 280, kSummer,
                                            QStringLiteral("home"));
            for (const auto& c : crops) {
                db.execute(QStringLiteral(
                               "INSERT INTO crops (id, name, plant_use, is_perennial) VALUES (?, ?, ?, ?)"),
                           {QString::fromLatin1(c[0]), QString::fromLatin1(c[1]), QString::fromLatin1(c[2]),
                            std::int64_t{QLatin1String(c[2]) == QLatin1String("fruit")}});
                db.execute(
                    QStringLiteral("INSERT INTO varieties (id, crop_id, name, days_to_maturity) VALUES "
                                   "(?, ?, 'Unspecified', 80)"),
                    {QString::fromLatin1(c[0]) + QStringLiteral("-v"), QString::fromLatin1(c[0])});
            }
            // One bed for each irrigation zone under the same number, 4 by 10 feet. The zones run
            // three times a week for 10 to 39 minutes, depending on the number.
            for (int z = 0; z < kIrrigationZones; ++z) {
                db.execute(
                    QStringLiteral("INSERT INTO irrigation_zones (id, property_id, name, irrigation_type, "
                                   "irrigation_minutes_per_run, irrigation_runs_per_week) VALUES "
                                   "(?, 'home', ?, 'drip', ?, 3)"),
                    {QStringLiteral("iz%1").arg(z), QStringLiteral("Zone %1").arg(z),
                     std::int64_t{10 + z % 30}});
                db.execute(
                    QStringLiteral("INSERT INTO zones (id, property_id, name, kind, irrigation_zone_id, "
                                   "width_ft, length_ft) VALUES (?, 'home', ?, 'bed', ?, 4, 10)"),
                    {QStringLiteral("bed%1").arg(z), QStringLiteral("Bed %1").arg(z),
                     QStringLiteral("iz%1").arg(z)});
            }
            for (int i = 0; i < kRuleEnginePlantings; ++i) {
                // Plantings that are neither are in beds. As 5 divides 50, the beds whose number
                // leaves 0 or 1 stay empty, and the 300 bed plantings share the other 30, ten in
                // each. Planting 7 is in bed 7; planting 5 has its own drip and no bed.
                const bool ownDrip = i % 5 == 0, byHand = i % 5 == 1;
                // The NULLs carry the case. A bed planting has no irrigation columns of its own
                // and is linked to water through its bed's irrigation zone; a planting with its
                // own drip or watered by hand has no bed. Hand-watered ones share nine pot names.
                db.execute(QStringLiteral(
                               "INSERT INTO plantings (id, variety_id, property_id, zone_id, started_method, "
                               "started_date, quantity, irrigation_type, irrigation_minutes_per_run, "
                               "irrigation_runs_per_week, location_text) VALUES (?, ?, 'home', ?, "
                               "'directSow', ?, ?, ?, ?, ?, ?)"),
                           {QStringLiteral("p%1").arg(i),
                            QString::fromLatin1(crops[i % 6][0]) + QStringLiteral("-v"),
                            ownDrip || byHand ? SqlValue{}
                                              : SqlValue(QStringLiteral("bed%1").arg(i % kIrrigationZones)),
                            now - (20 + i % 70) * kRuleEngineDay, std::int64_t{1 + i % 4},
                            ownDrip  ? SqlValue(QStringLiteral("drip"))
                            : byHand ? SqlValue(QStringLiteral("handWater"))
                                     : SqlValue{},
                            ownDrip ? SqlValue(std::int64_t{15}) : SqlValue{},
                            ownDrip ? SqlValue(std::int64_t{3}) : SqlValue{},
                            byHand ? SqlValue(QStringLiteral("Pot %1").arg(i % 9)) : SqlValue{}});
            }
            // The injector is linked to its zone by the text key irrigationZone:iz and the number,
            // not by an id column. Twelve of the twenty zones used here have planted beds.
            for (int s = 0; s < kInjectors; ++s) {
                const QString id = QStringLiteral("inj%1").arg(s);
                db.execute(QStringLiteral(
                               "INSERT INTO fertigation_setups (id, property_id, name, attached_unit_key, "
                               "tank_gal, dilution_ratio, system_flow_gph, fertilizer_label, "
                               "coverage_sqft, created_at, updated_at) VALUES (?, 'home', ?, ?, 5, 16, "
                               "60, '20-20-20', 800, ?, ?)"),
                           {id, QStringLiteral("Tank %1").arg(s),
                            QStringLiteral("irrigationZone:iz%1").arg(s), now - 60 * kRuleEngineDay,
                            now - 60 * kRuleEngineDay});
                // Injectors 0, 3, 6 and so on up to 18, seven in all, were last filled 30 days ago
                // and the others 2 days ago, so both the overdue and the fresh case occur.
                db.execute(
                    QStringLiteral("INSERT INTO fertigation_events (id, setup_id, type, occurred_at) VALUES "
                                   "(?, ?, 'refilled', ?)"),
                    {id + QStringLiteral("-fill"), id, now - (s % 3 == 0 ? 30 : 2) * kRuleEngineDay});
            }
            // 7 * 96 = 672 samples, one each 900 seconds back from now, which is 96 a day for a
            // week.
            for (int s = 0; s < 7 * 96; ++s)
                db.execute(QStringLiteral("INSERT INTO weather_samples (id, property_id, sampled_at, temp_f, "
                                          "precip_today_in, source) VALUES (?, 'home', ?, 78, 0, "
                                          "'ambientWeather')"),
                           {QStringLiteral("w%1").arg(s), now - s * 900});
            // f * 5 picks exactly the hundred plantings with their own drip and gives each one
            // application, 0 to 39 days old. The others have none on record.
            for (int f = 0; f < 100; ++f)
                db.execute(QStringLiteral("INSERT INTO fertilizer_applications (id, target_type, target_id, "
                                          "applied_at) VALUES (?, 'planting', ?, ?)"),
                           {QStringLiteral("fa%1").arg(f), QStringLiteral("p%1").arg(f * 5),
                            now - (f % 40) * kRuleEngineDay});
        });
        // MAX over an empty table is NULL, so COALESCE turns it into the 0 that forgetRuns
        // compares with.
        lastRowid = db.selectFirst(QStringLiteral("SELECT COALESCE(MAX(rowid), 0) AS n FROM reminders"))
                        ->integer(QStringLiteral("n"));
    }

    void forgetRuns() {
        // The refill columns are put back along with the reminders, so that what one run notes on
        // an injector does not carry over into the next. Cached data is left alone, which keeps
        // the runs warm.
        db.execute(QStringLiteral("DELETE FROM reminders WHERE rowid > ?"), {lastRowid});
        db.execute(QStringLiteral("UPDATE fertigation_setups SET ignored_refill_count = 0, "
                                  "refill_nags_paused_until = NULL"));
    }
};

// Both watering benchmarks use this list. The floor scans every table on it in each iteration,
// even when the run could keep its earlier reads, so the ratio of an unedited run can fall below
// one.
const std::vector<const char*> kWateringTables{"user_profile",
                                               "properties",
                                               "season_windows",
                                               "rule_templates",
                                               "crops",
                                               "varieties",
                                               "zones",
                                               "irrigation_zones",
                                               "plantings",
                                               "planting_zones",
                                               "weather_samples",
                                               "drought_sync_state",
                                               "kv_cache",
                                               "watering_events",
                                               "fertigation_setups",
                                               "fertigation_events",
                                               "fertilizer_applications",
                                               "custom_feeding_programs",
                                               "reminders",
                                               "reminder_suppressions"};

// The six watering and feeding evaluators on a warm run (the ET series cached by an earlier run).
// `afterAnEdit`: a planting is saved between runs, as when the user edits one, so the run reads
// the plantings, plots and zones afresh instead of keeping the last run's reads.
void wateringAndFeedingEvaluators(benchmark::State& state, bool afterAnEdit) {
    test::FakePlatform platform;
    NotificationService::instance().resetForTests();
    ScopedClock clock(kSummer);
    ScopedAssetRoot assets(AssetFolder::sourceFolder());
    // A new garden for each benchmark, unlike the shared spring one, so the edited and the
    // unedited case do not inherit each other's caches.
    IrrigatedGarden g;
    // As a full run has them: together, their writes in one transaction.
    const auto runSteps = [&](RuleEngineReport& report) {
        // A new engine for each call, so whatever carries over between runs is held outside the
        // engine. Its construction and startRun count towards the measured time here.
        RuleEngine engine(g.db, NotificationService::instance());
        const auto profile = RuleEngineTestAccess::startRun(engine);
        RuleEngineTestAccess::evaluateWateringAndFeeding(engine, *profile, QStringLiteral("08:00"), report);
    };
    {
        // Done before the loop; otherwise the first iteration would include the request for the
        // series and be no warm run.
        RuleEngineReport warmUp;
        runSteps(warmUp); // fills the series cache and the templates
    }
    double runSeconds = 0, floorSeconds = 0;
    int statements = 0, created = 0, requests = 0, normalsRequests = 0;
    for (auto _ : state) {
        g.forgetRuns();
        // Adding 0 leaves the value as it was, so both benchmarks compute on the same plantings,
        // yet it is still a write to the row. It comes before the counter and the clock, so it
        // adds to neither.
        if (afterAnEdit)
            g.db.execute(QStringLiteral("UPDATE plantings SET quantity = quantity + 0 WHERE id = 'p1'"));
        // The server's counts run on from the start, warm-up included, so the requests of one run
        // are the difference between the counts before and after it.
        const int asked = g.server.count(QStringLiteral("/v1/forecast"));
        const int normalsAsked = g.server.count(QStringLiteral("/a1/archive"));
        RuleEngineReport report;
        {
            StatementCounter counter(g.db);
            const auto start = std::chrono::steady_clock::now();
            runSteps(report);
            runSeconds += ruleEngineSecondsSince(start);
            statements = counter.count();
        }
        requests = g.server.count(QStringLiteral("/v1/forecast")) - asked;
        normalsRequests = g.server.count(QStringLiteral("/a1/archive")) - normalsAsked;
        created = report.created;
        // The evaluators write in one transaction, so the floor does the same.
        floorSeconds += rawRunSeconds(g.db, g.lastRowid, kWateringTables, FloorWrites::oneTransaction);
    }
    const double n = double(state.iterations());
    state.counters["run_ms"] = runSeconds * 1e3 / n;
    state.counters["floor_ms"] = floorSeconds * 1e3 / n;
    state.counters["ratio_to_floor"] = runSeconds / floorSeconds;
    state.counters["created"] = created;
    state.counters["statements"] = statements;
    state.counters["series_requests_per_run"] = requests;
    // The climate normals' service fails here: asked at most once a run.
    state.counters["normals_requests_per_run"] = normalsRequests;
    NotificationService::instance().resetForTests();
}
// Registration needs a function that takes the state alone, so each of the two cases has a thin
// wrapper and its own name in the results.
void BM_WateringAndFeedingEvaluators(benchmark::State& state) {
    wateringAndFeedingEvaluators(state, false);
}
BENCHMARK(BM_WateringAndFeedingEvaluators)->Unit(benchmark::kMillisecond)->Iterations(3);

void BM_WateringAndFeedingEvaluatorsAfterAnEdit(benchmark::State& state) {
    wateringAndFeedingEvaluators(state, true);
}
BENCHMARK(BM_WateringAndFeedingEvaluatorsAfterAnEdit)->Unit(benchmark::kMillisecond)->Iterations(3);

} // namespace
