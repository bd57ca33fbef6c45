#include "data/services/tasks/weekly_digest_service.h"

#include "data/tables/all_tables.h"
#include "l10n/app_localizations.h"
#include "platform/clock.h"
#include "support/garden_rows.h"
#include "support/local_zone.h"
#include "support/reminder_rows.h"
#include "support/temp_database.h"

#include <gtest/gtest.h>

namespace vd {
namespace {

using test::addReminder;

// A Wednesday; no property time zone is set, so the days are those of the local zone.
const QDateTime kNow(QDate(2026, 5, 20), QTime(10, 0));
const QDateTime kToday(kNow.date(), QTime(0, 0));

class WeeklyDigestTest : public ::testing::Test {
protected:
    void SetUp() override {
        test::addProfile(db());
        test::addProperty(db(), QStringLiteral("home"));
    }
    GardenDatabase& db() { return temp.db(); }
    WeeklyDigest compute(const std::optional<IrrigationRecommendation>& irrigation = std::nullopt,
                         const std::vector<PestAlert>& pests = {}) {
        return WeeklyDigestService(db(), texts).compute(irrigation, pests);
    }
    void addTask(const QString& id, const QDateTime& when, ReminderStatus status = ReminderStatus::pending) {
        addReminder(db(), {.id = id, .title = id, .status = status, .scheduledFor = when});
    }
    void addForecast(int dayOffset, double lowF) {
        db().forecasts().insert(ForecastsCompanion{.id = QStringLiteral("fc%1").arg(dayOffset),
                                                   .propertyId = QStringLiteral("home"),
                                                   .retrievedAt = kNow,
                                                   .validForDate = kToday.addDays(dayOffset),
                                                   .lowF = lowF});
    }
    static QStringList titles(const std::vector<DigestEntry>& entries) {
        QStringList out;
        for (const auto& e : entries)
            out << e.title;
        return out;
    }

    test::TempDatabase temp;
    ScopedClock clock{kNow};
    const AppLocalizations& texts = lookupAppLocalizations(QStringLiteral("en"));
};

// A digest is made of days and weeks: every test runs in each zone of the table.
class WeeklyDigestZones : public test::InEveryZone<WeeklyDigestTest> {};
VD_IN_EVERY_ZONE(WeeklyDigestZones);

TEST_P(WeeklyDigestZones, NothingToSayGivesAnEmptyDigestOfToday) {
    const auto digest = compute();
    EXPECT_EQ(digest.day, kToday);
    EXPECT_TRUE(digest.entries.empty());
}

TEST_P(WeeklyDigestZones, OverdueTasksAreOneCriticalEntry) {
    struct Case {
        int count;
        const char* title;
        const char* detail;
    } cases[] = {
        {1, "1 overdue task", "o0"},
        {2, "2 overdue tasks", "o0 · o1"},
        {3, "3 overdue tasks", "o0 + 2 more"},
    };
    for (const auto& c : cases) {
        db().reminders().deleteWhere({}, {});
        for (int i = 0; i < c.count; ++i)
            addTask(QStringLiteral("o%1").arg(i), kToday.addSecs(-3600 * (i + 1)));
        addTask(QStringLiteral("finished"), kToday.addDays(-3), ReminderStatus::completed);
        const auto entries = compute().ofPriority(DigestPriority::critical);
        ASSERT_EQ(entries.size(), 1u) << c.count;
        EXPECT_EQ(entries[0].title, QString::fromUtf8(c.title));
        EXPECT_EQ(entries[0].detail, QString::fromUtf8(c.detail));
        EXPECT_EQ(entries[0].iconName, QStringLiteral("warning"));
        EXPECT_FALSE(entries[0].date);
    }
}

TEST_P(WeeklyDigestZones, TheWeekShowsEightTasksAndASummaryThatSortsLast) {
    for (int i = 0; i < 11; ++i)
        addTask(QStringLiteral("w%1").arg(i, 2, 10, QLatin1Char('0')), kToday.addSecs(3600 * (11 + 12 * i)));
    addTask(QStringLiteral("edge-in"), kToday.addSecs(23 * 3600));           // 23:00 today
    addTask(QStringLiteral("edge-out"), kToday.addDays(7).addSecs(30 * 60)); // 00:30 in seven days
    const auto week = compute().ofPriority(DigestPriority::thisWeek);
    ASSERT_EQ(week.size(), 9u);
    EXPECT_EQ(week[0].title, QStringLiteral("w00"));
    EXPECT_EQ(week[0].detail, QStringLiteral("today"));
    EXPECT_EQ(week[2].title, QStringLiteral("edge-in"));
    EXPECT_EQ(week[3].detail, QStringLiteral("tomorrow"));
    EXPECT_EQ(week[8].title, QStringLiteral("+4 more this week"));
    EXPECT_EQ(week[8].detail, QStringLiteral("Open Tasks for the full list"));
    EXPECT_EQ(week[8].date, kToday.addDays(7));
    EXPECT_FALSE(titles(week).contains(QStringLiteral("edge-out")));
}

TEST_P(WeeklyDigestZones, DayLabels) {
    WeeklyDigestService service(db(), texts);
    EXPECT_EQ(service._dayLabel(kToday.addDays(3), kToday), QStringLiteral("Sat"));
    EXPECT_EQ(service._dayLabel(kToday.addDays(10), kToday), QStringLiteral("5/30"));
    EXPECT_EQ(service._dayLabel(kToday.addDays(6).addSecs(23 * 3600), kToday), QStringLiteral("Tue"));
}

TEST_P(WeeklyDigestZones, ForecastLowsByThreshold) {
    addForecast(1, 32.0);
    addForecast(2, 38.0);
    addForecast(3, 38.5);
    addForecast(9, 20.0); // beyond the week
    const auto digest = compute();
    ASSERT_EQ(digest.entries.size(), 2u);
    EXPECT_EQ(digest.entries[0].priority, DigestPriority::critical);
    EXPECT_EQ(digest.entries[0].title, QStringLiteral("Frost risk on tomorrow"));
    EXPECT_EQ(digest.entries[0].detail,
              QStringLiteral("Forecast low 32°F. Cover tender plants or move pots inside."));
    EXPECT_EQ(digest.entries[1].priority, DigestPriority::thisWeek);
    EXPECT_EQ(digest.entries[1].iconName, QStringLiteral("ac_unit"));
    EXPECT_EQ(digest.entries[1].title, QStringLiteral("Cold snap on Fri"));

    db().userProfile().update(UserProfileCompanion{.units = Units::metric}, {}, {});
    EXPECT_EQ(compute().entries[0].detail,
              QStringLiteral("Forecast low 0°C. Cover tender plants or move pots inside."));
}

TEST_P(WeeklyDigestZones, HeatWithRainGivesTwoEntriesInTheirBands) {
    IrrigationRecommendation advice;
    advice.heatTier = HeatTier::hot;
    advice.heatNote = QStringLiteral("Three days above 95 °F");
    advice.rainComing = true;
    advice.restructure = true; // rain wins over the restructure note
    advice.detail = QStringLiteral("1.2 in expected");
    const auto digest = compute(advice);
    ASSERT_EQ(digest.entries.size(), 2u);
    EXPECT_EQ(digest.entries[0].title, QStringLiteral("Heat advisory"));
    EXPECT_EQ(digest.entries[0].priority, DigestPriority::critical);
    EXPECT_EQ(digest.entries[1].title, QStringLiteral("Skip irrigation — rain coming"));
    EXPECT_EQ(digest.entries[1].priority, DigestPriority::thisWeek);

    advice.rainComing = false;
    advice.heatTier = HeatTier::mild;
    advice.restructure = false;
    const auto cool = compute(advice);
    ASSERT_EQ(cool.entries.size(), 1u);
    EXPECT_EQ(cool.entries[0].title, QStringLiteral("Cool stretch ahead"));
    EXPECT_EQ(cool.entries[0].priority, DigestPriority::headsUp);
}

TEST_P(WeeklyDigestZones, PestAlertsAreCappedAtFive) {
    std::vector<PestAlert> alerts;
    for (int i = 0; i < 7; ++i)
        alerts.push_back({{.commonName = QStringLiteral("Pest %1").arg(i),
                           .severity = i == 0 ? PestSeverity::high : PestSeverity::medium},
                          {QStringLiteral("Kale"), QStringLiteral("Cabbage"), QStringLiteral("Broccoli")},
                          i == 1 ? 1 : 4,
                          QStringLiteral("Springfield")});
    const auto digest = compute(std::nullopt, alerts);
    ASSERT_EQ(digest.entries.size(), 5u);
    EXPECT_EQ(digest.entries[0].priority, DigestPriority::critical);
    EXPECT_EQ(digest.entries[0].title, QStringLiteral("Pest 0 active in Springfield"));
    EXPECT_EQ(digest.entries[0].detail, QStringLiteral("4 observations in 30d, hits Kale, Cabbage"));
    EXPECT_EQ(digest.entries[1].detail, QStringLiteral("1 observation in 30d, hits Kale, Cabbage"));
    EXPECT_EQ(digest.entries[4].title, QStringLiteral("Pest 4 active in Springfield"));
}

TEST_P(WeeklyDigestZones, BandsSortBeforeDates) {
    addTask(QStringLiteral("late"), kToday.addDays(-1));
    addTask(QStringLiteral("soon"), kToday.addSecs(12 * 3600));
    addForecast(5, 30.0);
    IrrigationRecommendation advice;
    advice.restructure = true;
    advice.headline = QStringLiteral("Water longer, less often");
    const auto digest = compute(advice);
    EXPECT_EQ(titles(digest.entries),
              (QStringList{QStringLiteral("1 overdue task"), QStringLiteral("Frost risk on Mon"),
                           QStringLiteral("soon"), QStringLiteral("Water longer, less often")}));
}

} // namespace
} // namespace vd
