#include "../sync/sync_devices_fixture.h"
#include "data/db/garden_database.h"
#include "data/errors.h"
#include "data/services/compost/compost_service.h"
#include "data/tables/deleted_rows_table.h"
#include "platform/clock.h"
#include "support/change_recorder.h"
#include "support/garden_rows.h"
#include "support/reminder_rows.h"
#include "support/temp_database.h"

#include <QTimeZone>
#include <cmath>
#include <gtest/gtest.h>
#include <limits>

namespace vd {
namespace {

const QTimeZone kBerlin(QByteArrayLiteral("Europe/Berlin"));

CompostBin compostBinOf(CompostMethod method, CompostStatus status = CompostStatus::active) {
    CompostBin bin;
    bin.id = QStringLiteral("b");
    bin.method = method;
    bin.status = status;
    bin.startedAt = QDateTime(QDate(2026, 1, 1), QTime(12, 0), kBerlin);
    return bin;
}

CompostEvent compostEventOf(CompostEventType type, const QDateTime& at, std::optional<double> tempF = {}) {
    CompostEvent e;
    e.id = QStringLiteral("e");
    e.binId = QStringLiteral("b");
    e.type = type;
    e.occurredAt = at;
    e.tempF = tempF;
    return e;
}

// How long a pile may go without its work, per method: the day it turns overdue and the day before.
TEST(CompostFreshnessTest, EachMethodTurnsOverdueOnItsOwnDay) {
    const QDateTime now(QDate(2026, 4, 20), QTime(9, 0), kBerlin);
    const struct {
        CompostMethod method;
        int daysAgo;
        bool overdue;
    } cases[] = {
        {CompostMethod::standardPile, 9, false}, {CompostMethod::standardPile, 10, true},
        {CompostMethod::coldPile, 29, false},    {CompostMethod::coldPile, 30, true},
        {CompostMethod::tumbler, 2, false},      {CompostMethod::tumbler, 3, true},
        {CompostMethod::hotPile, 4, false},      {CompostMethod::hotPile, 5, true},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(::testing::Message() << enumName(c.method).toStdString() << " " << c.daysAgo);
        const auto fresh = compostFreshness(
            compostBinOf(c.method), {compostEventOf(CompostEventType::turned, now.addDays(-c.daysAgo))}, now,
            kBerlin);
        ASSERT_TRUE(fresh.turned);
        EXPECT_EQ(fresh.turned->days, c.daysAgo);
        EXPECT_EQ(fresh.turned->tone, c.overdue ? CompostMetric::Tone::overdue : CompostMetric::Tone::ok);
        EXPECT_EQ(fresh.watered.tone, CompostMetric::Tone::none);
    }
    // A worm bin is never turned; its moisture goes overdue at 7 days.
    const auto worms =
        compostFreshness(compostBinOf(CompostMethod::vermicompost),
                         {compostEventOf(CompostEventType::watered, now.addDays(-7))}, now, kBerlin);
    EXPECT_FALSE(worms.turned);
    EXPECT_FALSE(worms.temperature);
    EXPECT_EQ(worms.watered.tone, CompostMetric::Tone::overdue);
}

// The latest reading shows while the latest check (with or without one) sets its colour.
TEST(CompostFreshnessTest, AHotPileShowsItsLatestReadingAndTheLatestCheckColoursIt) {
    const QDateTime now(QDate(2026, 4, 20), QTime(9, 0), kBerlin);
    const auto fresh =
        compostFreshness(compostBinOf(CompostMethod::hotPile),
                         {compostEventOf(CompostEventType::temperatureCheck, now.addDays(-3)),
                          compostEventOf(CompostEventType::temperatureCheck, now.addDays(-4), 140)},
                         now, kBerlin);
    ASSERT_TRUE(fresh.temperature);
    EXPECT_EQ(fresh.temperature->tempF, 140);
    EXPECT_EQ(fresh.temperature->days, 3);
    EXPECT_EQ(fresh.temperature->tone, CompostMetric::Tone::overdue);
}

// Days are the place's calendar days, not 24-hour spans: a turn at 23:30 yesterday is a day old at
// 00:30, in every zone, and a clock change loses none.
TEST(CompostFreshnessTest, DaysAreCalendarDaysOfThePlace) {
    for (const char* name : {"Europe/Berlin", "America/Santiago", "Pacific/Kiritimati", "Asia/Kolkata"}) {
        SCOPED_TRACE(name);
        const QTimeZone zone{QByteArray(name)};
        const QDateTime turned(QDate(2026, 3, 28), QTime(23, 30), zone);
        EXPECT_EQ(compostCalendarDays(turned, QDateTime(QDate(2026, 3, 29), QTime(0, 30), zone), zone), 1);
        EXPECT_EQ(compostCalendarDays(turned, QDateTime(QDate(2026, 3, 28), QTime(23, 59), zone), zone), 0);
        EXPECT_EQ(compostCalendarDays(turned, QDateTime(QDate(2026, 4, 7), QTime(0, 5), zone), zone), 10);
    }
}

// Status and menu choice: the status it leads to, or none where the menu does not offer it.
TEST(CompostStatusTest, TheMenuMovesABinOnlyForward) {
    using S = CompostStatus;
    using C = CompostMenuChoice;
    const struct {
        S from;
        C choice;
        std::optional<S> to;
    } cases[] = {
        {S::active, C::startCuring, S::curing},      {S::curing, C::startCuring, std::nullopt},
        {S::finished, C::startCuring, std::nullopt}, {S::archived, C::startCuring, std::nullopt},
        {S::active, C::markFinished, S::finished},   {S::curing, C::markFinished, S::finished},
        {S::archived, C::markFinished, S::finished}, {S::finished, C::markFinished, std::nullopt},
        {S::active, C::archive, S::archived},        {S::finished, C::archive, S::archived},
        {S::archived, C::archive, S::archived},
    };
    for (const auto& c : cases)
        EXPECT_EQ(CompostService::statusAfter(c.from, c.choice), c.to)
            << enumName(c.from).toStdString() << " " << int(c.choice);
    EXPECT_EQ(CompostService::menuFor(S::finished), (std::vector<C>{C::archive, C::remove}));
    using L = CompostQuickLog;
    EXPECT_EQ(CompostService::quickLogsFor(CompostMethod::hotPile, S::curing),
              (std::vector<L>{L::turned, L::watered, L::temperatureCheck}));
    EXPECT_EQ(CompostService::quickLogsFor(CompostMethod::vermicompost, S::active),
              (std::vector<L>{L::watered, L::addedBrowns, L::addedGreens}));
    EXPECT_TRUE(CompostService::quickLogsFor(CompostMethod::standardPile, S::finished).empty());
}

class CompostServiceTest : public ::testing::Test {
protected:
    void SetUp() override {
        test::addGardenProfile(db());
        test::addProperty(db(), QStringLiteral("home"));
    }
    GardenDatabase& db() { return m_db.db(); }
    QString bin(CompostMethod method = CompostMethod::standardPile) {
        return CompostService(db()).addBin(
            {QStringLiteral("Pile"), method, QDateTime(QDate(2026, 4, 1), QTime(12, 0), kBerlin), {}});
    }
    void openReminder(const QString& id, const QString& key, const QString& binId) {
        test::addReminder(db(), {.id = id, .notes = QStringLiteral("[%1]").arg(key), .targetId = binId});
    }
    ReminderStatus statusOf(const QString& id) { return test::reminder(db(), id)->status; }

    ScopedClock clock{QDateTime(QDate(2026, 4, 20), QTime(9, 0), kBerlin)};
    test::TempDatabase m_db;
};

TEST_F(CompostServiceTest, ANewBinIsActiveAtTheActivePlaceWithItsNameTrimmed) {
    const QString id = CompostService(db()).addBin({QStringLiteral("  Back pile "), CompostMethod::hotPile,
                                                    QDateTime(QDate(2026, 4, 1), QTime(12, 0), kBerlin),
                                                    QStringLiteral("   ")});
    const auto row = db().compostBins().selectOne(QStringLiteral("id = ?"), {id});
    ASSERT_TRUE(row);
    EXPECT_EQ(row->name, QStringLiteral("Back pile"));
    EXPECT_EQ(row->status, CompostStatus::active);
    EXPECT_EQ(row->propertyId, QStringLiteral("home"));
    EXPECT_FALSE(row->notes);
    EXPECT_THROW(
        CompostService(db()).addBin({QStringLiteral("   "), CompostMethod::hotPile, Clock::now(), {}}),
        InvalidDataException);
}

// "Turned" completes the open turn reminder of that bin alone, in the same transaction.
TEST_F(CompostServiceTest, ALoggedTurnCompletesTheTurnReminderOfThatBinOnly) {
    const QString mine = bin(), other = bin();
    openReminder(QStringLiteral("r-mine"), QStringLiteral("compost-turn-") + mine, mine);
    openReminder(QStringLiteral("r-water"), QStringLiteral("compost-moisture-") + mine, mine);
    openReminder(QStringLiteral("r-other"), QStringLiteral("compost-turn-") + other, other);
    CompostService(db()).log(mine, CompostQuickLog::turned);
    EXPECT_EQ(statusOf(QStringLiteral("r-mine")), ReminderStatus::completed);
    EXPECT_EQ(statusOf(QStringLiteral("r-water")), ReminderStatus::pending);
    EXPECT_EQ(statusOf(QStringLiteral("r-other")), ReminderStatus::pending);
    EXPECT_EQ(CompostService(db()).events(mine).size(), 1u);
}

// A failing insert leaves no event and the reminder open; the error reaches the caller.
TEST_F(CompostServiceTest, AFailingLogLeavesNothingAndTheReminderOpen) {
    const QString id = bin();
    openReminder(QStringLiteral("r"), QStringLiteral("compost-turn-") + id, id);
    db().execute(QStringLiteral("CREATE TRIGGER refuse BEFORE UPDATE ON reminders BEGIN "
                                "SELECT RAISE(ABORT, 'refused'); END"));
    EXPECT_THROW(CompostService(db()).log(id, CompostQuickLog::turned), SqliteError);
    EXPECT_TRUE(CompostService(db()).events(id).empty());
    EXPECT_EQ(statusOf(QStringLiteral("r")), ReminderStatus::pending);
}

TEST_F(CompostServiceTest, OnlyRealisticTemperaturesAreStored) {
    const QString id = bin(CompostMethod::hotPile);
    for (const double t : {std::nan(""), std::numeric_limits<double>::infinity(), 500.0, -41.0})
        EXPECT_THROW(CompostService(db()).log(id, CompostQuickLog::temperatureCheck, t), InvalidDataException)
            << t;
    EXPECT_TRUE(CompostService(db()).events(id).empty());
    CompostService(db()).log(id, CompostQuickLog::temperatureCheck, 140);
    EXPECT_EQ(CompostService(db()).events(id).front().tempF, 140);
}

// Finishing, archiving or deleting closes the bin's open compost reminders; a finish writes its
// event and its status together.
TEST_F(CompostServiceTest, ABinThatIsDoneClosesItsReminders) {
    for (const auto choice :
         {CompostMenuChoice::markFinished, CompostMenuChoice::archive, CompostMenuChoice::remove}) {
        SCOPED_TRACE(int(choice));
        const QString id = bin();
        const QString r = QStringLiteral("r-") + id;
        openReminder(r, QStringLiteral("compost-moisture-") + id, id);
        CompostService(db()).choose(id, choice);
        EXPECT_EQ(statusOf(r), ReminderStatus::completed);
    }
    const QString curing = bin();
    openReminder(QStringLiteral("r-curing"), QStringLiteral("compost-turn-") + curing, curing);
    CompostService(db()).choose(curing, CompostMenuChoice::startCuring);
    EXPECT_EQ(statusOf(QStringLiteral("r-curing")), ReminderStatus::pending);
    EXPECT_EQ(CompostService(db()).events(curing).front().type, CompostEventType::startedCuring);
    EXPECT_THROW(CompostService(db()).choose(curing, CompostMenuChoice::startCuring), StateError);
}

class CompostDeleteSyncTest : public test::SyncDevicesTest {};

// Deleting a bin with three events leaves four tombstones carrying their rows, which a second
// device applies: bin and events are gone there too.
TEST_F(CompostDeleteSyncTest, TheBinAndItsEventsAreDeletedEverywhere) {
    for (GardenDatabase* d : {&a(), &b()}) {
        test::addGardenProfile(*d);
        test::addProperty(*d, QStringLiteral("home"));
    }
    const QString id =
        CompostService(a()).addBin({QStringLiteral("Pile"), CompostMethod::tumbler, Clock::now(), {}});
    for (auto work : {CompostQuickLog::turned, CompostQuickLog::watered, CompostQuickLog::addedBrowns})
        CompostService(a()).log(id, work);
    apply(Device::b, collect(Device::a).delta);
    ASSERT_EQ(CompostService(b()).events(id).size(), 3u);

    setNow(kNow + 100);
    ASSERT_TRUE(CompostService(a()).deleteBin(id));
    EXPECT_FALSE(CompostService(a()).deleteBin(id));
    const auto tombstones = a().deletedRows().select();
    ASSERT_EQ(tombstones.size(), 4u);
    for (const auto& t : tombstones)
        EXPECT_TRUE(t.payloadJson && !t.payloadJson->isEmpty()) << t.entityTable.toStdString();
    apply(Device::b, collect(Device::a).delta);
    EXPECT_TRUE(b().compostBins().select().empty());
    EXPECT_TRUE(b().compostEvents().select().empty());
}

} // namespace
} // namespace vd
