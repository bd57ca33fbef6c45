/*
 * Drives the hive screens end to end: a test pushes a real screen onto the navigator, works its
 * widgets by object name, then checks both what the screen shows and what the database holds. The
 * fixture supplies a profile row and a root page, so a successful save shows up as the form no
 * longer being the navigator's top page. Screens load and save asynchronously, which is why clicks
 * are followed by waitFor rather than by an immediate check. Refused writes are staged with SQLite
 * triggers that a test creates and drops itself, and dialogs are answered by a ModalSequence that
 * must exist before the click that opens them.
 */
#include "data/tables/apiaries_table.h"
#include "data/tables/hive_events_table.h"
#include "data/tables/hive_inspections_table.h"
#include "data/tables/honey_harvests_table.h"
#include "data/tables/queens_table.h"
#include "features/apiary/add_hive_screen.h"
#include "features/apiary/edit_hive_screen.h"
#include "features/apiary/hive_alerts_settings_screen.h"
#include "features/apiary/hive_detail_screen.h"
#include "features/apiary/hive_list_screen.h"
#include "features/apiary/hive_texts.h"
#include "shared/choice_drop_down.h"
#include "shared/count_field.h"
#include "shared/outlined_field.h"
#include "shared/row_actions/row_action_menu.h"
#include "support/garden_rows.h"
#include "support/hive_list_rows.h"
#include "support/modal_sequence.h"
#include "support/screen_window_test.h"
#include "support/screenshot_looks.h"

#include <QDir>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QScrollArea>
#include <QTimeZone>
#include <QToolButton>

namespace vd {
namespace {

using namespace vd::test;

// Widgets are found by object name and rows by id, so renaming either in a screen or in the test
// data breaks these tests without a compile error.
class HiveFormsTest : public ScreenWindowTest {
protected:
    // The base set-up comes first because db() and the navigator are used right after it. The
    // tests change settings with UPDATE user_profile, which would touch nothing without a profile
    // row, and the root page gives a closing form something to return to.
    void SetUp() override {
        ScreenWindowTest::SetUp();
        addGardenProfile(db());
        showRoot(new Page(QStringLiteral("Home")));
    }
    // Polls for up to two seconds, since a screen may build parts of itself after it is pushed.
    // The result of the wait is dropped, so a widget that never appears comes back as null.
    // Looking for something that should be absent costs the full wait; use findChild directly for
    // that.
    template <class W = QWidget> W* child(QWidget* in, const char* name) {
        W* w = nullptr;
        waitFor([&] { return (w = in->findChild<W*>(QString::fromLatin1(name))) != nullptr; }, 2000);
        return w;
    }
    // isVisibleTo asks whether the label would show if the page itself were shown, so the result
    // does not depend on the window's state, while labels inside a hidden section are left out.
    QStringList visibleLabels(QWidget* in, const char* name) {
        QStringList out;
        for (auto* l : in->findChildren<QLabel*>(QString::fromLatin1(name)))
            if (l->isVisibleTo(in))
                out << l->text();
        return out;
    }
    // Counts once, without waiting; callers wrap it in waitFor when the rows are still loading.
    int visibleCount(QWidget* in, const char* name) {
        int n = 0;
        for (auto* w : in->findChildren<QWidget*>(QString::fromLatin1(name)))
            if (w->isVisibleTo(in))
                ++n;
        return n;
    }
    // Looks the row up afresh on each call, so a check after a save does not compare against the
    // Hive given to the form.
    std::optional<Hive> storedHive(const char* id) { return db().hives().findById(QString::fromLatin1(id)); }
    // Makes updates and inserts on one table fail with a message containing "readonly", which
    // tests look for in the text shown to the user. ABORT undoes the failing statement, so the row
    // keeps its old values. refuse("hives") creates refuse_hives and refuse_add_hives; tests drop
    // them by exactly these names. Deletes still pass.
    void refuse(const char* table) {
        db().execute(QStringLiteral("CREATE TRIGGER refuse_%1 BEFORE UPDATE ON %1 BEGIN "
                                    "SELECT RAISE(ABORT, 'attempt to write a readonly database'); END")
                         .arg(QLatin1String(table)));
        db().execute(QStringLiteral("CREATE TRIGGER refuse_add_%1 BEFORE INSERT ON %1 BEGIN "
                                    "SELECT RAISE(ABORT, 'attempt to write a readonly database'); END")
                         .arg(QLatin1String(table)));
    }
};

TEST_F(HiveFormsTest, AlertThresholdsStartFromTheProfileKeepTheirBoundsAndSave) {
    // Places varroa on its lower bound and brood on its upper one, so the disabled buttons below
    // can be checked without stepping there. The other thresholds are left as the profile has
    // them.
    db().execute(QStringLiteral("UPDATE user_profile SET hive_varroa_alert_threshold = 1, "
                                "hive_brood_pattern_alert_min = 4"));
    auto* page = new HiveAlertsSettingsScreen(m_container.get());
    m_navigator->push(page);
    auto* varroa = child(page, "varroaStepper");
    ASSERT_NE(varroa, nullptr);
    // Reads the text as displayed, unit included, so a stepper with a unit compares as "14 days"
    // and not as 14.
    const auto valueOf = [&](const char* name) {
        return child(page, name)->findChild<QLabel*>(QStringLiteral("stepValue"))->text();
    };
    const auto button = [&](const char* row, const char* which) {
        return child(page, row)->findChild<QToolButton*>(QString::fromLatin1(which));
    };
    EXPECT_EQ(valueOf("varroaStepper"), QStringLiteral("1"));
    EXPECT_EQ(valueOf("temperamentStepper"), QStringLiteral("4"));
    EXPECT_EQ(valueOf("staleStepper"), QStringLiteral("14 days"));
    EXPECT_EQ(valueOf("samplesStepper"), QStringLiteral("6 inspections"));
    EXPECT_EQ(valueOf("leadStepper"), QStringLiteral("8 weeks"));
    // At a bound only the button leading past it is off: varroa at 1 cannot go down, yet its
    // stepUp is clicked just below.
    EXPECT_FALSE(button("varroaStepper", "stepDown")->isEnabled());
    EXPECT_FALSE(button("broodStepper", "stepUp")->isEnabled());
    // One step each: varroa goes from 1 to 2 and the stale limit from 14 to 13 days, the two
    // numbers expected in the row at the end.
    button("varroaStepper", "stepUp")->click();
    button("staleStepper", "stepDown")->click();

    // A refused write says why, stays open and keeps the values.
    refuse("user_profile");
    child<QPushButton>(page, "hiveAlertsSave")->click();
    auto* error = child<QLabel>(page, "hiveAlertsError");
    ASSERT_TRUE(waitFor([&] { return error->isVisibleTo(page); }));
    EXPECT_TRUE(error->text().contains(QStringLiteral("readonly"))) << error->text().toStdString();
    EXPECT_EQ(m_navigator->top(), page);
    // Still the stepped value, not the stored 1: a failed save does not reload the page from the
    // profile.
    EXPECT_EQ(valueOf("varroaStepper"), QStringLiteral("2"));

    // Only the update trigger goes. The insert trigger stays in place, so the second save has to
    // get through as an update of the existing profile row.
    db().execute(QStringLiteral("DROP TRIGGER refuse_user_profile"));
    child<QPushButton>(page, "hiveAlertsSave")->click();
    ASSERT_TRUE(waitFor([&] { return m_navigator->top() != page; }));
    // Reads the columns with plain SQL, so the check does not depend on how the screen or a table
    // class maps them.
    const auto row = db().selectFirst(QStringLiteral(
        "SELECT hive_varroa_alert_threshold AS v, hive_inspection_stale_days AS s FROM user_profile"));
    EXPECT_EQ(row->integer(QStringLiteral("v")), 2);
    EXPECT_EQ(row->integer(QStringLiteral("s")), 13);
}

TEST_F(HiveFormsTest, EditNeedsANameFindsAYardByItsNameAndKeepsInputWhenRefused) {
    db().apiaries().insert(ApiariesCompanion{.id = QStringLiteral("y"), .name = QStringLiteral("North")});
    addHive(db(), QStringLiteral("h"), QStringLiteral("Alpha"), std::nullopt);
    auto* form = new EditHiveScreen(*storedHive("h"), m_container.get());
    m_navigator->push(form);
    auto* name = child<QLineEdit>(form, "hiveNameField");
    auto* save = child<QPushButton>(form, "hiveSaveButton");
    // A name of blanks counts as empty, so saving is off before any write is tried.
    name->setText(QStringLiteral("   "));
    EXPECT_FALSE(save->isEnabled());
    name->setText(QStringLiteral(" Alpha II "));
    EXPECT_TRUE(save->isEnabled());
    auto* yard = child<ChoiceDropDown>(form, "yardChoice");
    // One stored yard gives three entries, the last being the new yard choice. Index 2 means that
    // entry only once the yards have loaded, hence the wait before choosing.
    ASSERT_TRUE(waitFor([&] { return yard->count() == 3; }));
    // Sends the signal directly, which stands in for a user's pick without opening the popup.
    Q_EMIT yard->chosen(2); // New yard
    // The typed " north " matches the stored "North" once blanks are trimmed and case is ignored,
    // so the hive should end up with yard y instead of a second yard.
    QTest::keyClicks(child<QLineEdit>(form, "newYardName"), QStringLiteral(" north "));

    // Only the hives table refuses; apiaries can still be written. The count of one yard at the
    // end therefore also covers the failed first attempt.
    refuse("hives");
    save->click();
    auto* error = child<QLabel>(form, "hiveFormError");
    ASSERT_TRUE(waitFor([&] { return error->isVisibleTo(form); }));
    EXPECT_EQ(m_navigator->top(), form);
    // The field keeps the text exactly as entered, blanks included. Trimming shows up only in the
    // stored name, "Alpha II", after the save that works.
    EXPECT_EQ(name->text(), QStringLiteral(" Alpha II "));
    EXPECT_EQ(storedHive("h")->name, QStringLiteral("Alpha"));

    db().execute(QStringLiteral("DROP TRIGGER refuse_hives"));
    db().execute(QStringLiteral("DROP TRIGGER refuse_add_hives"));
    save->click();
    ASSERT_TRUE(waitFor([&] { return m_navigator->top() != form; }));
    EXPECT_EQ(storedHive("h")->name, QStringLiteral("Alpha II"));
    EXPECT_EQ(storedHive("h")->apiaryId, QStringLiteral("y"));
    EXPECT_EQ(db().apiaries().all().size(), 1u);
}

TEST_F(HiveFormsTest, ArchivingAsksAboutUnsavedEditsAndADismissedSheetWritesNothing) {
    addHive(db(), QStringLiteral("h"), QStringLiteral("Alpha"), std::nullopt);
    // The detail page lies under the form so that the end of the test can tell that archiving
    // closes both, not just the form on top.
    auto* detail = new HiveDetailScreen(QStringLiteral("h"), m_container.get());
    m_navigator->push(detail);
    auto* form = new EditHiveScreen(*storedHive("h"), m_container.get());
    m_navigator->push(form);
    auto* archive = child<QPushButton>(form, "hiveArchiveButton");
    {
        // No edits: straight to the reasons; dismissing them writes nothing.
        ModalSequence answers({ModalSequence::reject()});
        // The answers have to be in place before the click, because the dialog opens from it. The
        // status is checked while the sequence is still in scope.
        archive->click();
        EXPECT_EQ(storedHive("h")->status, HiveStatus::active);
        EXPECT_EQ(m_navigator->top(), form);
    }
    // Differs from the stored "Alpha", so from here on the form has unsaved edits and archiving
    // asks one question more.
    child<QLineEdit>(form, "hiveNameField")->setText(QStringLiteral("Renamed"));
    {
        // Unsaved edits: asked first; "Keep editing" goes back to the form with them.
        ModalSequence answers({ModalSequence::reject()});
        archive->click();
        EXPECT_EQ(storedHive("h")->status, HiveStatus::active);
        EXPECT_EQ(child<QLineEdit>(form, "hiveNameField")->text(), QStringLiteral("Renamed"));
    }
    {
        // Two dialogs in order: accepting the first gives up the edits, and the second picks the
        // reason. Swapping the entries would send the reason click to the wrong dialog.
        ModalSequence answers({[](QWidget* modal) { qobject_cast<QDialog*>(modal)->accept(); },
                               ModalSequence::click("archiveReason_diedOut")});
        archive->click();
        ASSERT_TRUE(waitFor([&] { return storedHive("h")->status == HiveStatus::archived; }));
    }
    EXPECT_EQ(storedHive("h")->archivedReason, ArchivedReason::diedOut);
    // The typed "Renamed" was given up in the first dialog, so archiving changes the status and
    // reason but leaves the name.
    EXPECT_EQ(storedHive("h")->name, QStringLiteral("Alpha"));
    ASSERT_TRUE(waitFor([&] { return m_navigator->top() != form && m_navigator->top() != detail; }));
}

TEST_F(HiveFormsTest, TheHivePageListsTheNewestRecordsWithTheirSummaries) {
    addHive(db(), QStringLiteral("h"), QStringLiteral("Alpha"), std::nullopt);
    const QDateTime now = QDateTime::currentDateTime();
    // Six inspections, one more than the five rows the page lists, so the cut-off is exercised.
    // Each carries a varroa count, which matters for the mite rows below.
    for (int i = 0; i < 6; ++i)
        db().hiveInspections().insert(HiveInspectionsCompanion{.id = QStringLiteral("i%1").arg(i),
                                                               .hiveId = QStringLiteral("h"),
                                                               .inspectedAt = now.addDays(-i),
                                                               .varroaCount = i});
    // These lie ten to fourteen days back, older than the six inspections, which span today to
    // five days ago.
    for (int i = 0; i < 5; ++i)
        db().hiveEvents().insert(HiveEventsCompanion{.id = QStringLiteral("m%1").arg(i),
                                                     .hiveId = QStringLiteral("h"),
                                                     .eventType = HiveEventType::miteCount,
                                                     .occurredAt = now.addDays(-10 - i),
                                                     .value = 2.0});
    // Sixteen events against fifteen visible rows: one too many, which is what brings up the link
    // to view them all.
    for (int i = 0; i < 16; ++i)
        db().hiveEvents().insert(HiveEventsCompanion{.id = QStringLiteral("e%1").arg(i),
                                                     .hiveId = QStringLiteral("h"),
                                                     .eventType = HiveEventType::requeened,
                                                     .occurredAt = now.addDays(-i),
                                                     .value = 3.0});
    // The weight has two decimals to show the rounding, 12.34 becoming "12.3 lb", and a single
    // frame checks the singular "1 medium frame".
    db().honeyHarvests().insert(HoneyHarvestsCompanion{.id = QStringLiteral("hv"),
                                                       .hiveId = QStringLiteral("h"),
                                                       .harvestedAt = now,
                                                       .weight = 12.34,
                                                       .unit = HoneyUnit::lb,
                                                       .framesPulled = 1,
                                                       .frameSize = FrameSize::medium,
                                                       .color = HoneyColor::lightAmber});
    auto* page = new HiveDetailScreen(QStringLiteral("h"), m_container.get());
    m_navigator->push(page);
    // Waits on the longest list first; the other sections are then read without a wait of their
    // own.
    ASSERT_TRUE(waitFor([&] { return visibleCount(page, "hiveEventRow") == 15; }));
    EXPECT_EQ(visibleCount(page, "hiveInspectionRow"), 5);
    // Only five miteCount events exist, so ten rows mean that inspections with a varroa count feed
    // this section too.
    EXPECT_EQ(visibleCount(page, "hiveMiteRow"), 10);
    EXPECT_EQ(visibleCount(page, "hiveViewAllEvents"), 1);
    const QString today = HiveTexts::date(now);
    EXPECT_TRUE(visibleLabels(page, "recordSubtitle").contains(today + QStringLiteral("  ·  value 3.0")));
    EXPECT_TRUE(visibleLabels(page, "recordTitle").contains(QStringLiteral("12.3 lb")));
    EXPECT_TRUE(visibleLabels(page, "recordSubtitle")
                    .contains(today + QStringLiteral("  ·  1 medium frame  ·  Light Amber")));

    // Folding a section folds it on every hive.
    child<QPushButton>(page, "collapse_events")->click();
    ASSERT_TRUE(waitFor([&] { return visibleCount(page, "hiveEventRow") == 0; }));
    // A second page on the same hive is enough to show that the fold is kept outside the page
    // object.
    auto* other = new HiveDetailScreen(QStringLiteral("h"), m_container.get());
    m_navigator->push(other);
    // Waiting for the inspections proves that the page has loaded, so the zero event rows that
    // follow come from the fold and not from data still on its way.
    ASSERT_TRUE(waitFor([&] { return visibleCount(other, "hiveInspectionRow") == 5; }));
    EXPECT_EQ(visibleCount(other, "hiveEventRow"), 0);
    // Unfolds the section again, since the fold outlives the page that set it.
    child<QPushButton>(other, "collapse_events")->click();
}

TEST_F(HiveFormsTest, APickedDayReadsBackTheSameInFarZones) {
    // Kiritimati is 14 hours ahead of UTC, so a date converted in the wrong zone easily lands on
    // another day.
    for (const char* zone : {"Pacific/Kiritimati", "UTC"}) {
        // The profile's zone is the one the screens apply once the data side follows it.
        db().execute(QStringLiteral("UPDATE user_profile SET time_zone_name = ?"),
                     {QString::fromLatin1(zone)});
        auto refreshed = refreshAfterBulkDataChange(*m_container);
        // Comparing the zone's id matters on the second pass, when the previous zone may still be
        // set; checking merely that some zone exists could let the form open too early.
        ASSERT_TRUE(waitFor([&] {
            const auto z = PropertyTimeZone::zone();
            return refreshed.isFinished() && z && z->id() == QByteArray(zone);
        })) << zone;
        // Leaves the hive saved in this pass as the only row, which makes front() below
        // unambiguous.
        db().execute(QStringLiteral("DELETE FROM hives"));
        auto* form = new AddHiveScreen(m_container.get());
        m_navigator->push(form);
        // Read before saving, because the form leaves the navigator once the save succeeds.
        const QString shown = child<QPushButton>(form, "hiveEstablishedButton")->text();
        child<QLineEdit>(form, "hiveNameField")->setText(QStringLiteral("Zone hive"));
        child<QPushButton>(form, "hiveSaveButton")->click();
        ASSERT_TRUE(waitFor([&] { return m_navigator->top() != form; })) << zone;
        const Hive stored = db().hives().all().front();
        EXPECT_EQ(QStringLiteral("Established: ") + HiveTexts::date(stored.establishedDate), shown) << zone;
        // A picked day is stored as noon at the property. Noon in Kiritimati is 22:00 UTC on the
        // day before, so reading the day back without the property's zone would show the wrong
        // date.
        EXPECT_EQ(asPropertyTime(stored.establishedDate).time(), QTime(12, 0)) << zone;
    }
}

TEST_F(HiveFormsTest, AnInspectionLateInTheEveningOfAFarZoneShowsOneDateEverywhere) {
    db().execute(QStringLiteral("UPDATE user_profile SET time_zone_name = 'Pacific/Kiritimati'"));
    auto refreshed = refreshAfterBulkDataChange(*m_container);
    ASSERT_TRUE(waitFor([&] { return refreshed.isFinished() && PropertyTimeZone::zone().has_value(); }));
    addHive(db(), QStringLiteral("h"), QStringLiteral("Alpha"), std::nullopt);
    // 23:30 on 3 March on the computer (Berlin) is already 4 March, 12:30, at the property.
    const QDateTime late(QDate(2026, 3, 3), QTime(23, 30), QTimeZone("Europe/Berlin"));
    addInspection(db(), QStringLiteral("i"), QStringLiteral("h"), late);
    const QString day = QStringLiteral("Mar 4, 2026");

    // The list is not pushed on the navigator and has no parent, so the test owns it and shows it
    // itself.
    auto list = std::make_unique<HiveListScreen>(nullptr, m_container.get());
    list->show();
    ASSERT_TRUE(waitFor([&] {
        return hiveCardData(list.get(), QStringLiteral("h"), HiveListModel::LinesRole)
            .toString()
            .contains(QStringLiteral("Last inspection: ") + day);
    }));
    auto* page = new HiveDetailScreen(QStringLiteral("h"), m_container.get());
    m_navigator->push(page);
    ASSERT_TRUE(waitFor([&] { return visibleCount(page, "hiveInspectionRow") == 1; }));
    EXPECT_TRUE(visibleLabels(page, "recordTitle").join(u'|').contains(day + QStringLiteral(" 12:30 PM")))
        << visibleLabels(page, "recordTitle").join(u'|').toStdString();
    // The wait above has already seen the row, so it can be looked up directly here.
    auto* menu = page->findChild<QWidget*>(QStringLiteral("hiveInspectionRow"))->findChild<RowActionMenu*>();
    QString asked;
    {
        // Collects the text of the dialog's labels and then rejects it, so the question can be
        // checked while the inspection stays. The lambda writes to asked by reference, which is
        // why that string is declared outside the block.
        ModalSequence look({[&](QWidget* modal) {
            for (auto* label : modal->findChildren<QLabel*>())
                asked += label->text() + u'|';
            qobject_cast<QDialog*>(modal)->reject();
        }});
        // Triggers the action directly, without opening the menu first.
        menu->deleteAction()->trigger();
    }
    EXPECT_TRUE(asked.contains(QStringLiteral("Inspection from ") + day)) << asked.toStdString();
}

// A name has a sensible maximum, said at the field as it is reached: a pasted 10,000 characters
// are neither stored nor silently cut without a word.
TEST_F(HiveFormsTest, AHiveNameStopsAtItsMaximumAndTheFieldSaysSo) {
    auto* form = new AddHiveScreen(m_container.get());
    m_navigator->push(form);
    auto* name = child<QLineEdit>(form, "hiveNameField");
    // The text limit and its message belong to the box around the line edit, so that parent is
    // what the test asks.
    auto* box = qobject_cast<OutlinedField*>(name->parentWidget());
    ASSERT_TRUE(box);
    QTest::keyClicks(name, QStringLiteral("Hive"));
    EXPECT_FALSE(box->atMaxChars());
    // With the old text selected, insert replaces it, as a paste would; the 80 characters left are
    // then all from the pasted text.
    name->selectAll();
    name->insert(QString(10'000, u'n'));
    EXPECT_EQ(name->text().size(), OutlinedField::kNameMaxChars);
    EXPECT_TRUE(box->atMaxChars());
    // The 80 is written out here while the size checks use kNameMaxChars, so changing the maximum
    // means changing this text as well.
    EXPECT_TRUE(box->shownLabel().endsWith(QStringLiteral(" · at most 80 characters")))
        << box->shownLabel().toStdString();
    // A picture is taken only when a screenshot folder is set; otherwise the test runs on without
    // writing a file.
    if (const QString folder = test::screenshotFolder(); !folder.isEmpty())
        form->window()->grab().save(QDir(folder).filePath(QStringLiteral("hive-name-at-most.png")));
    child<QPushButton>(form, "hiveSaveButton")->click();
    ASSERT_TRUE(waitFor([&] { return m_navigator->top() != form; }));
    ASSERT_EQ(db().hives().all().size(), 1u);
    // The stored length equals the field's, so nothing is shortened further on the way to the
    // database.
    EXPECT_EQ(db().hives().all().front().name.size(), OutlinedField::kNameMaxChars);
}

TEST_F(HiveFormsTest, AddHiveKeepsThePartsRulesForYardsAndQueens) {
    db().apiaries().insert(ApiariesCompanion{.id = QStringLiteral("y"), .name = QStringLiteral("North")});
    const auto open = [&] {
        auto* form = new AddHiveScreen(m_container.get());
        m_navigator->push(form);
        return form;
    };
    // Finds the entry by its data, so the test does not depend on the order of the list. It sets
    // the index and then emits chosen itself, as the form acts on that signal.
    const auto pick = [&](QWidget* form, const char* name, const QVariant& data) {
        auto* choice = child<ChoiceDropDown>(form, name);
        const int i = choice->findData(data);
        choice->setCurrentIndex(i);
        Q_EMIT choice->chosen(i);
    };
    auto* form = open();
    child<QLineEdit>(form, "hiveNameField")->setText(QStringLiteral("One"));
    auto* yard = child<ChoiceDropDown>(form, "yardChoice");
    // The yards must be loaded before picking, or the list could still change under the choice.
    ASSERT_TRUE(waitFor([&] { return yard->count() == 3; }));
    pick(form, "yardChoice", QStringLiteral("__new__"));
    // Blanks and capitals differ from the stored "North", yet it is the same yard; the later count
    // of one apiary confirms that none was added.
    QTest::keyClicks(child<QLineEdit>(form, "newYardName"), QStringLiteral("  NORTH "));
    // An unnamed "Other" breed blocks; queen details without her introduction date are not
    // dropped in silence: the date is asked for at its field.
    child<QLineEdit>(form, "queenNameField")->setText(QStringLiteral("Q3"));
    pick(form, "queenBreedChoice", enumIndex(BeeBreed::other));
    child<QPushButton>(form, "hiveSaveButton")->click();
    auto* breedError = child<QLabel>(form, "breedNameError");
    // Both the breed name and the date are missing, but the first save reports only the breed; the
    // date error turns up at the next save, once the breed has a name.
    EXPECT_TRUE(breedError->isVisibleTo(form));
    EXPECT_EQ(breedError->text(), QStringLiteral("Enter the breed name, or pick a listed breed instead."));
    QTest::keyClicks(child<QLineEdit>(form, "breedNameField"), QStringLiteral("B"));
    EXPECT_FALSE(breedError->isVisibleTo(form));
    auto* dateError = child<QLabel>(form, "queenDateError");
    EXPECT_FALSE(dateError->isVisibleTo(form));
    child<QPushButton>(form, "hiveSaveButton")->click();
    // The condition is never true, so this is a plain pause of 200 ms that lets the event loop
    // carry out layout and scrolling before positions are measured.
    waitFor([] { return false; }, 200);
    EXPECT_TRUE(dateError->isVisibleTo(form));
    // The ask is scrolled into view: on this window it sits below the fold.
    QScrollArea* area = nullptr;
    // Climbs from the label through its parents and stops at the nearest scroll area, whose
    // viewport is what the user can see.
    for (QWidget* w = dateError->parentWidget(); w && !area; w = w->parentWidget())
        area = qobject_cast<QScrollArea*>(w);
    ASSERT_NE(area, nullptr);
    // Both rectangles must use the same coordinates, so the label's corner is mapped into the
    // viewport. The whole label has to fit, not just an edge of it.
    EXPECT_TRUE(area->viewport()->rect().contains(
        QRect(dateError->mapTo(area->viewport(), QPoint(0, 0)), dateError->size())));
    EXPECT_EQ(dateError->text(),
              QStringLiteral(
                  "Set the date she was introduced, or clear her details to add the hive without a queen."));
    EXPECT_EQ(m_navigator->top(), form);
    EXPECT_TRUE(db().hives().all().empty()) << "nothing written while her date is missing";
    // Her details cleared, the hive is added on its own.
    child<QLineEdit>(form, "queenNameField")->clear();
    // The entry with data -1 stands for no breed. With the name cleared too, no queen details
    // remain, so the missing date no longer blocks the save.
    pick(form, "queenBreedChoice", -1);
    child<QPushButton>(form, "hiveSaveButton")->click();
    ASSERT_TRUE(waitFor([&] { return m_navigator->top() != form; }));
    EXPECT_EQ(db().hives().all().front().apiaryId, QStringLiteral("y"));
    EXPECT_EQ(db().apiaries().all().size(), 1u);
    EXPECT_TRUE(db().queens().all().empty());

    // With a date: the supplier goes when the origin no longer has one.
    form = open();
    child<QLineEdit>(form, "hiveNameField")->setText(QStringLiteral("Two"));
    // The supplier is typed while the origin is purchased, then the origin changes. The stored
    // queen must have no purchasedFrom, although "Hillside" was entered.
    pick(form, "queenOriginChoice", enumIndex(QueenOrigin::purchased));
    QTest::keyClicks(child<QLineEdit>(form, "supplierField"), QStringLiteral("Hillside"));
    pick(form, "queenOriginChoice", enumIndex(QueenOrigin::unknown));
    child<QLineEdit>(form, "queenNameField")->setText(QStringLiteral("Q4"));
    child<QPushButton>(form, "hiveSaveButton")->click();
    EXPECT_TRUE(child<QLabel>(form, "queenDateError")->isVisibleTo(form));
    {
        // Confirms the date dialog without touching it, so whatever date it opens with becomes the
        // introduction date.
        ModalSequence pickToday({ModalSequence::click("confirmButton")});
        child<QPushButton>(form, "queenIntroducedButton")->click();
    }
    EXPECT_FALSE(child<QLabel>(form, "queenDateError")->isVisibleTo(form)) << "a date set clears the ask";
    EXPECT_NE(child<QPushButton>(form, "queenIntroducedButton")->text(),
              QStringLiteral("Queen introduced: set date"));
    child<QPushButton>(form, "hiveSaveButton")->click();
    ASSERT_TRUE(waitFor([&] { return m_navigator->top() != form; }));
    // The first hive was saved without a queen, so this single row belongs to the second one.
    ASSERT_EQ(db().queens().all().size(), 1u);
    EXPECT_EQ(db().queens().all().front().purchasedFrom, std::nullopt);
    EXPECT_EQ(db().queens().all().front().origin, QueenOrigin::unknown);
    EXPECT_EQ(db().queens().all().front().name, QStringLiteral("Q4"));
}

TEST_F(HiveFormsTest, AddHiveStoresTheEquipmentOfTheChosenTypeOnly) {
    const auto open = [&](const char* name) {
        auto* form = new AddHiveScreen(m_container.get());
        m_navigator->push(form);
        child<QLineEdit>(form, "hiveNameField")->setText(QString::fromLatin1(name));
        return form;
    };
    const auto plus = [&](QWidget* form, const char* field) {
        child<QToolButton>(child(form, field), "countPlus")->click();
    };
    const auto chooseType = [&](QWidget* form, HiveType type) {
        auto* choice = child<ChoiceDropDown>(form, "hiveTypeChoice");
        const int i = choice->findData(enumIndex(type));
        choice->setCurrentIndex(i);
        Q_EMIT choice->chosen(i);
    };
    // Returns whether the form left the top of the navigator, so callers can assert on the save
    // itself before they look at the row.
    const auto saveAndClose = [&](QWidget* form) {
        child<QPushButton>(form, "hiveSaveButton")->click();
        return waitFor([&] { return m_navigator->top() != form; });
    };
    // Searches by name because the hives pile up over the test, so the first row is not
    // necessarily the one just saved.
    const auto stored = [&](const char* name) -> std::optional<Hive> {
        for (const Hive& h : db().hives().all())
            if (h.name == QLatin1String(name))
                return h;
        return std::nullopt;
    };

    // Boxes set up for a Langstroth go when the type changes; the Warré editor starts at zero.
    auto* form = open("Changed");
    plus(form, "deepBoxes");
    chooseType(form, HiveType::warre);
    // Looks directly rather than through child(), which would wait two seconds for a field that is
    // meant to be gone.
    EXPECT_EQ(form->findChild<QWidget*>(QStringLiteral("deepBoxes")), nullptr);
    EXPECT_EQ(child<CountField>(form, "warreBoxes")->value(), 0);
    ASSERT_TRUE(saveAndClose(form));
    ASSERT_TRUE(stored("Changed"));
    // A count of zero stores neither equipment nor an update time, even though a deep box had been
    // added before the type changed.
    EXPECT_EQ(stored("Changed")->equipmentJson, std::nullopt);
    EXPECT_EQ(stored("Changed")->equipmentUpdatedAt, std::nullopt);

    form = open("Framed");
    // Two deep boxes and one medium should give three entries, one per box and not one per size,
    // each with ten frames.
    plus(form, "deepBoxes");
    plus(form, "deepBoxes");
    plus(form, "mediumBoxes");
    ASSERT_TRUE(saveAndClose(form));
    ASSERT_TRUE(stored("Framed"));
    // Compared as an exact string, so key order, box order and the spelling "super_" are all part
    // of what is checked: deep boxes come first as brood, then the medium one.
    EXPECT_EQ(stored("Framed")->equipmentJson,
              QStringLiteral("{\"unit\":\"frame\",\"boxes\":[{\"size\":\"deep\",\"frames\":10,\"role\":"
                             "\"brood\"},{\"size\":\"deep\",\"frames\":10,\"role\":\"brood\"},{\"size\":"
                             "\"medium\",\"frames\":10,\"role\":\"super_\"}]}"));
    EXPECT_TRUE(stored("Framed")->equipmentUpdatedAt.has_value());

    // Nothing touched: no equipment.
    form = open("Bare");
    ASSERT_TRUE(saveAndClose(form));
    EXPECT_EQ(stored("Bare")->equipmentJson, std::nullopt);
}

TEST_F(HiveFormsTest, ARefusedRestoreOrDeleteSaysWhy) {
    addHive(db(), QStringLiteral("h"), QStringLiteral("Alpha"), std::nullopt, HiveStatus::archived);
    addInspection(db(), QStringLiteral("i"), QStringLiteral("h"), QDateTime::currentDateTime());
    // Restoring updates the hive row, so the update trigger is what stops it here.
    refuse("hives");
    auto* page = new HiveDetailScreen(QStringLiteral("h"), m_container.get());
    m_navigator->push(page);
    auto* restore = child<QPushButton>(page, "hiveRestoreButton");
    ASSERT_NE(restore, nullptr);
    restore->click();
    ASSERT_TRUE(waitFor([&] { return snackText().startsWith(QStringLiteral("Could")); }))
        << snackText().toStdString();
    // After the failure the button is still there and enabled, so the same button can be clicked
    // again once the trigger is gone.
    EXPECT_TRUE(restore->isVisibleTo(page));
    EXPECT_TRUE(restore->isEnabled());
    EXPECT_EQ(storedHive("h")->status, HiveStatus::archived);

    // Restored, the page offers the delete; a refused one says why and keeps the row.
    db().execute(QStringLiteral("DROP TRIGGER refuse_hives"));
    restore->click();
    ASSERT_TRUE(waitFor([&] { return !restore->isVisibleTo(page); }));
    // refuse() covers updates and inserts only, so a refused delete needs a trigger of its own.
    db().execute(QStringLiteral("CREATE TRIGGER refuse_delete BEFORE DELETE ON hive_inspections BEGIN "
                                "SELECT RAISE(ABORT, 'attempt to write a readonly database'); END"));
    RowActionMenu* menu = nullptr;
    // The rows may be rebuilt after the restore, so the row and its menu are looked up together
    // until both exist.
    ASSERT_TRUE(waitFor([&] {
        auto* row = page->findChild<QWidget*>(QStringLiteral("hiveInspectionRow"));
        return row && (menu = row->findChild<RowActionMenu*>()) != nullptr;
    }));
    // Clears the message from the refused restore; otherwise the wait below could be met by that
    // old text before the delete has failed.
    m_messenger->removeCurrent();
    {
        ModalSequence confirm({ModalSequence::click("deleteDialogConfirm")});
        menu->deleteAction()->trigger();
    }
    ASSERT_TRUE(waitFor([&] { return snackText().contains(QStringLiteral("readonly")); }))
        << snackText().toStdString();
    EXPECT_EQ(db().hiveInspections().all().size(), 1u);
}

} // namespace
} // namespace vd
