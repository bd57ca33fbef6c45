/*
 * Checks the reminders written for the planting windows of perennial plans. The fixture stores a
 * crop, a variety with its window and a plan, sets the day, and runs the service, which returns
 * how many reminders it wrote. The tests compare date, text and key with the stored rows, then run
 * the service again to show that a key already used, open or closed, is not written twice.
 */
#include "data/services/reminders/perennial_reminder_service.h"

#include "data/helpers/property_time_zone.h"
#include "data/tables/crops_table.h"
#include "data/tables/perennial_plans_table.h"
#include "data/tables/reminders_table.h"
#include "data/tables/varieties_table.h"
#include "support/local_zone.h"
#include "support/rule_engine_fixture.h"

namespace vd {
namespace {

class PerennialReminders : public test::InEveryZone<test::RuleEngineFixture> {
protected:
    // A plan on a variety with its own window ("MM-DD" to "MM-DD").
    void plan(const QString& id, const QString& crop, const QString& variety, bool isDefault,
              const char* open, const char* close) {
        // Crops outlive the clean-up between cases and may serve several plans, so one is added
        // just when it is missing.
        if (!db().crops().findById(crop))
            db().crops().insert(CropsCompanion{.id = crop, .name = crop, .isPerennial = true});
        // The variety's id is made from the plan's id, so each plan has a variety and window of
        // its own. A plan id can be used again only after both rows are deleted.
        db().varieties().insert(VarietiesCompanion{
            .id = id + QStringLiteral("-v"),
            .cropId = crop,
            .name = variety,
            .isDefault = isDefault,
            .plantingWindowJson =
                QStringLiteral(R"({"spring": {"start": "%1", "end": "%2"}})").arg(open, close)});
        db().perennialPlans().insert(
            PerennialPlansCompanion{.id = id, .varietyId = id + QStringLiteral("-v")});
    }
    int schedule() { return PerennialReminderService(db(), *service).scheduleWindowReminders(); }
    std::vector<Reminder> perennial() {
        // Ordered by rowid, which follows the order of writing, so made[0] and made[1] can be
        // checked by position.
        return db().reminders().select(QStringLiteral("\"target_type\" = 'perennialPlan'"), {},
                                       QStringLiteral("rowid"));
    }
};

TEST_P(PerennialReminders, TheNextOpeningOfEachWindow) {
    // The next opening is the first one after today, even while a window is open. On 15 January
    // 2027 the window that opened on 1 November 2026 still runs, so the answer is 1 November 2027;
    // on 1 July 2026 it is 1 November of the same year.
    const struct {
        const char* name;
        QDate today;
        const char* open;
        const char* close;
        std::optional<QDate> scheduled;
    } cases[] = {
        {"seen inside the window: next year's", QDate(2026, 3, 20), "03-15", "04-30", QDate(2027, 3, 15)},
        {"seen before it: this year's", QDate(2026, 2, 1), "03-15", "04-30", QDate(2026, 3, 15)},
        {"over the new year, seen in summer", QDate(2026, 7, 1), "11-01", "02-28", QDate(2026, 11, 1)},
        {"over the new year, seen in January", QDate(2027, 1, 15), "11-01", "02-28", QDate(2027, 11, 1)},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        // Rows go in the order reminders, plans, varieties, so nothing is deleted while another
        // row still names it. Every case then uses the id "fig" anew, with no key left from the
        // case before.
        db().execute(QStringLiteral("DELETE FROM reminders"));
        db().execute(QStringLiteral("DELETE FROM perennial_plans"));
        db().execute(QStringLiteral("DELETE FROM varieties"));
        at(QDateTime(c.today, QTime(9, 0)));
        plan(QStringLiteral("fig"), QStringLiteral("fig"), QStringLiteral("Unspecified"), true, c.open,
             c.close);
        EXPECT_EQ(schedule(), 1);
        const std::vector<Reminder> made = perennial();
        ASSERT_EQ(made.size(), 1u);
        EXPECT_EQ(made[0].scheduledFor, propertyDateTime(*c.scheduled, QTime(0, 0)));
        // The key joins the plan and the year of the opening, not the year of today: seen on 20
        // March 2026 it holds 2027. The following year's opening thus gets a key of its own.
        EXPECT_EQ(made[0].notes,
                  PerennialReminderService::dedupeKeyFor(QStringLiteral("fig"), c.scheduled->year()));
        // A second start writes nothing.
        EXPECT_EQ(schedule(), 0);
    }
}

TEST_P(PerennialReminders, TitlesAndAClosedReminderIsNotWrittenAgain) {
    at(QDateTime(QDate(2026, 2, 1), QTime(9, 0)));
    // Names are stored in lower case here and must come out capitalized in the title. The second
    // plan has the default variety "Unspecified", which the title leaves out together with the
    // dash.
    plan(QStringLiteral("a"), QStringLiteral("black currant"), QStringLiteral("ben sarek"), false, "03-15",
         "04-30");
    plan(QStringLiteral("b"), QStringLiteral("red currant"), QStringLiteral("Unspecified"), true, "03-15",
         "04-30");
    EXPECT_EQ(schedule(), 2);
    const std::vector<Reminder> made = perennial();
    ASSERT_EQ(made.size(), 2u);
    EXPECT_EQ(made[0].title, QStringLiteral("Time to plant your Black Currant — Ben Sarek"));
    EXPECT_EQ(made[1].title, QStringLiteral("Time to plant your Red Currant"));
    EXPECT_EQ(
        made[0].body,
        QStringLiteral(
            "Your planting window is open (Mar 15 – Apr 30). Plant now for the best root establishment."));
    // Dismissing leaves the row and its key in place. If the service looked at open reminders
    // alone, the next run would bring both back.
    db().execute(QStringLiteral("UPDATE reminders SET status = 'dismissed'"));
    EXPECT_EQ(schedule(), 0);
    EXPECT_EQ(perennial().size(), 2u);
}

VD_IN_EVERY_ZONE(PerennialReminders);

} // namespace
} // namespace vd
