/*
 * Runs the work behind reminders against a test database and checks which page, form or dialog
 * comes up, what gets logged and whether the reminder ends up completed. Work is started by a
 * tapped notification, by the tile's done control, by opening a form directly or by calling
 * runReminderAction, whose answer of true means the work counts as done. That call is a coroutine
 * which stays suspended while its page or dialog is open, so a test has to close or finish that
 * before it can read the answer.
 */
#include "features/tasks/tasks_screen_fixture.h"

#include "data/helpers/property_time_zone.h"
#include "data/services/tasks/reminder_work_checks.h"
#include "data/tables/all_tables.h"
#include "features/animals/egg_log_form.h"
#include "features/apiary/hive_list_screen.h"
#include "features/apiary/honey_harvest_form_screen.h"
#include "features/apiary/inspection_form_screen.h"
#include "features/tasks/reminder_actions.h"
#include "features/tasks/tasks_tab.h"
#include "shared/in_window_dialog.h"
#include "support/captured_crash_log.h"
#include "support/garden_rows.h"
#include "support/hive_list_rows.h"
#include "support/modal_driver.h"

#include <QLineEdit>
#include <QTimeZone>

namespace vd::test {
namespace {

// Every test starts with one active hive, h1, a year old and with no inspection logged by the
// fixture.
class ReminderActionsTest : public TasksScreenTest {
protected:
    void SetUp() override {
        TasksScreenTest::SetUp();
        db().hives().insert(HivesCompanion{.id = QStringLiteral("h1"),
                                           .name = QStringLiteral("North"),
                                           .propertyId = QStringLiteral("home"),
                                           .establishedDate = kNow.addYears(-1),
                                           .status = HiveStatus::active});
    }
    // The key goes into the notes in square brackets, so "interval-h1-2026-W21" is stored as
    // "[interval-h1-2026-W21]". A bundle reminder passes nullopt as its target, since it stands
    // for several hives. The reminder is an hour overdue.
    void addHiveReminder(const QString& id, const QString& key,
                         std::optional<QString> target = QStringLiteral("h1")) {
        add({.id = id,
             .title = QStringLiteral("Inspect North"),
             .notes = u'[' + key + u']',
             .scheduledFor = kNow.addSecs(-3600),
             .targetType = EntityType::hive,
             .targetId = target});
    }
    QString topName() const { return navigator->top()->objectName(); }
    // Runs the action of the Tasks screen's "Mark done"; the result once it is known.
    std::optional<bool> startAction(const QString& id) {
        // An empty slot means the action is still running, which keeps "not finished" apart from
        // an answer of false. The coroutine shares ownership, so it can still write to the slot if
        // the wait below gives up first.
        auto result = std::make_shared<std::optional<bool>>();
        auto task = [](QPointer<QWidget> ctx, ProviderContainer* c, Reminder r,
                       std::shared_ptr<std::optional<bool>> out) -> QCoro::Task<> {
            *out = (co_await runReminderAction(ctx, c, r)).valueOr(false);
        };
        // The reminder is dereferenced at once, so a row with this id must already exist.
        task(QPointer<QWidget>(screen), container.get(), *reminder(db(), id), result);
        // EXPECT and not ASSERT, because ASSERT can only return from a void function. After a
        // timeout the helper returns an empty optional, which equals neither true nor false, so
        // the caller's comparison fails as well.
        EXPECT_TRUE(QTest::qWaitFor([&] { return result->has_value(); }, 2000)) << "the action did not end";
        pump();
        return *result;
    }
    void addBin(const QString& id) {
        db().compostBins().insert(CompostBinsCompanion{.id = id,
                                                       .userProfileId = QStringLiteral("u1"),
                                                       .name = QStringLiteral("Bin"),
                                                       .method = CompostMethod::hotPile,
                                                       .startedAt = kNow.addDays(-30)});
    }
};

TEST_F(ReminderActionsTest, ATappedNotificationOpensTheHiveFormAndCompletesOnlyWhenSomethingWasLogged) {
    addHiveReminder(QStringLiteral("insp"), QStringLiteral("interval-h1-2026-W21"));
    routeNotificationTapsToTasks();
    notifications->ensureInitialized();
    platform.notifications->tap(QStringLiteral("insp"));
    settleAll();
    ASSERT_EQ(topName(), QStringLiteral("inspectionFormScreen"));
    navigator->pop(); // closed without saving
    settleAll();
    EXPECT_EQ(topName(), QStringLiteral("tasksPage"));
    EXPECT_EQ(statusOf(QStringLiteral("insp")), ReminderStatus::pending);

    // The reminder is still pending after the first visit, so the same tap must lead to the form a
    // second time.
    platform.notifications->tap(QStringLiteral("insp"));
    settleAll();
    auto* form = qobject_cast<InspectionFormScreen*>(navigator->top());
    ASSERT_TRUE(form);
    form->saveButton()->click();
    settleAll();
    const auto done = reminder(db(), QStringLiteral("insp"));
    EXPECT_EQ(done->status, ReminderStatus::completed);
    // Equal stamps show that the completion was the last change made to the row.
    EXPECT_EQ(done->completedAt, done->updatedAt);
    EXPECT_EQ(db().hiveInspections().count(), 1);
}

TEST_F(ReminderActionsTest, AHivesProductionReminderOpensTheHarvestFormAndCompletesOnceAPullIsSaved) {
    addTemplate(db(), {QStringLiteral("prod"), QStringLiteral("Harvest"), RuleKind::productionDue,
                       QStringLiteral("{}")});
    // No key is given in the notes here; the reminder is marked as a harvest by its template,
    // whose kind is productionDue.
    add({.id = QStringLiteral("pull"),
         .title = QStringLiteral("Harvest North"),
         .scheduledFor = kNow.addSecs(-3600),
         .ruleTemplateId = QStringLiteral("prod"),
         .targetType = EntityType::hive,
         .targetId = QStringLiteral("h1")});
    routeNotificationTapsToTasks();
    notifications->ensureInitialized();
    platform.notifications->tap(QStringLiteral("pull"));
    settleAll();
    auto* form = qobject_cast<HoneyHarvestFormScreen*>(navigator->top());
    ASSERT_TRUE(form);
    EXPECT_EQ(form->sourceHiveId(), QStringLiteral("h1"));
    // The form loads its hives after it opens, so the save has to wait until they are there.
    ASSERT_TRUE(QTest::qWaitFor([&] { return form->hivesLoaded(); }, 3000));
    auto* amount = form->findChild<QLineEdit*>(QStringLiteral("honeyAmountField"));
    amount->setText(QStringLiteral("20"));
    form->saveButton()->click();
    settleAll();
    EXPECT_EQ(statusOf(QStringLiteral("pull")), ReminderStatus::completed);
    EXPECT_EQ(db().honeyHarvests().count(), 1);
}

TEST_F(ReminderActionsTest, ATapOnAFinishedOrUnknownReminderOnlyOpensTheList) {
    addHiveReminder(QStringLiteral("old"), QStringLiteral("interval-h1-2026-W10"));
    db().reminders().update(RemindersCompanion{.status = ReminderStatus::completed},
                            QStringLiteral("\"id\" = 'old'"));
    add({.id = QStringLiteral("plain"), .notes = QStringLiteral("[user]")});
    routeNotificationTapsToTasks();
    notifications->ensureInitialized();
    // The three cases are a reminder already completed, a pending one that carries only a "[user]"
    // note, and an id with no row at all.
    for (const char* id : {"old", "plain", "missing"}) {
        platform.notifications->tap(QString::fromLatin1(id));
        settleAll();
        EXPECT_EQ(topName(), QStringLiteral("tasksPage")) << id;
        // Without this pop the next round could pass on the page left over from the round before.
        navigator->pop();
        settleAll();
    }
}

TEST_F(ReminderActionsTest, AHiveBundleTapWithOneActiveHiveOpensItsInspection) {
    // There are two hives in the table but only h1 is active, so the bundle comes down to a single
    // hive and needs no list.
    db().hives().insert(HivesCompanion{.id = QStringLiteral("h0"),
                                       .name = QStringLiteral("Old"),
                                       .establishedDate = kNow.addYears(-3),
                                       .status = HiveStatus::archived});
    addHiveReminder(QStringLiteral("bundle"), QStringLiteral("interval-bundle-hive-2026-W21"), std::nullopt);
    openTasks(QStringLiteral("bundle"), true);
    settleAll();
    EXPECT_EQ(topName(), QStringLiteral("inspectionFormScreen"));
    // The Tasks screen beneath the form still marks the reminder that was tapped.
    EXPECT_EQ(screen->activePage()->highlightId(), QStringLiteral("bundle"));
}

// A bundle over several hives opens the Hives tab's own list in a page titled "Hives", showing the
// hives still due; closing it with a hive still overdue leaves the task open.
TEST_F(ReminderActionsTest, AHiveBundleOfSeveralHivesOpensTheHiveList) {
    // Together with h1 from the fixture this makes three active hives.
    for (const char* id : {"h2", "h3"})
        db().hives().insert(HivesCompanion{.id = QString::fromLatin1(id),
                                           .name = QString::fromLatin1(id),
                                           .propertyId = QStringLiteral("home"),
                                           .establishedDate = kNow.addYears(-1),
                                           .status = HiveStatus::active});
    // An inspection two days ago means h3 is not due, which leaves h1 and h2 for the filtered
    // list.
    db().hiveInspections().insert(HiveInspectionsCompanion{
        .id = QStringLiteral("seen"), .hiveId = QStringLiteral("h3"), .inspectedAt = kNow.addDays(-2)});
    addHiveReminder(QStringLiteral("bundle"), QStringLiteral("interval-bundle-hive-2026-W21"), std::nullopt);
    setActivePlace(*container, QStringLiteral("home"));
    openTasks();
    // startAction() cannot be used here: it waits for the answer, and the answer comes only after
    // the list page is popped further down.
    auto result = std::make_shared<std::optional<bool>>();
    auto task = [](QPointer<QWidget> ctx, ProviderContainer* c, Reminder r,
                   std::shared_ptr<std::optional<bool>> out) -> QCoro::Task<> {
        *out = (co_await runReminderAction(ctx, c, r)).valueOr(false);
    };
    task(QPointer<QWidget>(screen), container.get(), *reminder(db(), QStringLiteral("bundle")), result);
    ASSERT_TRUE(QTest::qWaitFor(
        [&] { return navigator->top()->findChild<QWidget*>(QStringLiteral("hiveListScreen")); }, 2000));
    EXPECT_EQ(navigator->top()->title(), QStringLiteral("Hives"));
    // Reads the cards afresh on each call, because the list fills and changes while the test polls
    // it.
    const auto cardIds = [&] { return hiveListCardIds(navigator->top()); };
    ASSERT_TRUE(QTest::qWaitFor(
        [&] {
            return cardIds() == QStringList{QStringLiteral("h1"), QStringLiteral("h2")};
        },
        2000))
        << cardIds().join(u',').toStdString();
    auto* banner = navigator->top()->findChild<QLabel*>(QStringLiteral("hiveListFilterText"));
    ASSERT_TRUE(banner);
    EXPECT_EQ(banner->text(), QStringLiteral("Showing 2 hives from this reminder"));
    // Dropping the filter brings back h3, so the count goes from two cards to three.
    navigator->top()->findChild<QPushButton*>(QStringLiteral("hiveListShowAll"))->click();
    ASSERT_TRUE(QTest::qWaitFor([&] { return cardIds().size() == 3; }, 2000));
    navigator->pop();
    ASSERT_TRUE(QTest::qWaitFor([&] { return result->has_value(); }, 2000));
    // Only h3 has an inspection, and looking at the list logs nothing for h1 or h2.
    EXPECT_EQ(*result, false) << "both hives are still due";
}

TEST_F(ReminderActionsTest, CompostActionsLogTheWork) {
    // The blanks and line breaks around the key are deliberate: the key must be found in spite of
    // them.
    add({.id = QStringLiteral("turn"),
         .notes = QStringLiteral("\n [compost-turn-b1] \n"),
         .targetType = EntityType::zone,
         .targetId = QStringLiteral("b1")});
    // No bin b2 is ever added, so this reminder points at a pile that does not exist.
    add({.id = QStringLiteral("turn-no-bin"), .notes = QStringLiteral("[compost-turn-b2]")});
    openTasks();
    addBin(QStringLiteral("b1"));

    EXPECT_EQ(startAction(QStringLiteral("turn")), true);
    const auto events = db().compostEvents().select();
    ASSERT_EQ(events.size(), 1u);
    EXPECT_EQ(events[0].type, CompostEventType::turned);
    EXPECT_EQ(snack(), QStringLiteral("Logged — turned the pile"));

    // With no bin to turn the action still answers true, so the task does not hang on forever, but
    // it writes no event: the count stays at the one from b1.
    EXPECT_EQ(startAction(QStringLiteral("turn-no-bin")), true);
    EXPECT_EQ(db().compostEvents().count(), 1);
}

// The chore's own write fails: the tile says so, and the task stays open with nothing logged.
TEST_F(ReminderActionsTest, AChoreThatCannotBeLoggedSaysSoAndKeepsTheTask) {
    // Has to be in place before the action fails, so that the failure's entry lands in it.
    CapturedCrashLog log;
    addBin(QStringLiteral("b1"));
    add({.id = QStringLiteral("turn"),
         .notes = QStringLiteral("[compost-turn-b1]"),
         .targetType = EntityType::zone,
         .targetId = QStringLiteral("b1")});
    // The trigger refuses each insert into compost_events, and its text travels up as the error
    // message, which is how "disk full" gets into the snack bar below.
    db().execute(QStringLiteral("CREATE TRIGGER refuse BEFORE INSERT ON compost_events BEGIN "
                                "SELECT RAISE(ABORT, 'disk full'); END"));
    openTasks();
    // Goes through the tile and not startAction(), because the message and the untouched status
    // are what the user would see on the screen.
    choose(QStringLiteral("turn"), "tileDone");
    settleAll();
    EXPECT_EQ(snack(), QStringLiteral("Couldn't update this task (disk full). It was left as it was."));
    EXPECT_EQ(statusOf(QStringLiteral("turn")), ReminderStatus::pending);
    EXPECT_EQ(db().compostEvents().count(), 0);
    EXPECT_TRUE(log.text().contains(QStringLiteral("Task action"))) << log.text().toStdString();
}

TEST_F(ReminderActionsTest, CompostTemperatureIsStoredInFahrenheit) {
    // With metric units the typed number is taken as Celsius, while the event keeps Fahrenheit.
    db().userProfile().update(UserProfileCompanion{.units = Units::metric}, {});
    addBin(QStringLiteral("b1"));
    add({.id = QStringLiteral("temp"),
         .notes = QStringLiteral("[compost-temp-b1]"),
         .targetType = EntityType::zone,
         .targetId = QStringLiteral("b1")});
    openTasks();
    for (const char* typed : {"warm", "60"}) {
        // A new driver for each round, made before startAction(), which blocks until the dialog
        // has been answered.
        ModalDriver driver([typed](QWidget* dialog) {
            auto* field = dialog->findChild<QLineEdit*>(QStringLiteral("compostTemperature"));
            field->setText(QString::fromLatin1(typed));
            dialog->findChild<QPushButton*>(QStringLiteral("compostTemperatureLog"))->click();
        });
        const auto outcome = startAction(QStringLiteral("temp"));
        EXPECT_TRUE(driver.fired());
        // "warm" is not a number, so the action must answer false; "60" must answer true. An
        // unfinished action gives an empty optional, which matches neither.
        EXPECT_EQ(outcome, QString::fromLatin1(typed) == QLatin1String("60")) << typed;
    }
    const auto events = db().compostEvents().select();
    // Two rounds but one event: the round with "warm" wrote nothing.
    ASSERT_EQ(events.size(), 1u);
    EXPECT_EQ(events[0].type, CompostEventType::temperatureCheck);
    // 60 × 9 / 5 + 32 = 140.
    EXPECT_DOUBLE_EQ(*events[0].tempF, 140.0);
}

TEST_F(ReminderActionsTest, AHiveReminderCompletesWhenTheFormLogsAnInspection) {
    addHiveReminder(QStringLiteral("insp"), QStringLiteral("interval-h1-2026-W21"));
    openTasks();
    // The same work as after a tapped notification, but started from the tile on the open Tasks
    // screen.
    choose(QStringLiteral("insp"), "tileDone");
    settleAll();
    auto* form = qobject_cast<InspectionFormScreen*>(navigator->top());
    ASSERT_TRUE(form);
    EXPECT_EQ(form->objectName(), QStringLiteral("inspectionFormScreen"));
    form->saveButton()->click();
    settleAll();
    EXPECT_EQ(statusOf(QStringLiteral("insp")), ReminderStatus::completed);
}

// The form writes the inspection and completes the hive's inspection reminders together: when
// the second is refused, neither is kept and the form stays open saying why.
TEST_F(ReminderActionsTest, AnInspectionThatCannotBeSavedKeepsTheFormOpenAndLogsNothing) {
    // The template's kind, inspectionDue, makes the reminder below one of the hive's inspection
    // reminders, which the form completes when it saves.
    db().ruleTemplates().insert(
        RuleTemplatesCompanion{.id = QStringLiteral("insp-rule"),
                               .name = QStringLiteral("Inspect"),
                               .kind = RuleKind::inspectionDue,
                               .appliesTo = RuleAppliesTo::property,
                               .triggerDefinitionJson = QStringLiteral("{\"days\": 10}")});
    add({.id = QStringLiteral("insp"),
         .title = QStringLiteral("Inspect North"),
         .notes = QStringLiteral("[insp-h1]"),
         .scheduledFor = kNow.addSecs(-3600),
         .ruleTemplateId = QStringLiteral("insp-rule"),
         .targetType = EntityType::hive,
         .targetId = QStringLiteral("h1")});
    openTasks();
    choose(QStringLiteral("insp"), "tileDone");
    settleAll();
    auto* form = qobject_cast<InspectionFormScreen*>(navigator->top());
    ASSERT_TRUE(form);
    // Added only once the form is open, so that no update on the way there is refused and the save
    // is what meets it.
    db().execute(QStringLiteral("CREATE TRIGGER refuse BEFORE UPDATE ON reminders BEGIN "
                                "SELECT RAISE(ABORT, 'disk full'); END"));
    form->saveButton()->click();
    settleAll();
    EXPECT_EQ(navigator->top(), form);
    EXPECT_FALSE(form->errorLabel()->isHidden());
    EXPECT_TRUE(form->errorLabel()->text().contains(QStringLiteral("disk full")));
    // RAISE(ABORT) undoes just the statement that failed. An inspection inserted earlier in the
    // same save disappears only if the transaction around both writes is rolled back.
    EXPECT_EQ(db().hiveInspections().count(), 0);
    EXPECT_EQ(statusOf(QStringLiteral("insp")), ReminderStatus::pending);

    // Backing out of the form logged nothing, so the task stays open.
    db().execute(QStringLiteral("DROP TRIGGER refuse"));
    navigator->pop();
    settleAll();
    EXPECT_EQ(statusOf(QStringLiteral("insp")), ReminderStatus::pending);
}

} // namespace
} // namespace vd::test

namespace vd::test {
namespace {

// The property lies west of the computer (New York against Berlin): the eggs logged for the
// property's today count for the property's today, as the rule engine counts them.
TEST_F(ReminderActionsTest, EggsAreLoggedForThePropertysDay) {
    // The zone is shared state outside this test, so a guard clears it in its destructor. That
    // also covers an ASSERT that returns early, which would otherwise leave New York set for the
    // tests that follow.
    struct ZoneGuard {
        ZoneGuard() { PropertyTimeZone::set(QStringLiteral("America/New_York")); }
        ~ZoneGuard() { PropertyTimeZone::clear(); }
    } zone;
    // The place's own zone, which the program applies when it reads the place.
    db().execute(QStringLiteral("UPDATE properties SET latitude = 40.7, longitude = -74.0, "
                                "time_zone_name = 'America/New_York' WHERE id = 'home'"));
    db().flocks().insert(FlocksCompanion{.id = QStringLiteral("f1"),
                                         .name = QStringLiteral("Layers"),
                                         .propertyId = QStringLiteral("home"),
                                         .status = FlockStatus::active});
    // The reminder names flocks as its target type but no single flock, as it stands for all of
    // them.
    add({.id = QStringLiteral("eggs"),
         .notes = QStringLiteral("[interval-bundle-flock-eggs]"),
         .scheduledFor = kNow,
         .propertyId = QStringLiteral("home"),
         .targetType = EntityType::flock});
    // Checked before the save as well, so that the opposite result at the end can only come from
    // the logged eggs.
    ASSERT_TRUE(anyFlockUnloggedToday(db()));
    openTasks();
    // The form is opened directly and no reminder action runs, so the completion checked at the
    // end is the work of the save.
    navigator->push(new EggLogForm(QStringLiteral("f1"), std::nullopt, container.get()));
    auto* form = qobject_cast<PoultryFormPage*>(navigator->top());
    ASSERT_TRUE(form);
    form->saveButton()->click();
    settleAll();
    const auto logs = db().eggLogs().select();
    ASSERT_EQ(logs.size(), 1u);
    // The day is New York's, wherever the computer is: 10:00 in Berlin is 04:00 of the same day
    // there, 10:00 in Kiritimati 16:00 of the day before.
    const QTimeZone property("America/New_York");
    // Kept at noon of that day, clear of either midnight.
    const QDateTime noon(kNow.toTimeZone(property).date(), QTime(12, 0), property);
    // Compares moments in time, so the zone that the stored value carries when it is read back
    // does not matter.
    EXPECT_EQ(logs[0].loggedForDate.toSecsSinceEpoch(), noon.toSecsSinceEpoch())
        << logs[0].loggedForDate.toString(Qt::ISODate).toStdString();
    EXPECT_FALSE(anyFlockUnloggedToday(db()));
    EXPECT_EQ(statusOf(QStringLiteral("eggs")), ReminderStatus::completed);
}

} // namespace
} // namespace vd::test

namespace vd::test {
namespace {

// "Mark done" on a watering reminder asks through the shared watering sheet: a full watering
// logs one event of unknown depth, a light pass its depth, and a closed sheet leaves the task.
TEST_F(ReminderActionsTest, AWateringTaskIsLoggedThroughTheWateringSheet) {
    // One way of answering the sheet and what must come of it. An empty depth on a logged case
    // means the event is written without a known depth.
    struct Case {
        const char* button; // in the sheet; none closes it
        bool logged;
        std::optional<double> depth;
    };
    const Case cases[] = {{nullptr, false, std::nullopt},
                          {"wateredMainButton", true, std::nullopt},
                          {"wateredGoodSoak", true, 0.5}};
    openTasks();
    int n = 0;
    for (const Case& c : cases) {
        SCOPED_TRACE(c.button ? c.button : "closed");
        // The counter gives each round its own reminder, dry1 to dry3, and its own key, W21 to
        // W23, so a reminder completed in one round cannot affect the next.
        const QString id = QStringLiteral("dry%1").arg(++n);
        add({.id = id,
             .notes = QStringLiteral("[rainfed-2026-W2%1]").arg(n),
             .scheduledFor = kNow.addDays(1)});
        pump();
        // The condition "1" matches every row. Clearing the table lets the size check below count
        // this round's events alone.
        db().wateringEvents().deleteWhere(QStringLiteral("1"), {});
        choose(id, "tileDone");
        QWidget* sheet = nullptr;
        ASSERT_TRUE(QTest::qWaitFor(
            [&] {
                // Looked up again on each poll, since there is no modal at first. Once the wait
                // succeeds, sheet is set and can be used below without a null check.
                sheet = activeModal();
                return sheet && sheet->findChild<QWidget*>(QStringLiteral("wateredSheet"));
            },
            2000));
        if (c.button)
            sheet->findChild<QPushButton*>(QString::fromLatin1(c.button))->click();
        else
            sheet->close();
        settleAll();
        const auto events = db().wateringEvents().select();
        EXPECT_EQ(statusOf(id), c.logged ? ReminderStatus::completed : ReminderStatus::pending);
        ASSERT_EQ(events.size(), c.logged ? 1u : 0u);
        if (c.logged) {
            // Both sides are optionals: for the full watering an empty depth must equal an empty
            // depth, for the light pass 0.5 must equal 0.5.
            EXPECT_EQ(events[0].depthInches, c.depth);
            // The reminder has no planting as its target, so the event must not name one.
            EXPECT_FALSE(events[0].plantingId);
        }
    }
}

} // namespace
} // namespace vd::test

namespace vd::test {
namespace {

// The season-planning reminders open next season's plan on the tab that fits: the timeline for
// plot capacity, the plots due for rotation for a rotation plan.
TEST_F(ReminderActionsTest, PlanningRemindersOpenThePlanOnTheirTab) {
    // The key serves twice: as the reminder's id and, in brackets, as its notes. The tab number
    // picks the widget that must be visible, 2 for the timeline and 1 for the rotation plots.
    struct Case {
        const char* key;
        int tab;
    };
    openTasks();
    for (const Case& c : {Case{"plotcapacity-z1", 2}, Case{"croprotation-z1-2026", 1}}) {
        SCOPED_TRACE(c.key);
        const QString id = QString::fromLatin1(c.key);
        add({.id = id,
             .notes = u'[' + id + u']',
             .scheduledFor = kNow.addSecs(-3600),
             .targetType = EntityType::zone,
             .targetId = QStringLiteral("z1")});
        // The action stays suspended while the plan is open, so the page is checked first and the
        // answer read only after the pop.
        auto result = std::make_shared<std::optional<bool>>();
        auto task = [](QPointer<QWidget> ctx, ProviderContainer* cont, Reminder r,
                       std::shared_ptr<std::optional<bool>> out) -> QCoro::Task<> {
            *out = (co_await runReminderAction(ctx, cont, r)).valueOr(false);
        };
        task(QPointer<QWidget>(screen), container.get(), *reminder(db(), id), result);
        ASSERT_TRUE(QTest::qWaitFor([&] { return topName() == QStringLiteral("planYearScreen"); }, 2000));
        auto* stack =
            navigator->top()->findChild<QWidget*>(c.tab == 2 ? "plotTimelineTab" : "suggestAPlotTab");
        ASSERT_TRUE(stack);
        // Finding the tab proves little, since a tab can exist while hidden; being visible shows
        // that it is the one the plan opened on.
        EXPECT_TRUE(stack->isVisible());
        navigator->pop();
        ASSERT_TRUE(QTest::qWaitFor([&] { return result->has_value(); }, 2000));
        // Closing the plan without saving still answers true here, unlike the hive list, which
        // answers false while hives are due.
        EXPECT_TRUE(**result) << "no plot is due, so the work is done";
    }
}

} // namespace
} // namespace vd::test
