#include "data/services/reports/egg_production_report_service.h"

#include "data/services/animals/public/egg_days.h"
#include "data/table/column.h"
#include "platform/clock.h"
#include "support/garden_rows.h"
#include "support/local_zone.h"
#include "support/poultry_rows.h"
#include "support/temp_database.h"

#include <QFile>
#include <gtest/gtest.h>
#include <sqlite3.h>

namespace vd {
namespace {

using namespace vd::test;

const QDate kReportToday(2026, 10, 28);

class EggProductionReportTest : public ::testing::Test {
protected:
    void SetUp() override {
        PropertyTimeZone::clear();
        addGardenProfile(db());
        addProperty(db(), QStringLiteral("home"));
        addProperty(db(), QStringLiteral("away"));
        addFlock(db(), QStringLiteral("f"), QStringLiteral("Layers"), QStringLiteral("home"));
        addFlock(db(), QStringLiteral("loose"), QStringLiteral("Loose"), std::nullopt);
        addFlock(db(), QStringLiteral("other"), QStringLiteral("Other"), QStringLiteral("away"));
        addHen(db(),
               {.id = "b", .flockId = "f", .acquired = QDate(2020, 1, 1), .name = QStringLiteral("Hazel")});
    }
    GardenDatabase& db() { return temp.db(); }
    EggProductionReportData build(std::optional<QString> flock, std::optional<QString> place) {
        ScopedClock clock(propertyDateTime(today, QTime(8, 0)));
        return EggProductionReportService(db()).build(flock, place);
    }
    TempDatabase temp;
    // The day the report is read on.
    QDate today = kReportToday;
};

class EggReportZones : public InEveryZone<EggProductionReportTest> {};

TEST_P(EggReportZones, AStashTodayCountsInTotalsAndTheYearButNotTheRecentTallies) {
    addEggs(db(),
            {.id = "s", .flockId = "f", .day = kReportToday, .count = 12, .stash = true, .birdId = "b"});
    const auto r = build(QStringLiteral("f"), std::nullopt);
    EXPECT_EQ(r.dailyByKind.at(kReportToday).at(std::nullopt), 12);
    EXPECT_EQ(r.stashDailyByKind.at(kReportToday).at(std::nullopt), 12);
    ASSERT_EQ(r.birdsYearToDate.size(), 1u);
    EXPECT_EQ(r.birdsYearToDate[0].count, 12);
    EXPECT_EQ(r.birdsYearToDate[0].label, QStringLiteral("Hazel"));
    EXPECT_TRUE(r.birdsLast7Days.empty());
    EXPECT_TRUE(r.birdsLast30Days.empty());
    EXPECT_TRUE(r.hasPerBirdLogs);
    // A row without a kind is counted under none and names no kind.
    EXPECT_TRUE(r.kinds.empty());
}

TEST_P(EggReportZones, TheSevenDayTallyStartsSixCalendarDaysBack) {
    // Day -6 lies before the October clock change in most zones of the table.
    addEggs(db(), {.id = "d6", .flockId = "f", .day = kReportToday.addDays(-6), .count = 2, .birdId = "b"});
    addEggs(db(), {.id = "d7", .flockId = "f", .day = kReportToday.addDays(-7), .count = 3, .birdId = "b"});
    addEggs(db(),
            {.id = "tomorrow", .flockId = "f", .day = kReportToday.addDays(1), .count = 4, .birdId = "b"});
    const auto r = build(QStringLiteral("f"), std::nullopt);
    ASSERT_EQ(r.birdsLast7Days.size(), 1u);
    EXPECT_EQ(r.birdsLast7Days[0].count, 2);
    EXPECT_EQ(r.birdsLast30Days[0].count, 5);
    EXPECT_EQ(r.dailyByKind.at(kReportToday.addDays(1)).at(std::nullopt), 4);
}

// The first page's report leaves the last 7 and 30 days' hens to their own read, which gives
// them as the whole report does.
TEST_P(EggReportZones, TheRecentHensReadApartAreTheWholeReportsHens) {
    addHen(db(),
           {.id = "c", .flockId = "f", .acquired = QDate(2020, 1, 1), .name = QStringLiteral("Clover")});
    addEggs(db(), {.id = "b1", .flockId = "f", .day = kReportToday.addDays(-2), .count = 3, .birdId = "b"});
    addEggs(db(), {.id = "c1", .flockId = "f", .day = kReportToday.addDays(-1), .count = 5, .birdId = "c"});
    addEggs(db(), {.id = "c2", .flockId = "f", .day = kReportToday.addDays(-20), .count = 4, .birdId = "c"});
    ScopedClock clock(propertyDateTime(today, QTime(8, 0)));
    EggProductionReportService service(db());
    const auto whole = service.build(QStringLiteral("f"), std::nullopt);
    const auto first =
        service.build(QStringLiteral("f"), std::nullopt, EggEventDays::every, EggRecentBirdLists::later);
    const EggRecentBirds recent = service.recentBirds(QStringLiteral("f"), std::nullopt);
    const auto texts = [](const std::vector<BirdEggSummary>& birds) {
        QStringList out;
        for (const BirdEggSummary& b : birds)
            out << QStringLiteral("%1 %2 %3").arg(b.birdId, b.label).arg(b.count);
        return out;
    };
    EXPECT_TRUE(whole.recentBirdsRead);
    EXPECT_FALSE(first.recentBirdsRead);
    EXPECT_TRUE(first.birdsLast7Days.empty());
    EXPECT_TRUE(first.birdsLast30Days.empty());
    EXPECT_EQ(texts(first.birdsYearToDate), texts(whole.birdsYearToDate));
    EXPECT_EQ(texts(whole.birdsLast7Days), (QStringList{"c Clover 5", "b Hazel 3"}));
    EXPECT_EQ(texts(whole.birdsLast30Days), (QStringList{"c Clover 9", "b Hazel 3"}));
    EXPECT_EQ(texts(recent.last7Days), texts(whole.birdsLast7Days));
    EXPECT_EQ(texts(recent.last30Days), texts(whole.birdsLast30Days));
}

TEST_P(EggReportZones, YearTotalsKeepTheFiveNewestYears) {
    for (int y = 0; y < 7; ++y)
        addEggs(db(), {.id = QStringLiteral("y%1").arg(y),
                       .flockId = "f",
                       .day = QDate(2020 + y, 5, 1),
                       .count = y + 1,
                       .kind = PoultryKind::chicken,
                       .size = EggSize::large});
    const auto r = build(std::nullopt, QStringLiteral("home"));
    ASSERT_EQ(r.yearTotals.size(), 5u);
    EXPECT_EQ(r.yearTotals.front().year, 2026);
    EXPECT_EQ(r.yearTotals.back().year, 2022);
    EXPECT_EQ(r.yearTotals.front().monthly[4], 7);
    EXPECT_EQ(r.sizeByKind.at(EggSize::large).at(PoultryKind::chicken), 28);
    ASSERT_EQ(r.kinds.size(), 1u);
}

VD_IN_EVERY_ZONE(EggReportZones);

TEST_F(EggProductionReportTest, APlaceTakesItsFlocksAndThoseOfNone) {
    addEggs(db(), {.id = "a", .flockId = "f", .day = kReportToday, .count = 1});
    addEggs(db(), {.id = "b", .flockId = "loose", .day = kReportToday, .count = 2});
    addEggs(db(), {.id = "c", .flockId = "other", .day = kReportToday, .count = 4});
    const auto home = build(std::nullopt, QStringLiteral("home"));
    EXPECT_EQ(home.dailyByKind.at(kReportToday).at(std::nullopt), 3);
    ASSERT_EQ(home.flocks.size(), 2u);
    EXPECT_EQ(home.flockLocationLabels.at(QStringLiteral("loose")), QStringLiteral("Loose"));
    EXPECT_EQ(home.flockLocationLabels.at(QStringLiteral("f")), QStringLiteral("home"));
    EXPECT_EQ(build(std::nullopt, std::nullopt).dailyByKind.at(kReportToday).at(std::nullopt), 7);
    // A flock picked by id counts whatever its place, listed only among the place's flocks.
    const auto picked = build(QStringLiteral("other"), QStringLiteral("home"));
    EXPECT_EQ(picked.dailyByKind.at(kReportToday).at(std::nullopt), 4);
    EXPECT_TRUE(picked.flocks.empty());
}

TEST_F(EggProductionReportTest, KindsComeInTheOrderFirstLoggedAndSizesSumEveryDayKindAndStash) {
    // The duck's log is entered first though its day is later; a goose log is of another place.
    addEggs(db(), {.id = "d1",
                   .flockId = "f",
                   .day = kReportToday,
                   .count = 2,
                   .kind = PoultryKind::duck,
                   .size = EggSize::large});
    addEggs(db(), {.id = "c1",
                   .flockId = "f",
                   .day = kReportToday.addDays(-40),
                   .count = 3,
                   .kind = PoultryKind::chicken,
                   .size = EggSize::large});
    addEggs(db(), {.id = "c2",
                   .flockId = "loose",
                   .day = kReportToday.addDays(-2),
                   .count = 5,
                   .stash = true,
                   .kind = PoultryKind::chicken,
                   .size = EggSize::large});
    addEggs(db(), {.id = "c3",
                   .flockId = "f",
                   .day = kReportToday.addDays(-2),
                   .count = 7,
                   .kind = PoultryKind::chicken,
                   .size = EggSize::small});
    addEggs(db(), {.id = "n", .flockId = "f", .day = kReportToday.addDays(-2), .count = 1});
    addEggs(db(), {.id = "g",
                   .flockId = "other",
                   .day = kReportToday,
                   .count = 9,
                   .kind = PoultryKind::goose,
                   .size = EggSize::large});
    const auto r = build(std::nullopt, QStringLiteral("home"));
    EXPECT_EQ(r.kinds, (std::vector{PoultryKind::duck, PoultryKind::chicken}));
    EXPECT_EQ(r.sizeByKind.at(EggSize::large).at(PoultryKind::chicken), 8);
    EXPECT_EQ(r.sizeByKind.at(EggSize::large).at(PoultryKind::duck), 2);
    EXPECT_EQ(r.sizeByKind.at(EggSize::small).at(PoultryKind::chicken), 7);
    EXPECT_EQ(r.sizeByKind.size(), 2u);
    EXPECT_EQ(r.dailyByKind.at(kReportToday.addDays(-2)).at(PoultryKind::chicken), 12);
    EXPECT_EQ(r.dailyByKind.at(kReportToday.addDays(-2)).at(std::nullopt), 1);
    EXPECT_EQ(r.stashDailyByKind.at(kReportToday.addDays(-2)).at(PoultryKind::chicken), 5);
    EXPECT_EQ(r.monthlyByKind.at(kReportToday.year()).at(kReportToday.month()).at(PoultryKind::chicken), 12);
}

TEST_F(EggProductionReportTest, EventsOfUnnamedBirdsAreMarkedWithoutALabel) {
    addHen(db(), {.id = "anon", .flockId = "f", .acquired = QDate(2020, 1, 1)});
    addBirdEventOn(db(), QStringLiteral("e1"), QStringLiteral("anon"), BirdEventType::molt,
                   QDate(2026, 9, 2));
    addBirdEventOn(db(), QStringLiteral("e2"), QStringLiteral("anon"), BirdEventType::weighed,
                   QDate(2026, 9, 3));
    const auto r = build(QStringLiteral("f"), std::nullopt);
    ASSERT_EQ(r.eventsByDay.size(), 1u);
    EXPECT_TRUE(r.eventsByDay.at(QDate(2026, 9, 2))[0].label.isEmpty());
    EXPECT_EQ(r.eventsByMonth.at(9).size(), 1u);
}

// Several hens' events on the same instants, named and unnamed in turn, each marked with its own
// hen and kind on its own day, in the order they were logged.
TEST_P(EggReportZones, EventsOnTheSameInstantsKeepTheirOwnHenAndKind) {
    addHen(db(), {.id = "anon", .flockId = "f", .acquired = QDate(2020, 1, 1)});
    addHen(db(), {.id = "ivy", .flockId = "f", .acquired = QDate(2020, 1, 1), .name = QStringLiteral("Ivy")});
    const struct {
        const char* bird;
        BirdEventType type;
        QDate day;
    } events[] = {
        {"b", BirdEventType::molt, QDate(2026, 9, 2)},
        {"anon", BirdEventType::broody, QDate(2026, 9, 2)},
        {"b", BirdEventType::illness, QDate(2026, 9, 2)},
        {"ivy", BirdEventType::injury, QDate(2026, 10, 1)},
        {"anon", BirdEventType::startedLaying, QDate(2026, 10, 1)},
        {"ivy", BirdEventType::molt, QDate(2025, 10, 1)},
    };
    int n = 0;
    for (const auto& e : events)
        addBirdEventOn(db(), QStringLiteral("e%1").arg(n++), QString::fromLatin1(e.bird), e.type, e.day);
    const auto r = build(std::nullopt, std::nullopt);
    const auto marks = [](const std::vector<BirdEventMarker>& markers) {
        QStringList out;
        for (const BirdEventMarker& m : markers)
            out << m.label + u':' + enumName(m.eventType);
        return out.join(u',');
    };
    ASSERT_EQ(r.eventsByDay.size(), 3u);
    EXPECT_EQ(marks(r.eventsByDay.at(QDate(2026, 9, 2))), QStringLiteral("Hazel:molt,:broody,Hazel:illness"));
    EXPECT_EQ(marks(r.eventsByDay.at(QDate(2026, 10, 1))), QStringLiteral("Ivy:injury,:startedLaying"));
    EXPECT_EQ(marks(r.eventsByDay.at(QDate(2025, 10, 1))), QStringLiteral("Ivy:molt"));
    EXPECT_EQ(marks(r.eventsByMonth.at(10)), QStringLiteral("Ivy:injury,:startedLaying"));
}

// Every figure of a report as text, in order: two reports read alike when these are equal.
QStringList eggReportFigures(const EggProductionReportData& r) {
    QStringList out;
    const auto kinds = [](const EggsByKind& tally) {
        QStringList parts;
        for (const auto& [kind, n] : tally)
            parts << (kind ? enumName(*kind) : QStringLiteral("-")) + u'=' + QString::number(n);
        return parts.join(u',');
    };
    for (const Flock& f : r.flocks)
        out << QStringLiteral("flock ") + f.id + u' ' + r.flockLocationLabels.at(f.id);
    for (const auto& [day, tally] : r.dailyByKind)
        out << QStringLiteral("day ") + day.toString(Qt::ISODate) + u' ' + kinds(tally);
    for (const auto& [day, tally] : r.stashDailyByKind)
        out << QStringLiteral("stash ") + day.toString(Qt::ISODate) + u' ' + kinds(tally);
    for (const auto& [year, months] : r.monthlyByKind)
        for (const auto& [month, tally] : months)
            out << QStringLiteral("month %1-%2 ").arg(year).arg(month) + kinds(tally);
    for (const auto& [size, tally] : r.sizeByKind)
        out << QStringLiteral("size ") + enumName(size) + u' ' + kinds(tally);
    for (const PoultryKind kind : r.kinds)
        out << QStringLiteral("kind ") + enumName(kind);
    for (const EggYearTotals& y : r.yearTotals) {
        QStringList months;
        for (const std::int64_t n : y.monthly)
            months << QString::number(n);
        out << QStringLiteral("year %1 ").arg(y.year) + months.join(u',');
    }
    const auto birds = [&](const char* window, const std::vector<BirdEggSummary>& list) {
        for (const BirdEggSummary& b : list)
            out << QStringLiteral("%1 %2 %3 %4 %5")
                       .arg(QString::fromLatin1(window), b.birdId, b.label,
                            b.subtitle.value_or(QStringLiteral("-")))
                       .arg(b.count);
    };
    birds("week", r.birdsLast7Days);
    birds("month", r.birdsLast30Days);
    birds("year", r.birdsYearToDate);
    out << QStringLiteral("per bird %1").arg(int(r.hasPerBirdLogs));
    const auto marks = [](const std::vector<BirdEventMarker>& markers) {
        QStringList parts;
        for (const BirdEventMarker& m : markers)
            parts << m.label + u':' + enumName(m.eventType);
        return parts.join(u',');
    };
    for (const auto& [day, markers] : r.eventsByDay)
        out << QStringLiteral("events ") + day.toString(Qt::ISODate) + u' ' + marks(markers);
    for (const auto& [month, markers] : r.eventsByMonth)
        out << QStringLiteral("events of month %1 ").arg(month) + marks(markers);
    return out;
}

// Logs of three flocks (two of "home", one at "away") over three years: several kinds and sizes,
// stash finds, hens of their own and logs of none, some of no eggs.
class EggReportAfterWrites : public EggProductionReportTest {
protected:
    void SetUp() override {
        EggProductionReportTest::SetUp();
        addHen(
            db(),
            {.id = "c", .flockId = "loose", .acquired = QDate(2020, 1, 1), .name = QStringLiteral("Clover")});
        addHen(db(), {.id = "o", .flockId = "other", .acquired = QDate(2020, 1, 1)});
        const char* flocks[] = {"f", "loose", "other"};
        const char* hens[] = {"b", "c", "o"};
        const PoultryKind kinds[] = {PoultryKind::chicken, PoultryKind::duck, PoultryKind::quail};
        const EggSize sizes[] = {EggSize::small, EggSize::medium, EggSize::large};
        const auto log = [&](const QString& id, int i, std::int64_t count) {
            addEggs(db(),
                    {.id = id,
                     .flockId = QString::fromLatin1(flocks[i % 3]),
                     .day = kReportToday.addDays(-(i * 5) % 1000 + (i == 7 ? 1 : 0)),
                     .count = count,
                     .stash = i % 13 == 0,
                     .birdId = i % 4 == 0 ? std::nullopt : std::optional(QString::fromLatin1(hens[i % 3])),
                     .kind = i % 9 == 0 ? std::nullopt : std::optional(kinds[(i / 3) % 3]),
                     .size = i % 7 == 0 ? std::nullopt : std::optional(sizes[(i / 2) % 3])});
        };
        db().transaction([&] {
            for (int i = 0; i < 240; ++i)
                log(QStringLiteral("e%1").arg(i), i, i % 17 == 0 ? 0 : 1 + i % 5);
            // The first forty again, later: a group of logs outlives its first.
            for (int i = 0; i < 40; ++i)
                log(QStringLiteral("t%1").arg(i), i, 2);
            // The hens' events, marked and not, some on the same days, some of last year, one of a
            // hen without a name.
            addHen(db(), {.id = "anon", .flockId = "f", .acquired = QDate(2020, 1, 1)});
            const char* birds[] = {"b", "c", "o", "anon"};
            const BirdEventType types[] = {BirdEventType::molt,          BirdEventType::broody,
                                           BirdEventType::weighed,       BirdEventType::illness,
                                           BirdEventType::startedLaying, BirdEventType::injury,
                                           BirdEventType::stoppedLaying};
            for (int i = 0; i < 30; ++i)
                addBirdEventOn(db(), QStringLiteral("v%1").arg(i), QString::fromLatin1(birds[(i * 7) % 4]),
                               types[i % 7], kReportToday.addDays(-(i % 10) * 40));
        });
    }

    // The same figures by the shortest means: every log of the scope looked at, one by one.
    EggProductionReportData walked(const std::optional<QString>& flock, const std::optional<QString>& place,
                                   EggProductionReportData r) {
        r.dailyByKind.clear();
        r.stashDailyByKind.clear();
        r.monthlyByKind.clear();
        r.sizeByKind.clear();
        r.kinds.clear();
        r.yearTotals.clear();
        const QString flocks =
            flock ? QStringLiteral("= ?")
            : place
                ? QStringLiteral("IN (SELECT id FROM flocks WHERE property_id IS NULL OR property_id = '' OR "
                                 "property_id = ?)")
                : QStringLiteral("IN (SELECT id FROM flocks)");
        const SqlValues binds = flock ? SqlValues{*flock} : place ? SqlValues{*place} : SqlValues{};
        std::map<int, std::array<std::int64_t, 12>> years;
        for (const ResultRow& row : db().select(
                 QStringLiteral("SELECT logged_for_date, poultry_kind, is_stash_find, size, count FROM "
                                "egg_logs WHERE flock_id ") +
                     flocks + QStringLiteral(" ORDER BY rowid"),
                 binds)) {
            const QDate day = EggDays::dayOf(DateTime::fromSql(row.at(0), "logged_for_date"));
            const EggKindKey kind = enumFromName<PoultryKind>(row.text(QStringLiteral("poultry_kind")));
            const std::int64_t n = row.integer(QStringLiteral("count"));
            r.dailyByKind[day][kind] += n;
            if (row.integer(QStringLiteral("is_stash_find")) != 0)
                r.stashDailyByKind[day][kind] += n;
            r.monthlyByKind[day.year()][day.month()][kind] += n;
            years[day.year()][std::size_t(day.month() - 1)] += n;
            if (const auto size = enumFromName<EggSize>(row.text(QStringLiteral("size"))))
                r.sizeByKind[*size][kind] += n;
            if (kind && std::find(r.kinds.begin(), r.kinds.end(), *kind) == r.kinds.end())
                r.kinds.push_back(*kind);
        }
        for (auto it = years.rbegin(); it != years.rend() && r.yearTotals.size() < 5; ++it)
            r.yearTotals.push_back({it->first, it->second});
        // Each window's hens: every log of a hen of her own in it, most eggs first, then by id.
        const auto hens = [&](const QDate& first, bool stash) {
            std::map<QString, std::int64_t> eggs;
            for (const ResultRow& row :
                 db().select(QStringLiteral(
                                 "SELECT bird_id, count, logged_for_date, is_stash_find FROM egg_logs WHERE "
                                 "bird_id IS NOT NULL AND flock_id ") +
                                 flocks,
                             binds)) {
                const QDate day = EggDays::dayOf(DateTime::fromSql(row.at(2), "logged_for_date"));
                if (day >= first && day <= today &&
                    (stash || row.integer(QStringLiteral("is_stash_find")) == 0))
                    eggs[row.text(QStringLiteral("bird_id"))] += row.integer(QStringLiteral("count"));
            }
            std::vector<BirdEggSummary> out;
            for (const auto& [bird, n] : eggs) {
                BirdEggSummary b{.count = n, .birdId = bird};
                SqlValues namedBinds{bird};
                namedBinds.insert(namedBinds.end(), binds.begin(), binds.end());
                const auto named = db().selectFirst(
                    QStringLiteral("SELECT name, breed FROM birds WHERE id = ? AND flock_id ") + flocks,
                    namedBinds);
                if (named) {
                    b.label = named->text(QStringLiteral("name"));
                    if (!std::holds_alternative<std::monostate>(named->value(QStringLiteral("breed"))))
                        b.subtitle = named->text(QStringLiteral("breed"));
                }
                out.push_back(b);
            }
            std::stable_sort(out.begin(), out.end(),
                             [](const auto& a, const auto& b) { return a.count > b.count; });
            if (out.size() > std::size_t(kEggReportFirstBirds))
                out.resize(std::size_t(kEggReportFirstBirds));
            return out;
        };
        // The scope's birds' marked events in the order logged.
        r.eventsByDay.clear();
        r.eventsByMonth.clear();
        for (const ResultRow& row :
             db().select(QStringLiteral(
                             "SELECT e.occurred_at, e.event_type, b.name FROM bird_events e JOIN birds b ON "
                             "b.id = e.bird_id WHERE b.flock_id ") +
                             flocks + QStringLiteral(" ORDER BY e.rowid"),
                         binds)) {
            const auto type = enumFromName<BirdEventType>(row.text(QStringLiteral("event_type")));
            if (!type || (*type != BirdEventType::broody && *type != BirdEventType::molt &&
                          *type != BirdEventType::startedLaying && *type != BirdEventType::stoppedLaying &&
                          *type != BirdEventType::illness && *type != BirdEventType::injury))
                continue;
            const QDate day = EggDays::dayOf(DateTime::fromSql(row.at(0), "occurred_at"));
            const BirdEventMarker marker{row.text(QStringLiteral("name")), *type};
            r.eventsByDay[day].push_back(marker);
            if (day.year() == today.year())
                r.eventsByMonth[day.month()].push_back(marker);
        }
        if (r.hasPerBirdLogs) {
            r.birdsLast7Days = hens(today.addDays(-6), false);
            r.birdsLast30Days = hens(today.addDays(-29), false);
            r.birdsYearToDate = hens(QDate(today.year(), 1, 1), true);
        }
        return r;
    }

    // The report against the same figures read from every log, for each scope a user picks.
    void expectEveryFigure(const char* when) {
        for (const auto& [flock, place] :
             {std::pair<std::optional<QString>, std::optional<QString>>{QStringLiteral("f"), std::nullopt},
              {std::nullopt, QStringLiteral("home")},
              {std::nullopt, std::nullopt}}) {
            const EggProductionReportData r = build(flock, place);
            EXPECT_EQ(eggReportFigures(r), eggReportFigures(walked(flock, place, r)))
                << when << " in " << flock.value_or(place.value_or(QStringLiteral("every"))).toStdString();
        }
    }
};

TEST_F(EggReportAfterWrites, EveryFigureFollowsEveryKindOfWrite) {
    expectEveryFigure("as logged");
    const auto home = eggReportFigures(build(std::nullopt, QStringLiteral("home")));
    ASSERT_TRUE(home.contains(QStringLiteral("kind chicken")));
    ASSERT_GT(home.size(), 100);
    const struct {
        const char* name;
        QString sql;
    } writes[] = {
        {"added",
         QStringLiteral("INSERT INTO egg_logs (id, flock_id, logged_for_date, count, poultry_kind, size) "
                        "SELECT 'new', 'f', logged_for_date, 12, 'goose', 'xlarge' FROM egg_logs WHERE "
                        "id = 'e3'")},
        {"a hen's eggs logged for tomorrow",
         QStringLiteral(
             "INSERT INTO egg_logs (id, flock_id, bird_id, logged_for_date, count) SELECT 'ahead', "
             "'f', 'b', logged_for_date + 86400, 5 FROM egg_logs WHERE id = 'e0'")},
        {"a count corrected", QStringLiteral("UPDATE egg_logs SET count = 30 WHERE id IN ('e1', 'e23')")},
        {"moved to another day",
         QStringLiteral(
             "UPDATE egg_logs SET logged_for_date = logged_for_date - 86400 * 40 WHERE id IN ('e2', "
             "'e46')")},
        {"moved to another flock",
         QStringLiteral("UPDATE egg_logs SET flock_id = 'other' WHERE id IN ('e4', 'e5')")},
        {"the first duck made a chicken",
         QStringLiteral("UPDATE egg_logs SET poultry_kind = 'chicken' WHERE id IN (SELECT id FROM egg_logs "
                        "WHERE poultry_kind = 'duck' ORDER BY rowid LIMIT 2)")},
        {"a size forgotten", QStringLiteral("UPDATE egg_logs SET size = NULL WHERE id IN ('e8', 'e9')")},
        {"a stash find marked",
         QStringLiteral("UPDATE egg_logs SET is_stash_find = 1 - is_stash_find WHERE id IN "
                        "('e10', 'e13')")},
        {"a hen's log of this week made a stash find",
         QStringLiteral("UPDATE egg_logs SET is_stash_find = 1 WHERE id IN ('e1', 't2')")},
        {"a hen's logs moved into this week and this month",
         QStringLiteral(
             "UPDATE egg_logs SET logged_for_date = logged_for_date + 86400 * CASE id WHEN 'e3' THEN "
             "10 ELSE 20 END WHERE id IN ('e3', 'e7')")},
        {"a hen's log of this week moved back a month",
         QStringLiteral(
             "UPDATE egg_logs SET logged_for_date = logged_for_date - 86400 * 31 WHERE id = 't1'")},
        {"an event added",
         QStringLiteral("INSERT INTO bird_events (id, bird_id, event_type, occurred_at) SELECT "
                        "'w', 'c', 'molt', occurred_at FROM bird_events WHERE id = 'v1'")},
        {"an event made one not marked",
         QStringLiteral("UPDATE bird_events SET event_type = 'weighed' WHERE id = 'v3'")},
        {"an event deleted", QStringLiteral("DELETE FROM bird_events WHERE id = 'v4'")},
        {"a hen renamed", QStringLiteral("UPDATE birds SET name = 'Hazel B' WHERE id = 'b'")},
        {"a hen moved to another place",
         QStringLiteral("UPDATE birds SET flock_id = 'other' WHERE id = 'anon'")},
        {"tomorrow's eggs taken back", QStringLiteral("DELETE FROM egg_logs WHERE id = 'ahead'")},
        {"a hen's log moved to last year",
         QStringLiteral(
             "UPDATE egg_logs SET logged_for_date = logged_for_date - 86400 * 366 WHERE id = 'e6'")},
        {"notes only", QStringLiteral("UPDATE egg_logs SET notes = 'Double yolk' WHERE id = 'e11'")},
        {"the first quail deleted",
         QStringLiteral(
             "DELETE FROM egg_logs WHERE id = (SELECT id FROM egg_logs WHERE poultry_kind = 'quail' "
             "ORDER BY rowid LIMIT 1)")},
        {"a day's logs deleted",
         QStringLiteral("DELETE FROM egg_logs WHERE logged_for_date = (SELECT logged_for_date FROM egg_logs "
                        "WHERE id = 'e14')")},
        {"no eggs logged", QStringLiteral("UPDATE egg_logs SET count = 0 WHERE id = 'e15'")},
        {"replaced",
         QStringLiteral("INSERT OR REPLACE INTO egg_logs (id, flock_id, bird_id, logged_for_date, count) "
                        "SELECT 'e16', 'loose', 'c', logged_for_date, 3 FROM egg_logs WHERE id = 'e20'")},
        {"a hen's logs handed to none", QStringLiteral("DELETE FROM birds WHERE id = 'c'")},
        {"a flock removed with its logs", QStringLiteral("DELETE FROM flocks WHERE id = 'loose'")},
    };
    for (const auto& w : writes) {
        db().execute(w.sql);
        expectEveryFigure(w.name);
    }
    try {
        db().transaction([&] {
            db().execute(QStringLiteral("DELETE FROM egg_logs WHERE flock_id = 'f'"));
            throw std::runtime_error("undo");
        });
    } catch (const std::runtime_error&) {
    }
    expectEveryFigure("rolled back");
}

TEST_F(EggReportAfterWrites, TheYearsHensFollowTheCalendarsYear) {
    expectEveryFigure("this year");
    today = QDate(2025, 12, 31);
    expectEveryFigure("on the last day of the year before");
    db().execute(QStringLiteral("UPDATE egg_logs SET count = count + 7 WHERE bird_id IS NOT NULL"));
    expectEveryFigure("the year before, after a write");
    today = QDate(2026, 1, 1);
    expectEveryFigure("on the first day of this year");
    today = kReportToday;
    expectEveryFigure("this year again");
}

TEST_F(EggReportAfterWrites, TheWeeksAndMonthsHensFollowTheDay) {
    expectEveryFigure("today");
    today = kReportToday.addDays(1);
    expectEveryFigure("tomorrow");
    today = kReportToday.addDays(7);
    db().execute(QStringLiteral("UPDATE egg_logs SET count = count + 2 WHERE bird_id = 'b'"));
    expectEveryFigure("a week on, after a write");
    today = kReportToday;
    expectEveryFigure("today again");
}

TEST_F(EggReportAfterWrites, AnotherProgramsWriteIsReadAgain) {
    expectEveryFigure("before");
    sqlite3* other = nullptr;
    ASSERT_EQ(
        sqlite3_open_v2(QFile::encodeName(temp.path()).constData(), &other, SQLITE_OPEN_READWRITE, nullptr),
        SQLITE_OK);
    ASSERT_EQ(
        sqlite3_exec(other,
                     "PRAGMA busy_timeout = 5000; UPDATE egg_logs SET count = count + 1, poultry_kind = "
                     "'turkey' WHERE rowid % 3 = 0",
                     nullptr, nullptr, nullptr),
        SQLITE_OK);
    sqlite3_close_v2(other);
    expectEveryFigure("after");
}

} // namespace
} // namespace vd
