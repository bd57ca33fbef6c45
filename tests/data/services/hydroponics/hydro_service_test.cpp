#include "data/services/hydroponics/hydro_service.h"

#include "data/errors.h"
#include "data/tables/deleted_rows_table.h"
#include "platform/clock.h"
#include "support/plant_rows.h"
#include "support/reminder_rows.h"
#include "support/temp_database.h"

#include <QUuid>
#include <gtest/gtest.h>

namespace vd {
namespace {

const QDateTime kHydroNow = QDateTime::fromSecsSinceEpoch(1'760'000'000);
const QDateTime kEarlier = QDateTime::fromSecsSinceEpoch(1'750'000'000);

class HydroServiceTest : public ::testing::Test {
protected:
    void SetUp() override {
        test::addPlantCrop(db(), {.id = QStringLiteral("lettuce"), .name = QStringLiteral("Lettuce")});
        for (const char* id : {"p1", "p2"})
            test::addPlantRow(db(),
                              {.id = QString::fromLatin1(id), .varietyId = QStringLiteral("lettuce-unspec")});
    }
    GardenDatabase& db() { return m_temp.db(); }
    void addKeyed(const QString& id, const QString& notes, ReminderStatus status = ReminderStatus::pending) {
        test::addReminder(db(), {.id = id, .notes = notes, .status = status, .createdAt = kEarlier});
    }
    ReminderStatus statusOf(const QString& id) { return test::reminder(db(), id)->status; }
    HydroLogEntry entry(HydroSolutionAction action, const QString& plantingId = QStringLiteral("p1")) {
        return {.plantingId = plantingId, .action = action, .loggedAt = kEarlier, .ec = 1.4};
    }

    test::TempDatabase m_temp;
    ScopedClock m_clock{kHydroNow};
    HydroService m_hydro{m_temp.db()};
};

TEST_F(HydroServiceTest, SetTargetsWritesTheBandAndSaysWhenThePlantingIsMissing) {
    EXPECT_TRUE(m_hydro.setTargets(QStringLiteral("p1"), {1.2, 1.8, 6.0, 7.0}));
    const Planting p = test::plantingOf(db(), QStringLiteral("p1"));
    EXPECT_EQ(p.targetEcMin, 1.2);
    EXPECT_EQ(p.targetEcMax, 1.8);
    EXPECT_EQ(p.targetPhMin, 6.0);
    EXPECT_EQ(p.targetPhMax, 7.0);
    EXPECT_EQ(p.updatedAt, kHydroNow);
    EXPECT_FALSE(test::plantingOf(db(), QStringLiteral("p2")).targetEcMin.has_value());
    EXPECT_FALSE(m_hydro.setTargets(QStringLiteral("nope"), {1, 2, 6, 7}));
}

TEST_F(HydroServiceTest, AddLogStoresWhatItIsGivenWithTrimmedNotes) {
    HydroLogEntry e = entry(HydroSolutionAction::topUp);
    e.volumeAdded = 2.5;
    e.volumeAddedUnit = HydroVolumeUnit::liters;
    e.notes = QStringLiteral("  topped up  ");
    const QString id = m_hydro.addLog(e);
    HydroLogEntry blank = entry(HydroSolutionAction::reading);
    blank.ec = std::nullopt;
    blank.ph = 6.1;
    blank.notes = QStringLiteral("   ");
    blank.loggedAt = kEarlier.addDays(1);
    m_hydro.addLog(blank);

    const auto logs = m_hydro.logs(QStringLiteral("p1"));
    ASSERT_EQ(logs.size(), 2u);
    EXPECT_EQ(logs[0].action, HydroSolutionAction::reading); // newest first
    EXPECT_FALSE(logs[0].notes.has_value());
    EXPECT_FALSE(logs[0].ec.has_value());
    EXPECT_EQ(logs[1].id, id);
    EXPECT_EQ(logs[1].notes, QStringLiteral("topped up"));
    EXPECT_EQ(logs[1].volumeAddedUnit, HydroVolumeUnit::liters);
    EXPECT_EQ(logs[1].createdAt, kHydroNow);
    EXPECT_EQ(logs[1].updatedAt, kHydroNow);
    EXPECT_EQ(logs[1].loggedAt, kEarlier);
    EXPECT_EQ(QUuid::fromString(id).version(), QUuid::Random);
}

TEST_F(HydroServiceTest, LogsCompleteOnlyTheOpenRemindersTheyAnswer) {
    addKeyed(QStringLiteral("check"), QStringLiteral("hydro:check:p1"));
    addKeyed(QStringLiteral("fired"), QStringLiteral("hydro:check:p1"), ReminderStatus::fired);
    addKeyed(QStringLiteral("snoozed"), QStringLiteral("hydro:check:p1"), ReminderStatus::snoozed);
    addKeyed(QStringLiteral("full"), QStringLiteral("hydro:fullchange:p1"));
    addKeyed(QStringLiteral("dismissed"), QStringLiteral("hydro:check:p1"), ReminderStatus::dismissed);
    addKeyed(QStringLiteral("done"), QStringLiteral("hydro:check:p1"), ReminderStatus::completed);
    addKeyed(QStringLiteral("extra"), QStringLiteral("hydro:check:p1 (weekly)"));
    addKeyed(QStringLiteral("other"), QStringLiteral("hydro:check:p2"));

    m_hydro.addLog(entry(HydroSolutionAction::reading));
    for (const char* id : {"check", "fired", "snoozed"}) {
        const auto r = test::reminder(db(), QString::fromLatin1(id));
        EXPECT_EQ(r->status, ReminderStatus::completed) << id;
        EXPECT_EQ(r->completedAt, kHydroNow) << id;
        EXPECT_EQ(r->updatedAt, kHydroNow) << id;
    }
    EXPECT_EQ(statusOf(QStringLiteral("full")), ReminderStatus::pending);
    EXPECT_EQ(statusOf(QStringLiteral("dismissed")), ReminderStatus::dismissed);
    EXPECT_EQ(test::reminder(db(), QStringLiteral("dismissed"))->updatedAt, kEarlier);
    EXPECT_EQ(test::reminder(db(), QStringLiteral("done"))->updatedAt, kEarlier);
    EXPECT_FALSE(test::reminder(db(), QStringLiteral("done"))->completedAt.has_value());
    EXPECT_EQ(statusOf(QStringLiteral("extra")), ReminderStatus::pending);
    EXPECT_EQ(statusOf(QStringLiteral("other")), ReminderStatus::pending);
}

TEST_F(HydroServiceTest, FullChangesAndCleanFlushesAlsoCompleteTheFullChangeReminder) {
    for (const auto action : {HydroSolutionAction::fullChange, HydroSolutionAction::cleanFlush}) {
        addKeyed(QStringLiteral("check"), QStringLiteral("hydro:check:p1"));
        addKeyed(QStringLiteral("full"), QStringLiteral("hydro:fullchange:p1"));
        m_hydro.addLog(entry(action));
        EXPECT_EQ(statusOf(QStringLiteral("check")), ReminderStatus::completed);
        EXPECT_EQ(statusOf(QStringLiteral("full")), ReminderStatus::completed);
        db().reminders().deleteWhere();
    }
    addKeyed(QStringLiteral("full"), QStringLiteral("hydro:fullchange:p1"));
    m_hydro.addLog(entry(HydroSolutionAction::partialChange));
    EXPECT_EQ(statusOf(QStringLiteral("full")), ReminderStatus::pending);
}

TEST_F(HydroServiceTest, AFailingReminderUpdateLeavesNoLog) {
    addKeyed(QStringLiteral("check"), QStringLiteral("hydro:check:p1"));
    db().execute(QStringLiteral("CREATE TRIGGER refuse BEFORE UPDATE ON reminders BEGIN "
                                "SELECT RAISE(ABORT, 'refused'); END"));
    EXPECT_THROW(m_hydro.addLog(entry(HydroSolutionAction::reading)), SqliteError);
    EXPECT_TRUE(m_hydro.logs(QStringLiteral("p1")).empty());
    EXPECT_EQ(statusOf(QStringLiteral("check")), ReminderStatus::pending);
}

TEST_F(HydroServiceTest, AFailingInsertChangesNoReminder) {
    addKeyed(QStringLiteral("check"), QStringLiteral("hydro:check:ghost"));
    EXPECT_THROW(m_hydro.addLog(entry(HydroSolutionAction::reading, QStringLiteral("ghost"))), SqliteError);
    EXPECT_EQ(statusOf(QStringLiteral("check")), ReminderStatus::pending);
}

TEST_F(HydroServiceTest, DeleteLogLeavesATombstoneAndTheReminders) {
    addKeyed(QStringLiteral("check"), QStringLiteral("hydro:check:p1"), ReminderStatus::completed);
    const QString keep = m_hydro.addLog(entry(HydroSolutionAction::reading));
    const QString gone = m_hydro.addLog(entry(HydroSolutionAction::ecAdjust));
    EXPECT_TRUE(m_hydro.deleteLog(gone));
    EXPECT_FALSE(m_hydro.deleteLog(gone));
    const auto logs = m_hydro.logs(QStringLiteral("p1"));
    ASSERT_EQ(logs.size(), 1u);
    EXPECT_EQ(logs[0].id, keep);
    const auto tombstones = db().deletedRows().select(QStringLiteral("\"row_id\" = ?"), {gone});
    ASSERT_EQ(tombstones.size(), 1u);
    EXPECT_EQ(tombstones[0].entityTable, QStringLiteral("hydro_solution_logs"));
    EXPECT_EQ(statusOf(QStringLiteral("check")), ReminderStatus::completed);
}

TEST_F(HydroServiceTest, WatchLogsFollowsThePlantingsLog) {
    auto stream = m_hydro.watchLogs(QStringLiteral("p1"));
    std::vector<std::size_t> sizes;
    stream->listen([&](const std::vector<HydroSolutionLog>& logs) { sizes.push_back(logs.size()); });
    test::processEvents();
    m_hydro.addLog(entry(HydroSolutionAction::reading));
    test::processEvents();
    m_hydro.addLog(entry(HydroSolutionAction::reading, QStringLiteral("p2")));
    test::processEvents();
    ASSERT_GE(sizes.size(), 2u);
    EXPECT_EQ(sizes.front(), 0u);
    EXPECT_EQ(sizes.back(), 1u);
    EXPECT_EQ(stream->value()->size(), 1u);
}

} // namespace
} // namespace vd
