/*
 * Checks the weekly digest: overdue and coming tasks, forecast lows, crop successions, watering
 * advice and pest alerts become entries sorted by band and then by date. The fixture fills a
 * temporary database, pins the clock to a Wednesday morning and runs a WeeklyDigestService over
 * it, with advice and alerts passed in as arguments. The smaller tests take one or two sources at
 * a time; the last mixes them all and compares each entry as a line of text. Dates are measured
 * from kToday, the midnight that begins the digest's day.
 */
#include "data/services/tasks/weekly_digest_service.h"

#include "data/tables/crops_table.h"
#include "data/tables/forecasts_table.h"
#include "data/tables/reminders_table.h"
#include "data/tables/user_profile_table.h"
#include "data/tables/varieties_table.h"
#include "l10n/app_localizations.h"
#include "platform/clock.h"
#include "support/garden_rows.h"
#include "support/local_zone.h"
#include "support/reminder_rows.h"
#include "support/temp_database.h"

#include <gtest/gtest.h>

namespace vd {

// Lets a test call _dayLabel directly, without building a digest around it. It stands outside the
// unnamed namespace because a type in there would be a different one from
// vd::WeeklyDigestServiceTestAccess, the name code elsewhere can refer to.
struct WeeklyDigestServiceTestAccess {
    static QString dayLabel(const WeeklyDigestService& service, const QDateTime& time, const QDateTime& day) {
        return service._dayLabel(time, day);
    }
};

namespace {

using test::addReminder;

// A Wednesday; no property time zone is set, so the days are those of the local zone.
const QDateTime kDigestNow(QDate(2026, 5, 20), QTime(10, 0));
// Built from kDigestNow, so it has to stay below it: constants in one source file are initialised
// in the order they are written.
const QDateTime kToday(kDigestNow.date(), QTime(0, 0));

class WeeklyDigestTest : public ::testing::Test {
protected:
    void SetUp() override {
        test::addGardenProfile(db());
        // The forecasts and plantings added later refer to this property by its id.
        test::addProperty(db(), QStringLiteral("home"));
    }
    GardenDatabase& db() { return temp.db(); }
    // Makes a new service on each call, so a test may change rows or units and compute again.
    WeeklyDigest compute(const std::optional<IrrigationRecommendation>& irrigation = std::nullopt,
                         const std::vector<PestAlert>& pests = {}) {
        return WeeklyDigestService(db(), texts).compute(irrigation, pests);
    }
    // The id doubles as the title, which lets a test recognise a task in the digest's entries.
    void addTask(const QString& id, const QDateTime& when, ReminderStatus status = ReminderStatus::pending) {
        addReminder(db(), {.id = id, .title = id, .status = status, .scheduledFor = when});
    }
    // The id comes from the day offset, so a test can add one forecast for each day.
    void addForecast(int dayOffset, double lowF) {
        db().forecasts().insert(ForecastsCompanion{.id = QStringLiteral("fc%1").arg(dayOffset),
                                                   .propertyId = QStringLiteral("home"),
                                                   .retrievedAt = kDigestNow,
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
    ScopedClock clock{kDigestNow};
    // The expected strings are English, so the language is named here instead of being left to the
    // system.
    const AppLocalizations& texts = lookupAppLocalizations(QStringLiteral("en"));
};

// A digest is made of days and weeks: every test runs in each zone of the table.
class WeeklyDigestZones : public test::InEveryZone<WeeklyDigestTest> {};
VD_IN_EVERY_ZONE(WeeklyDigestZones);

TEST_P(WeeklyDigestZones, NothingToSayGivesAnEmptyDigestOfToday) {
    const auto digest = compute();
    // The day is set even when there is nothing to report, and it is midnight, not the clock's
    // 10:00.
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
        // The cases reuse the ids o0, o1 and finished, and rows left from the case before would
        // add to the count.
        db().reminders().deleteWhere({}, {});
        // o0 is due at 23:00 yesterday and each further task an hour earlier. The detail still
        // names o0 first, so it follows the order of writing and not the due time.
        for (int i = 0; i < c.count; ++i)
            addTask(QStringLiteral("o%1").arg(i), kToday.addSecs(-3600 * (i + 1)));
        // Older than the others but completed, so it must not add to the overdue count.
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
    // Eleven tasks twelve hours apart: w00 at 11:00 today, w01 at 23:00, w02 at 11:00 tomorrow, up
    // to w10 at hour 131. With edge-in that makes twelve in the week, so eight are shown and four
    // go into the summary.
    for (int i = 0; i < 11; ++i)
        addTask(QStringLiteral("w%1").arg(i, 2, 10, QLatin1Char('0')), kToday.addSecs(3600 * (11 + 12 * i)));
    addTask(QStringLiteral("edge-in"), kToday.addSecs(23 * 3600));           // 23:00 today
    addTask(QStringLiteral("edge-out"), kToday.addDays(7).addSecs(30 * 60)); // 00:30 in seven days
    const auto week = compute().ofPriority(DigestPriority::thisWeek);
    ASSERT_EQ(week.size(), 9u);
    EXPECT_EQ(week[0].title, QStringLiteral("w00"));
    EXPECT_EQ(week[0].detail, QStringLiteral("today"));
    // Due at the same time as w01, which was written earlier and therefore takes the place before
    // it.
    EXPECT_EQ(week[2].title, QStringLiteral("edge-in"));
    EXPECT_EQ(week[3].detail, QStringLiteral("tomorrow"));
    EXPECT_EQ(week[8].title, QStringLiteral("+4 more this week"));
    EXPECT_EQ(week[8].detail, QStringLiteral("Open Tasks for the full list"));
    // Dated at the end of the seven days, later than the tasks it stands for, so sorting by date
    // puts it last in the band.
    EXPECT_EQ(week[8].date, kToday.addDays(7));
    EXPECT_FALSE(titles(week).contains(QStringLiteral("edge-out")));
}

TEST_P(WeeklyDigestZones, DayLabels) {
    WeeklyDigestService service(db(), texts);
    EXPECT_EQ(WeeklyDigestServiceTestAccess::dayLabel(service, kToday.addDays(3), kToday),
              QStringLiteral("Sat"));
    // Ten days on is a Saturday again, which a weekday alone could not tell from the one three
    // days on, so the label is month and day.
    EXPECT_EQ(WeeklyDigestServiceTestAccess::dayLabel(service, kToday.addDays(10), kToday),
              QStringLiteral("5/30"));
    // Six days and 23 hours still lie within the week, so the label is the weekday and not 5/26.
    EXPECT_EQ(WeeklyDigestServiceTestAccess::dayLabel(service, kToday.addDays(6).addSecs(23 * 3600), kToday),
              QStringLiteral("Tue"));
}

TEST_P(WeeklyDigestZones, ForecastLowsByThreshold) {
    // The first two lows sit exactly on the limits and belong to the colder side: 32.0 is a
    // critical frost and 38.0 a cold snap for the week, while 38.5 gives no entry.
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

    // The empty condition updates the whole profile table. The forecast stays stored in Fahrenheit
    // and the text is converted: (32 - 32) * 5 / 9 = 0.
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
    // Cleared together with the rain, because without rain it would add an entry of its own, as it
    // does in BandsSortBeforeDates.
    advice.restructure = false;
    const auto cool = compute(advice);
    ASSERT_EQ(cool.entries.size(), 1u);
    EXPECT_EQ(cool.entries[0].title, QStringLiteral("Cool stretch ahead"));
    EXPECT_EQ(cool.entries[0].priority, DigestPriority::headsUp);
}

TEST_P(WeeklyDigestZones, PestAlertsAreCappedAtFive) {
    std::vector<PestAlert> alerts;
    // Pest 0 is the one of high severity and so critical, and Pest 1 has a single observation to
    // test the singular wording. Seven go in and the cap keeps the first five, so Pest 4 closes
    // the list.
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
    // Three crops are given, but the detail names the first two.
    EXPECT_EQ(digest.entries[0].detail, QStringLiteral("4 observations in 30d, hits Kale, Cabbage"));
    EXPECT_EQ(digest.entries[1].detail, QStringLiteral("1 observation in 30d, hits Kale, Cabbage"));
    EXPECT_EQ(digest.entries[4].title, QStringLiteral("Pest 4 active in Springfield"));
}

// The frost is five days off and still comes before the task due today at noon, because the band
// decides before the date. The overdue entry has no date and leads its band.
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

// Every entry of a digest over a garden that holds a bit of everything, as one line each: the
// band, icon, title, detail and the date as seconds after the digest's day.
QStringList linesOf(const WeeklyDigest& digest) {
    QStringList lines;
    // The four texts go into one arg call, which fills their places in a single pass; with chained
    // calls, a percent sign and digit inside a title could be taken for a place to fill.
    for (const auto& e : digest.entries)
        lines << QStringLiteral("%1|%2|%3|%4|%5")
                     .arg(int(e.priority))
                     .arg(e.iconName, e.title, e.detail,
                          e.date ? QString::number(digest.day.secsTo(*e.date)) : QStringLiteral("-"));
    return lines;
}

TEST_P(WeeklyDigestZones, AMixedGardenGivesTheSameDigestEntryForEntry) {
    // Hours are counted from midnight today, not from the clock's 10:00; negative ones fall on
    // earlier days.
    const auto at = [](int hours) { return kToday.addSecs(3600 * hours); };
    // Overdue, statuses interleaved: the first named is the first of the fired, then pending, then
    // snoozed ones, each in the order written.
    addTask(QStringLiteral("late pending"), at(-2));
    addTask(QStringLiteral("late fired"), at(-30), ReminderStatus::fired);
    addTask(QStringLiteral("late snoozed"), at(-1), ReminderStatus::snoozed);
    addTask(QStringLiteral("late pending 2"), at(-50));
    // Neither this row nor the dismissed one counts, which leaves four overdue tasks: one named
    // and three more.
    addTask(QStringLiteral("late done"), at(-5), ReminderStatus::completed);
    addTask(QStringLiteral("late dismissed"), at(-6), ReminderStatus::dismissed);
    // The week, with ties on the same hour across statuses.
    addTask(QStringLiteral("tie pending"), at(30));
    // All three ties are due at 06:00 tomorrow, 108000 seconds after midnight. Written as pending,
    // snoozed, fired, they come out as fired, pending, snoozed, so status goes before the order of
    // writing.
    addTask(QStringLiteral("tie snoozed"), at(30), ReminderStatus::snoozed);
    addTask(QStringLiteral("tie fired"), at(30), ReminderStatus::fired);
    // Written from the latest back: week 0 at hour 160, week 7 at 160 - 17 * 7 = 41. Together with
    // the three ties that is eleven tasks; eight are shown, and week 0 to week 2 make up the +3
    // line.
    for (int i = 0; i < 8; ++i)
        addTask(QStringLiteral("week %1").arg(i), at(160 - 17 * i));
    addTask(QStringLiteral("week done"), at(20), ReminderStatus::completed);
    // Hour 169 is one hour past the seven days, so this task is neither shown nor counted in the
    // summary.
    addTask(QStringLiteral("next week"), at(24 * 7 + 1));
    addForecast(2, 31.0);
    addForecast(4, 36.0);
    // Successions: one far overdue, one a little overdue, one not yet due, one muted this year,
    // one already done and one muted last year.
    const auto crop = [&](const QString& id, const QString& name) {
        // A planting names a variety and the variety names the crop, so each crop needs a variety
        // before a planting can lead to it.
        db().crops().insert(CropsCompanion{.id = id, .name = name, .successionEnabled = true});
        db().varieties().insert(VarietiesCompanion{
            .id = id + QStringLiteral("-v"), .cropId = id, .name = QStringLiteral("Unspecified")});
    };
    // Plantings start at noon, yet due dates come out in whole days from midnight: radish, begun
    // 30 days ago with a 10-day interval, is 20 days past, or 20 * 86400 = 1728000 seconds before
    // today.
    const auto planting = [&](const QString& id, const QString& cropId, int startedDaysAgo) {
        test::addGardenPlanting(
            db(), {.id = id,
                   .varietyId = cropId + QStringLiteral("-v"),
                   .propertyId = QStringLiteral("home"),
                   .startedDate = QDateTime(kToday.date().addDays(-startedDaysAgo), QTime(12, 0))});
    };
    crop(QStringLiteral("radish"), QStringLiteral("Radish"));
    planting(QStringLiteral("pr"), QStringLiteral("radish"), 30);
    crop(QStringLiteral("lettuce"), QStringLiteral("Lettuce"));
    planting(QStringLiteral("pl"), QStringLiteral("lettuce"), 20);
    crop(QStringLiteral("spinach"), QStringLiteral("Spinach"));
    // Ten of 14 days have passed, so the next round is due in four days and is a mere heads-up.
    // Lettuce, six days late, lands in the week's band, and radish, 20 days late, in the critical
    // one.
    planting(QStringLiteral("ps"), QStringLiteral("spinach"), 10);
    crop(QStringLiteral("arugula"), QStringLiteral("Arugula"));
    planting(QStringLiteral("pa"), QStringLiteral("arugula"), 15);
    // The key is made of the crop id and the planting id. Muted two days ago, arugula gives no
    // entry although its planting is 15 days old.
    test::addSuppression(db(), QStringLiteral("succession-arugula-pa"), kDigestNow.addDays(-2));
    crop(QStringLiteral("turnip"), QStringLiteral("Turnip"));
    planting(QStringLiteral("pt"), QStringLiteral("turnip"), 16);
    // The same form of key, in square brackets in the notes, ties a reminder to a succession.
    // Being completed, it keeps turnip out of the digest, and it does not raise the overdue count
    // although it was due yesterday.
    addReminder(db(), {.id = QStringLiteral("turnip done"),
                       .title = QStringLiteral("Sow turnip"),
                       .notes = QStringLiteral("[succession-turnip-pt]"),
                       .status = ReminderStatus::completed,
                       .scheduledFor = at(-24)});
    crop(QStringLiteral("cilantro"), QStringLiteral("Cilantro"));
    planting(QStringLiteral("pc"), QStringLiteral("cilantro"), 13);
    // The same kind of mute as arugula's but a year old, so it no longer holds: cilantro, 13 of 14
    // days in, appears as due in one day.
    test::addSuppression(db(), QStringLiteral("succession-cilantro-pc"), kDigestNow.addYears(-1));

    IrrigationRecommendation advice;
    advice.heatTier = HeatTier::extreme;
    advice.heatNote = QStringLiteral("Four days above 100 °F");
    advice.restructure = true;
    advice.headline = QStringLiteral("Water longer, less often");
    advice.detail = QStringLiteral("Deep soaks twice a week");
    std::vector<PestAlert> pests{{{.commonName = QStringLiteral("Aphid"), .severity = PestSeverity::low},
                                  {QStringLiteral("Kale")},
                                  2,
                                  QStringLiteral("Springfield")}};
    const auto digest = compute(advice, pests);
    EXPECT_EQ(digest.day, kToday);
    // The leading number is the band: 0 critical, 1 this week, 2 heads-up. Within a band entries
    // go by date, with undated ones after dates already past and before those to come. The cold
    // snap at 345600 seconds, hour 96, therefore falls between week 4 at hour 92 and week 3 at
    // hour 109.
    const QStringList expected{
        QStringLiteral("0|spa|Sow next round of Radish|20 days past the typical 10-day interval|-1728000"),
        QStringLiteral("0|warning|4 overdue tasks|late fired + 3 more|-"),
        QStringLiteral("0|warning|Extreme heat advisory|Four days above 100 °F|-"),
        QStringLiteral("0|severe_cold|Frost risk on Fri|Forecast low 31°F. Cover tender plants or move pots "
                       "inside.|172800"),
        QStringLiteral("1|spa|Sow next round of Lettuce|6 days past the typical 14-day interval|-518400"),
        QStringLiteral("1|bug_report|Aphid active in Springfield|2 observations in 30d, hits Kale|-"),
        QStringLiteral("1|event_note|tie fired|tomorrow|108000"),
        QStringLiteral("1|event_note|tie pending|tomorrow|108000"),
        QStringLiteral("1|event_note|tie snoozed|tomorrow|108000"),
        QStringLiteral("1|event_note|week 7|tomorrow|147600"),
        QStringLiteral("1|event_note|week 6|Fri|208800"),
        QStringLiteral("1|event_note|week 5|Sat|270000"),
        QStringLiteral("1|event_note|week 4|Sat|331200"),
        QStringLiteral("1|ac_unit|Cold snap on Sun|Forecast low 36°F — borderline frost. Watch the forecast "
                       "as it tightens.|345600"),
        QStringLiteral("1|event_note|week 3|Sun|392400"),
        QStringLiteral("1|more_horiz|+3 more this week|Open Tasks for the full list|604800"),
        QStringLiteral("2|water_drop|Water longer, less often|Deep soaks twice a week|-"),
        QStringLiteral("2|spa|Sow next round of Cilantro|Recommended in 1 day|86400"),
        QStringLiteral("2|spa|Sow next round of Spinach|Recommended in 4 days|345600"),
    };
    // On failure the whole digest is printed one entry per line, which shows a shifted or changed
    // entry in its place.
    EXPECT_EQ(linesOf(digest), expected) << linesOf(digest).join(u'\n').toStdString();
}

} // namespace
} // namespace vd
