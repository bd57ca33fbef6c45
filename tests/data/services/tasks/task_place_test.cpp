// Where the user's tasks belong once a household keeps two places: a task made at the second
// place stays where it was made across restarts, and the dashboard's task counts and the week's
// digest take the same tasks whichever place is active.
#include "data/repositories/active_property_repository.h"
#include "data/services/dashboard/dashboard_snapshot.h"
#include "data/services/tasks/user_task_mutator.h"
#include "data/services/tasks/weekly_digest_service.h"
#include "l10n/app_localizations.h"
#include "platform/clock.h"
#include "support/garden_rows.h"
#include "support/reminder_rows.h"
#include "support/temp_database.h"

#include <QTemporaryDir>
#include <gtest/gtest.h>

namespace vd {
namespace {

// A Wednesday morning; no place has a time zone, so days are those of the local zone.
const QDateTime kPlaceNow(QDate(2026, 5, 20), QTime(10, 0));
const QString kHomestead = QStringLiteral("homestead");
const QString kAllotment = QStringLiteral("allotment");

class TaskPlaceTest : public ::testing::Test {
protected:
    QString path() const { return m_dir.filePath(QStringLiteral("garden.sqlite")); }
    // The homestead is the older place, the one every start-up repair falls back to.
    static void addTwoPlaces(GardenDatabase& db) {
        test::addGardenProfile(db);
        test::addProperty(db, kHomestead, 0);
        test::addProperty(db, kAllotment, 100);
    }
    static DashboardSnapshot snapshotAt(GardenDatabase& db, const QString& place) {
        return computeDashboardSnapshot(db, SnapshotScope::single(place));
    }

    ScopedClock clock{kPlaceNow};
    const AppLocalizations& texts = lookupAppLocalizations(QStringLiteral("en"));

private:
    QTemporaryDir m_dir;
};

TEST_F(TaskPlaceTest, ATaskMadeAtTheSecondPlaceStaysThereAcrossRestarts) {
    QString taskId;
    {
        GardenDatabase db(path());
        addTwoPlaces(db);
        ActivePropertyRepository(db).store(kAllotment);
        taskId =
            UserTaskMutator(db)
                .save({.title = QStringLiteral("Net the brassicas"), .scheduledFor = kPlaceNow.addSecs(3600)})
                .reminderId;
        db.close();
    }
    for (int start = 1; start <= 3; ++start) {
        SCOPED_TRACE(start);
        GardenDatabase db(path());
        const auto task = test::reminder(db, taskId);
        ASSERT_TRUE(task);
        EXPECT_FALSE(task->propertyId) << "a user task carries no place (and so shows no tag)";
        const auto atAllotment = snapshotAt(db, kAllotment);
        EXPECT_EQ(atAllotment.tasksDueToday, 1) << "still counted where it was made";
        db.close();
    }
}

// Each place has an overdue task and one due today; one task of no place is due today too.
TEST_F(TaskPlaceTest, TodayAndThisWeekTakeTheSameTasksAfterASwitch) {
    test::TempDatabase temp;
    auto& db = temp.db();
    addTwoPlaces(db);
    struct Row {
        const char* id;
        std::optional<QString> place;
        qint64 fromNow;
    };
    const Row rows[] = {
        {"home late", kHomestead, -2 * 86400}, {"home today", kHomestead, 3600},
        {"plot late", kAllotment, -86400},     {"plot late 2", kAllotment, -3 * 86400},
        {"plot today", kAllotment, 7200},      {"shared today", std::nullopt, 1800},
    };
    for (const Row& r : rows)
        test::addReminder(db, {.id = QString::fromLatin1(r.id),
                               .title = QString::fromLatin1(r.id),
                               .scheduledFor = kPlaceNow.addSecs(r.fromNow),
                               .propertyId = r.place});

    struct Case {
        QString place;
        int overdue;
        int dueToday;
    };
    for (const Case& c : {Case{kHomestead, 1, 2}, Case{kAllotment, 2, 2}}) {
        SCOPED_TRACE(c.place.toStdString());
        ActivePropertyRepository(db).store(c.place);
        const auto today = snapshotAt(db, *ActivePropertyRepository(db).resolveReadOnly());
        EXPECT_EQ(today.tasksOverdue, c.overdue);
        EXPECT_EQ(today.tasksDueToday, c.dueToday);

        const auto week = WeeklyDigestService(db, texts).compute();
        const auto critical = week.ofPriority(DigestPriority::critical);
        ASSERT_EQ(critical.size(), 1u);
        EXPECT_EQ(critical[0].title, texts.digestOverdueTitle(today.tasksOverdue));
        int dueToday = 0;
        for (const auto& e : week.ofPriority(DigestPriority::thisWeek))
            dueToday += e.detail == texts.digestToday();
        EXPECT_EQ(dueToday, today.tasksDueToday);
    }
}

} // namespace
} // namespace vd
