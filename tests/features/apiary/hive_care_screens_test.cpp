/*
 * Runs the hive care screens, cards, dialogs and sheets in a test window over a seeded database,
 * checking both the words shown and the rows stored. Tests write rows through db(), build a
 * widget, work its controls by object name and wait on the event loop, because loads and saves
 * finish later than the click that starts them. Seasons follow a pinned clock and the place of the
 * one hive, so a test moves the clock before it builds the widget that reads it. A second fixture
 * extends the first to fill in and save the event form. Failures are staged inside the database,
 * with triggers that abort an insert or with renamed tables.
 */
#include "data/services/apiary/public/hive_equipment.h"
#include "data/services/apiary/public/hives_api.h"
#include "data/services/climate/frost_date_service.h"
#include "data/tables/deleted_rows_table.h"
#include "data/tables/hive_events_table.h"
#include "data/tables/hive_inspections_table.h"
#include "data/tables/hive_location_periods_table.h"
#include "data/tables/hive_winter_configs_table.h"
#include "data/tables/hives_table.h"
#include "data/tables/reminders_table.h"
#include "data/tables/treatment_types_table.h"
#include "data/tables/treatments_table.h"
#include "features/apiary/feed_rollup_summary.h"
#include "features/apiary/feeding_history_screen.h"
#include "features/apiary/hive_detail_screen.h"
#include "features/apiary/hive_equipment_editor.h"
#include "features/apiary/hive_equipment_sheet.h"
#include "features/apiary/hive_winter_card.h"
#include "features/apiary/log_event_screen.h"
#include "features/apiary/winter_configs_section.h"
#include "l10n/app_localizations.h"
#include "l10n/localization_scope.h"
#include "platform/clock.h"
#include "platform/standard_folders.h"
#include "shared/bottom_sheet.h"
#include "shared/choice_drop_down.h"
#include "shared/count_field.h"
#include "shared/in_window_dialog.h"
#include "shared/providers/app_providers.h"
#include "shared/providers/face_provider.h"
#include "shared/report_frame.h"
#include "shared/segmented_button.h"
#include "support/fake_plugins.h"
#include "support/garden_rows.h"
#include "support/local_http_server.h"
#include "support/recorded_shares.h"
#include "support/screen_window_test.h"
#include "support/screenshot_looks.h"

#include <QDir>
#include <QFileInfo>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QScrollArea>
#include <QTemporaryDir>
#include <QTest>
#include <QToolButton>

namespace vd {
namespace {

using namespace vd::test;

// Early fall in the north: the proposed winter, the feeding advice and the default event day in
// the tests below all follow from this date.
const QDateTime kCareNow(QDate(2026, 9, 10), QTime(10, 0));

// A null parent gives null back, so nested lookups pass a missing outer widget along instead of
// calling into it. The search is recursive and returns the first match, and null when there is
// none.
template <class W = QWidget> W* careChild(QWidget* in, const char* name) {
    return in ? in->findChild<W*>(QString::fromLatin1(name)) : nullptr;
}

// Every test starts with one hive, h1 named Blue, on a property at 45 degrees north, with a home
// page at the root for the navigator to push onto. The expected texts about seasons rest on that
// northern latitude unless a test overrides it.
class HiveCareScreensTest : public ScreenWindowTest {
protected:
    void SetUp() override {
        ScreenWindowTest::SetUp();
        addGardenProfile(db());
        addProperty(db(), QStringLiteral("home"), 0, 45.0, 7.0);
        addHive(db(), QStringLiteral("h1"), QStringLiteral("Blue"), QStringLiteral("home"));
        showRoot(new Page(QStringLiteral("Home")));
    }
    // The old clock is dropped before the new one is made. Assigning directly would construct the
    // second while the first still stood, and then run the first one's destructor after it.
    void at(const QDateTime& now) {
        clock.reset();
        clock = std::make_unique<ScopedClock>(now);
    }
    // Writes the coordinates on the hive's own row and leaves the property at 45 north, so a test
    // can place the hive in another hemisphere than its property.
    void setHiveLatitude(double latitude) {
        db().hives().update(HivesCompanion{.latitude = latitude, .longitude = 7.0},
                            QStringLiteral("\"id\" = 'h1'"));
    }
    // The section has the window as parent but is owned by m_section. Deleting a QWidget takes it
    // off its parent, so it is not deleted twice. A second call destroys the section from the
    // first, and pointers to that one or to its children must not be used afterwards.
    WinterConfigsSection* section() {
        auto* s = new WinterConfigsSection(QStringLiteral("h1"), &m_window, m_container.get());
        s->resize(700, 400);
        s->show();
        m_section.reset(s);
        return s;
    }
    // Opens the editor for a new winter, or for the one passed in. The result is null when no
    // editor turns up before the wait runs out, so callers assert on it before touching its
    // fields.
    WinterConfigEditor* openEditor(WinterConfigsSection* s,
                                   const std::optional<HiveWinterConfig>& existing = {}) {
        // The hive and where it stands reach the section first.
        waitFor([] { return false; }, 300);
        s->showEditor(existing);
        WinterConfigEditor* editor = nullptr;
        // The editor may be the topmost dialog in the window or a child of the section, so both
        // places are searched on each turn of the wait.
        waitFor([&] {
            return (editor = qobject_cast<WinterConfigEditor*>(InWindowDialog::topmost())) ||
                   (editor = s->findChild<WinterConfigEditor*>());
        });
        return editor;
    }
    // Newest winter first, which the tests index by: with 2026 and 2025 stored, [0] is 2026 and
    // [1] is 2025.
    std::vector<HiveWinterConfig> winters() {
        return db().hiveWinterConfigs().select({}, {}, QStringLiteral("\"winter_start_year\" DESC"));
    }
    std::vector<HiveEvent> equipmentEvents() {
        return db().hiveEvents().select(QStringLiteral("\"event_type\" = 'equipmentChanged'"));
    }
    // Stores a feeding directly, without the form. The counter gives f1, f2 and so on, so that
    // several feedings in one test do not share an id.
    void fed(const QDateTime& at, FeedType type, FeedUnit unit, std::optional<double> amount) {
        db().hiveEvents().insert(HiveEventsCompanion{.id = QStringLiteral("f%1").arg(++m_ids),
                                                     .hiveId = QStringLiteral("h1"),
                                                     .eventType = HiveEventType::fed,
                                                     .occurredAt = at,
                                                     .value = amount,
                                                     .feedType = type,
                                                     .feedUnit = unit});
    }
    // Collects the texts of labels with this name that are not hidden relative to the given
    // widget. An empty list can therefore mean that the label is hidden as well as that it does
    // not exist.
    static QStringList visibleTexts(QWidget* in, const char* name) {
        QStringList out;
        for (auto* l : in->findChildren<QLabel*>(QString::fromLatin1(name)))
            if (l->isVisibleTo(in))
                out << l->text();
        return out;
    }

    // Set by its initializer, so time is already pinned when SetUp() seeds the rows and builds the
    // home page.
    std::unique_ptr<ScopedClock> clock = std::make_unique<ScopedClock>(kCareNow);
    // As a member of the derived fixture it is destroyed before the members of the base one, so
    // the section goes before the window that is its parent.
    std::unique_ptr<QWidget> m_section;
    int m_ids = 0;
};

// The proposal turns over on 1 September in the north: 31 August 2026 still gives 2025–26, and a
// day later gives 2026–27. At 33 degrees south the turn comes earlier in the year, since 15 May
// already gives 2026–27 while 28 February does not.
TEST_F(HiveCareScreensTest, AddWinterProposesTheWinterOfWhereTheHiveStands) {
    struct Case {
        QDate today;
        std::optional<double> latitude;
        const char* proposed;
    };
    const Case cases[] = {
        {{2026, 8, 31}, std::nullopt, "Winter 2025–26"},
        {{2026, 9, 1}, std::nullopt, "Winter 2026–27"},
        {{2026, 2, 28}, -33.0, "Winter 2025–26"},
        {{2026, 5, 15}, -33.0, "Winter 2026–27"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.today.toString(Qt::ISODate).toStdString());
        at(QDateTime(c.today, QTime(12, 0)));
        // Nothing puts the latitude back between cases, so those without one have to come before
        // the southern ones.
        if (c.latitude)
            setHiveLatitude(*c.latitude);
        auto* editor = openEditor(section());
        ASSERT_NE(editor, nullptr);
        EXPECT_EQ(careChild<QLabel>(editor, "winterYearLine")->text(), QString::fromUtf8(c.proposed));
        // With nothing filled in there is nothing to save, and a proposed year alone does not
        // count as content.
        EXPECT_FALSE(careChild<QPushButton>(editor, "winterSave")->isEnabled());
        // Closes this dialog so that the next case cannot find it as the topmost one.
        editor->reject();
    }
}

TEST_F(HiveCareScreensTest, ADuplicateWinterIsRefusedInTheDialogAndAnotherYearClearsIt) {
    // The stored winter is 2026, the same one the editor proposes on 10 September, so saving
    // without touching the year collides with it.
    db().hiveWinterConfigs().insert(HiveWinterConfigsCompanion{.id = QStringLiteral("w0"),
                                                               .hiveId = QStringLiteral("h1"),
                                                               .winterStartYear = 2026,
                                                               .configJson = QStringLiteral("{}")});
    auto* s = section();
    ASSERT_TRUE(waitFor(
        [&] { return careChild<QLabel>(s, "winterSectionSubtitle")->text() == "1 winter on record"; }));
    auto* editor = openEditor(s);
    ASSERT_NE(editor, nullptr);
    // Notes alone are enough to turn Save on; a click on a disabled button would do nothing and
    // the message would never come.
    careChild<QPlainTextEdit>(editor, "winterNotes")->setPlainText(QStringLiteral("wrapped"));
    careChild<QPushButton>(editor, "winterSave")->click();
    auto* duplicate = careChild<QLabel>(editor, "winterDuplicate");
    ASSERT_TRUE(waitFor([&] { return duplicate->isVisibleTo(editor); }));
    EXPECT_EQ(
        duplicate->text(),
        QString::fromUtf8("A winter config for 2026–27 already exists on this hive. Edit that one instead."));
    // Choosing another year hides the message at once, without a new save and without waiting for
    // the database.
    editor->setWinterStartYear(2025);
    EXPECT_FALSE(duplicate->isVisibleTo(editor));
    // The dialog may be deleted when it closes. The guarded pointer then turns null, where a plain
    // one would dangle inside the wait.
    QPointer<WinterConfigEditor> open(editor);
    careChild<QPushButton>(editor, "winterSave")->click();
    ASSERT_TRUE(waitFor([&] { return !open || !open->isVisible(); }));
    ASSERT_EQ(winters().size(), 2u);
    // Index 1 is the 2025 winter, because the rows come newest first. The notes typed before the
    // refusal were kept through it and saved with the second try.
    EXPECT_EQ(winters()[1].notes, QStringLiteral("wrapped"));
    ASSERT_TRUE(waitFor(
        [&] { return careChild<QLabel>(s, "winterSectionSubtitle")->text() == "2 winters on record"; }));
}

// No outcome and no notes are entered here: two deep boxes are the only content. One save then
// writes three things, namely the winter row, an equipment event and the equipment on the hive
// itself.
TEST_F(HiveCareScreensTest, EquipmentAloneSavesTheNovemberEventAndTheNewestWintersHive) {
    auto* editor = openEditor(section());
    ASSERT_NE(editor, nullptr);
    auto* deep = careChild<CountField>(editor, "deepBoxes");
    ASSERT_NE(deep, nullptr);
    careChild<QToolButton>(deep, "countPlus")->click();
    careChild<QToolButton>(deep, "countPlus")->click();
    ASSERT_EQ(deep->value(), 2);
    ASSERT_TRUE(careChild<QPushButton>(editor, "winterSave")->isEnabled());
    careChild<QPushButton>(editor, "winterSave")->click();
    ASSERT_TRUE(waitFor([&] { return winters().size() == 1u; }));
    ASSERT_TRUE(waitFor([&] { return equipmentEvents().size() == 1u; }));
    // The event is dated at the start of 1 November of the winter's first year in the property's
    // time, not at the moment of saving, even though that day is still ahead of the pinned clock.
    EXPECT_EQ(equipmentEvents()[0].occurredAt, propertyDateTime({2026, 11, 1}, QTime(0, 0)));
    const auto hive = db().hives().findById(QStringLiteral("h1"));
    // This winter is the newest on record, so the hive takes over its equipment, as the very same
    // JSON text that the event carries.
    EXPECT_EQ(hive->equipmentJson, equipmentEvents()[0].payloadJson);
    EXPECT_FALSE(HiveEquipment::parse(hive->equipmentJson).isEmpty());
}

TEST_F(HiveCareScreensTest, AFailedSaveSaysSoAndKeepsTheDialogAndWhatWasTyped) {
    // RAISE(ABORT) in a SQLite trigger makes the insert fail with the given text, which lets the
    // test look for that reason in the dialog's message.
    db().execute(QStringLiteral("CREATE TRIGGER refuse BEFORE INSERT ON hive_winter_configs BEGIN "
                                "SELECT RAISE(ABORT, 'disk full'); END"));
    auto* editor = openEditor(section());
    ASSERT_NE(editor, nullptr);
    careChild<QPlainTextEdit>(editor, "winterNotes")->setPlainText(QStringLiteral("lost a medium"));
    careChild<QPushButton>(editor, "winterSave")->click();
    auto* failure = careChild<QLabel>(editor, "winterFailure");
    ASSERT_TRUE(waitFor([&] { return failure->isVisibleTo(editor); }));
    EXPECT_TRUE(failure->text().contains(QStringLiteral("disk full")));
    // After a failure the dialog stays open with the notes in place and Save enabled, so the user
    // can try again without typing anything twice.
    EXPECT_TRUE(editor->isVisible());
    EXPECT_EQ(careChild<QPlainTextEdit>(editor, "winterNotes")->toPlainText(),
              QStringLiteral("lost a medium"));
    EXPECT_TRUE(careChild<QPushButton>(editor, "winterSave")->isEnabled());
    EXPECT_TRUE(winters().empty());
    editor->reject();
}

// Deleting a winter goes through a confirmation. It removes the winter row and records its id
// among the deleted rows, while the hive's events stay as they are.
TEST_F(HiveCareScreensTest, DeletingAWinterAsksThenLeavesATombstoneAndTheEvents) {
    db().hiveWinterConfigs().insert(HiveWinterConfigsCompanion{.id = QStringLiteral("w0"),
                                                               .hiveId = QStringLiteral("h1"),
                                                               .winterStartYear = 2024,
                                                               .configJson = QStringLiteral("{}"),
                                                               .outcome = WinterOutcome::survived,
                                                               .notes = QStringLiteral("wrapped")});
    db().hiveEvents().insert(HiveEventsCompanion{.id = QStringLiteral("e0"),
                                                 .hiveId = QStringLiteral("h1"),
                                                 .eventType = HiveEventType::equipmentChanged,
                                                 .occurredAt = kCareNow.addYears(-2)});
    auto* s = section();
    // The section starts folded, so the stored winter has no visible row until the header is
    // clicked. The wait also checks that the row really is in the table.
    ASSERT_TRUE(
        waitFor([&] { return visibleTexts(s, "winterRowSubtitle").size() == 0 && !winters().empty(); }));
    careChild<QPushButton>(s, "winterSectionHeader")->click();
    ASSERT_TRUE(
        waitFor([&] { return visibleTexts(s, "winterRowSubtitle") == QStringList{"Survived  ·  wrapped"}; }));
    careChild<QPushButton>(s, "winterRow_2024")->click();
    WinterConfigEditor* editor = nullptr;
    // This editor is opened by a click on the row rather than through openEditor(), so it has to
    // be searched for here in the same two places.
    ASSERT_TRUE(waitFor([&] {
        return (editor = qobject_cast<WinterConfigEditor*>(InWindowDialog::topmost())) ||
               (editor = s->findChild<WinterConfigEditor*>());
    }));
    // The stored outcome is shown as the entry at index 1, which proves that the editor was filled
    // from the row and not left at a default.
    EXPECT_EQ(careChild<ChoiceDropDown>(editor, "winterOutcome")->currentIndex(), 1);
    careChild<QPushButton>(editor, "winterDelete")->click();
    QWidget* confirm = nullptr;
    // The editor can itself be the active modal, so the wait goes on until a different one is up
    // that holds the accept button.
    ASSERT_TRUE(waitFor([&] {
        confirm = activeModal();
        return confirm && confirm != editor && careChild<QPushButton>(confirm, "confirmAccept");
    }));
    careChild<QPushButton>(confirm, "confirmAccept")->click();
    ASSERT_TRUE(waitFor([&] { return winters().empty(); }));
    EXPECT_TRUE(db().deletedRows().selectOne(QStringLiteral("\"row_id\" = 'w0'")));
    // The equipment event from two years back, in the fall of the deleted winter, is still there.
    EXPECT_EQ(equipmentEvents().size(), 1u);
    ASSERT_TRUE(waitFor(
        [&] { return careChild<QLabel>(s, "winterSectionSubtitle")->text() == "None recorded yet"; }));
}

// Amounts by type are held in gallons for syrup and in pounds for solid feed, and are converted
// only for display. The breakdown is tested as a plain function first, then a live widget is given
// one rollup after another.
TEST_F(HiveCareScreensTest, TheSummaryWritesAmountsInTheProfilesUnits) {
    struct Case {
        FeedRollup rollup;
        UnitSystem units;
        const char* breakdown;
    };
    // One decimal at most, with a bare zero dropped: 2.25 gal reads 2.3 and 2.0 reads 2. In
    // metric, 1 gal is 3.8 L and 10 lb is 4.5 kg, and syrup is named first although fondant is
    // given first. Without a unit system pounds are used, and feedings without a type add nothing
    // to the breakdown.
    const Case cases[] = {
        {{.byType = {{FeedType::syrup1to1, 2.25}}}, Units::imperial, "1:1 syrup (light) 2.3 gal"},
        {{.byType = {{FeedType::syrup1to1, 2.0}}}, Units::imperial, "1:1 syrup (light) 2 gal"},
        {{.byType = {{FeedType::fondant, 10}, {FeedType::syrup1to1, 1}}},
         Units::metric,
         "1:1 syrup (light) 3.8 L  ·  Fondant / sugar brick 4.5 kg"},
        {{.byType = {{FeedType::pollenSub, 3}}}, std::nullopt, "Pollen sub / patty 3 lb"},
        {{.untypedCount = 2}, Units::imperial, ""},
    };
    for (const Case& c : cases)
        EXPECT_EQ(FeedRollupSummary::breakdown(c.rollup, c.units), QString::fromUtf8(c.breakdown));

    // The sugar figure of 12.6 lb is rounded to 13, and a single untyped feeding takes the
    // singular wording.
    FeedRollupSummary summary({.sugarEquivalentLb = 12.6, .untypedCount = 1}, {}, &m_window,
                              m_container.get());
    waitFor([] { return false; }, 50);
    EXPECT_EQ(visibleTexts(&summary, "feedSummarySugar"), QStringList{QString::fromUtf8("≈ 13 lb")});
    EXPECT_EQ(visibleTexts(&summary, "feedSummaryUntyped"), QStringList{"+ 1 untyped feeding (not counted)"});
    // setRollup() redraws at once, so no wait is needed. This rollup has no sugar figure, so the
    // line left over from the one before must vanish rather than show a stale value.
    summary.setRollup({.byType = {{FeedType::pollenSub, 3}}});
    EXPECT_TRUE(visibleTexts(&summary, "feedSummarySugar").isEmpty());
    summary.setRollup({.untypedCount = 2});
    EXPECT_EQ(visibleTexts(&summary, "feedSummaryUntyped"),
              QStringList{"+ 2 untyped feedings (not counted)"});
    EXPECT_TRUE(visibleTexts(&summary, "feedSummaryBreakdown").isEmpty());
    // With neither typed nor untyped feedings the summary shows its empty line.
    summary.setRollup({});
    EXPECT_EQ(visibleTexts(&summary, "feedSummaryEmpty"), QStringList{"No feed logged."});
}

// 12 lb is 5.44 kg and reads 5.4, while 30 lb is 13.6 kg and reads 14: the smaller figure keeps a
// decimal and the larger one is rounded to a whole number.
TEST_F(HiveCareScreensTest, TheMetricSugarEquivalentIsInKilograms) {
    db().execute(QStringLiteral("UPDATE user_profile SET units = 'metric'"));
    FeedRollupSummary summary({.byType = {{FeedType::drySugar, 12}}, .sugarEquivalentLb = 12}, {}, &m_window,
                              m_container.get());
    // The profile's units reach the summary after it is built, so the first kilogram figure has to
    // be waited for. The later setRollup() already knows them and needs no wait.
    ASSERT_TRUE(
        waitFor([&] { return visibleTexts(&summary, "feedSummarySugar") == QStringList{"≈ 5.4 kg"}; }));
    summary.setRollup({.byType = {{FeedType::drySugar, 30}}, .sugarEquivalentLb = 30});
    EXPECT_EQ(visibleTexts(&summary, "feedSummarySugar"), QStringList{QString::fromUtf8("≈ 14 kg")});
}

// The screen is opened on an empty history and the rows are written afterwards, so their
// appearance also proves that it follows the database without being reopened.
TEST_F(HiveCareScreensTest, TheHistoryShowsWintersWithTheirOutcomesAndAnyPeriod) {
    auto* screen = new FeedingHistoryScreen(QStringLiteral("h1"), m_container.get());
    m_navigator->push(screen);
    ASSERT_TRUE(waitFor([&] { return visibleTexts(screen, "feedHistoryByWinter").size() == 1; }));
    ASSERT_TRUE(waitFor([&] { return screen->findChild<QFrame*>(QStringLiteral("feedHistoryEmpty")); }));

    fed(propertyDateTime({2025, 10, 5}, QTime(9, 0)), FeedType::syrup2to1, FeedUnit::gallon, 1);
    // These two feedings lie one minute apart on either side of midnight. The period below ends on
    // 3 March, so it must take the 4 lb at 23:59 and leave out the 8 lb at 00:00.
    fed(propertyDateTime({2026, 3, 3}, QTime(23, 59)), FeedType::drySugar, FeedUnit::pound, 4);
    fed(propertyDateTime({2026, 3, 4}, QTime(0, 0)), FeedType::drySugar, FeedUnit::pound, 8);
    // A feed of type other has no sugar equivalent to add up, so this one is reported as untyped
    // in the winter of 2023–24.
    fed(propertyDateTime({2023, 12, 1}, QTime(9, 0)), FeedType::other, FeedUnit::pound, 1);
    db().hiveWinterConfigs().insert(HiveWinterConfigsCompanion{.id = QStringLiteral("w1"),
                                                               .hiveId = QStringLiteral("h1"),
                                                               .winterStartYear = 2025,
                                                               .configJson = QStringLiteral("{}"),
                                                               .outcome = WinterOutcome::weakened});
    // This winter has an outcome but no feeding, so it gets neither a title nor a chip on the
    // feeding history.
    db().hiveWinterConfigs().insert(HiveWinterConfigsCompanion{.id = QStringLiteral("w2"),
                                                               .hiveId = QStringLiteral("h1"),
                                                               .winterStartYear = 2020,
                                                               .configJson = QStringLiteral("{}"),
                                                               .outcome = WinterOutcome::died});
    ASSERT_TRUE(waitFor([&] { return visibleTexts(screen, "feedHistoryWinterTitle").size() == 2; }));
    // Newest winter first. The feedings of October 2025 and March 2026 fall under the same title,
    // because a winter runs across the new year.
    EXPECT_EQ(visibleTexts(screen, "feedHistoryWinterTitle"),
              (QStringList{QString::fromUtf8("Winter 2025–26"), QString::fromUtf8("Winter 2023–24")}));
    // Two winters are listed but only one chip is expected: 2023–24 has feedings and no stored
    // outcome.
    ASSERT_TRUE(waitFor([&] { return visibleTexts(screen, "winterOutcomeChip").size() == 1; }));
    EXPECT_EQ(visibleTexts(screen, "winterOutcomeChip"), QStringList{"Survived but weakened"});
    EXPECT_TRUE(visibleTexts(screen, "feedSummaryUntyped").contains("+ 1 untyped feeding (not counted)"));

    auto* period = screen->findChild<FeedPeriodCard*>();
    // Both ends of the range are whole days. Stopping at the start of the last day would find
    // nothing, and running a minute past its end would give 12 lb.
    auto reading = period->showRange({2026, 3, 1}, {2026, 3, 3});
    ASSERT_TRUE(waitFor([&] { return visibleTexts(period, "feedSummarySugar") == QStringList{"≈ 4 lb"}; }));
    EXPECT_EQ(visibleTexts(period, "feedPeriodDates"),
              QStringList{QString::fromUtf8("Mar 1, 2026 – Mar 3, 2026")});
    // Once a period is chosen, the button offers to change it.
    EXPECT_EQ(careChild<QPushButton>(period, "feedPeriodPick")->text(), QStringLiteral("Change"));
}

// A period is read successfully first, so that there are totals on the card to lose. The second
// read then fails, and the card must add its failure message beside the earlier 4 lb instead of
// clearing it.
TEST_F(HiveCareScreensTest, AFailedPeriodReadSaysSoAndKeepsTheTotals) {
    fed(propertyDateTime({2026, 3, 2}, QTime(9, 0)), FeedType::drySugar, FeedUnit::pound, 4);
    // The card lives on the stack with the window as parent. It is destroyed at the end of the
    // test, before the window, and takes itself off the parent as it goes.
    FeedPeriodCard card(QStringLiteral("h1"), &m_window, m_container.get());
    card.show();
    auto first = card.showRange({2026, 3, 1}, {2026, 3, 3});
    ASSERT_TRUE(waitFor([&] { return visibleTexts(&card, "feedSummarySugar") == QStringList{"≈ 4 lb"}; }));
    db().execute(QStringLiteral("ALTER TABLE hive_events RENAME TO hive_events_gone"));
    auto second = card.showRange({2026, 2, 1}, {2026, 3, 3});
    ASSERT_TRUE(waitFor([&] { return !visibleTexts(&card, "feedPeriodFailure").isEmpty(); }));
    EXPECT_EQ(visibleTexts(&card, "feedSummarySugar"), QStringList{"≈ 4 lb"});
    db().execute(QStringLiteral("ALTER TABLE hive_events_gone RENAME TO hive_events"));
}

TEST_F(HiveCareScreensTest, TheHivePageOpensTheFeedingHistory) {
    auto* detail = new HiveDetailScreen(QStringLiteral("h1"), m_container.get());
    m_navigator->push(detail);
    QPushButton* history = nullptr;
    // The button appears only after the page has read its hive, so the lookup is repeated until it
    // succeeds and keeps the pointer it found.
    ASSERT_TRUE(waitFor([&] { return (history = careChild<QPushButton>(detail, "feedingHistoryButton")); }));
    ASSERT_TRUE(careChild<QWidget>(detail, "winterConfigsSection"));
    ASSERT_TRUE(
        waitFor([&] { return !careChild<QLabel>(detail, "feedGuidanceHeadline")->text().isEmpty(); }));
    // The headline follows from the pinned 10 September and the latitude of 45 north.
    EXPECT_EQ(careChild<QLabel>(detail, "feedGuidanceHeadline")->text(),
              QString::fromUtf8("Fall — feed 2:1 syrup to build winter stores"));
    history->click();
    ASSERT_TRUE(waitFor([&] { return qobject_cast<FeedingHistoryScreen*>(topPage()) != nullptr; }));
}

// The editor does not keep the list of boxes it was given. It reduces them to a count per size
// plus one choice of frames, and builds a new list from those on each change, so the old order and
// roles do not survive an edit.
TEST_F(HiveCareScreensTest, TheEditorStartsFromTheStoredBoxesAndRebuildsThemFromItsCounts) {
    struct Case {
        int frames;
        const char* shown;
    };
    // Nine frames have no segment of their own and show as ten. The first change then writes 10
    // for every box, so that a record of nine becomes ten on editing.
    for (const Case& c : {Case{8, "eightFrame"}, Case{9, "tenFrame"}, Case{10, "tenFrame"}}) {
        HiveEquipment start;
        // The medium box is listed first and as brood on purpose: the rebuilt list must put the
        // deep one first and turn both mediums into supers.
        start.boxes = {{FrameSize::medium, c.frames, HiveBoxRole::brood},
                       {FrameSize::deep, c.frames, HiveBoxRole::brood}};
        HiveEquipmentEditor editor(HiveType::langstroth, start);
        auto* frames = editor.findChild<SegmentedButton*>(QStringLiteral("framesPerBox"));
        EXPECT_EQ(frames->segment(frames->current())->objectName(), QString::fromLatin1(c.shown));
        std::optional<HiveEquipment> reported;
        QObject::connect(&editor, &HiveEquipmentEditor::changed, [&](const auto& e) { reported = e; });
        careChild<QToolButton>(careChild<CountField>(&editor, "mediumBoxes"), "countPlus")->click();
        ASSERT_TRUE(reported);
        // Deep first (brood), then the mediums as supers, every box at the chosen frames.
        const int perBox = c.frames == 8 ? 8 : 10;
        EXPECT_EQ(reported->boxes, (std::vector<HiveBox>{{FrameSize::deep, perBox, HiveBoxRole::brood},
                                                         {FrameSize::medium, perBox, HiveBoxRole::super_},
                                                         {FrameSize::medium, perBox, HiveBoxRole::super_}}));
    }
    HiveEquipmentEditor bare(HiveType::langstroth, std::nullopt);
    // The outer optional tells whether the signal came at all, the inner one whether the editor
    // reported any equipment. A single optional could not tell silence from a report of nothing.
    std::optional<std::optional<HiveEquipment>> reported;
    QObject::connect(&bare, &HiveEquipmentEditor::changed, [&](const auto& e) { reported = e; });
    auto* medium = careChild<CountField>(&bare, "mediumBoxes");
    // At zero the minus button is off, so a count cannot be stepped below it.
    EXPECT_FALSE(careChild<QToolButton>(medium, "countMinus")->isEnabled());
    careChild<QToolButton>(medium, "countPlus")->click();
    // With no deep box in the hive, the medium one takes the brood role, at ten frames by default.
    EXPECT_EQ((*reported)->boxes, (std::vector<HiveBox>{{FrameSize::medium, 10, HiveBoxRole::brood}}));
    careChild<QToolButton>(medium, "countMinus")->click();
    // Going back to zero boxes reports no equipment at all, rather than equipment with an empty
    // list.
    EXPECT_EQ(*reported, std::nullopt);
    // A Warré hive whose record holds frames shows its own stepper at zero.
    HiveEquipment frames;
    frames.boxes = {{FrameSize::deep, 10, HiveBoxRole::brood}};
    HiveEquipmentEditor warre(HiveType::warre, frames);
    EXPECT_EQ(careChild<CountField>(&warre, "warreBoxes")->value(), 0);
}

// One sheet is cancelled without a trace. A second one fails on saving, keeps its contents, and
// then saves from the same state once the cause is gone.
TEST_F(HiveCareScreensTest, TheEquipmentSheetSavesOnceCancelsCleanlyAndSaysWhenItFails) {
    const Hive hive = *db().hives().findById(QStringLiteral("h1"));
    // The guarded pointer turns null when the sheet is deleted, which is how the test tells that
    // it has closed and not merely been hidden.
    QPointer<BottomSheet> sheet = showHiveEquipmentSheet(&m_window, hive, m_container.get());
    ASSERT_TRUE(waitFor([&] { return sheet && sheet->isVisible(); }));
    careChild<QPushButton>(sheet, "equipmentCancel")->click();
    ASSERT_TRUE(waitFor([&] { return !sheet; }));
    EXPECT_TRUE(equipmentEvents().empty());

    db().execute(QStringLiteral("CREATE TRIGGER refuse BEFORE INSERT ON hive_events BEGIN "
                                "SELECT RAISE(ABORT, 'disk full'); END"));
    sheet = showHiveEquipmentSheet(&m_window, hive, m_container.get());
    ASSERT_TRUE(waitFor([&] { return sheet && sheet->isVisible(); }));
    careChild<QToolButton>(careChild<CountField>(sheet, "deepBoxes"), "countPlus")->click();
    careChild<QPushButton>(sheet, "equipmentSave")->click();
    auto* error = careChild<QLabel>(sheet, "equipmentSheetError");
    ASSERT_TRUE(waitFor([&] { return error->isVisibleTo(sheet); }));
    EXPECT_TRUE(error->text().contains(QStringLiteral("disk full")));
    // Both buttons have to come back after a failure, or the sheet could be neither retried nor
    // left. The count of 1 is still what was entered.
    EXPECT_TRUE(careChild<QPushButton>(sheet, "equipmentSave")->isEnabled());
    EXPECT_TRUE(careChild<QPushButton>(sheet, "equipmentCancel")->isEnabled());
    EXPECT_EQ(careChild<CountField>(sheet, "deepBoxes")->value(), 1);

    db().execute(QStringLiteral("DROP TRIGGER refuse"));
    careChild<QPushButton>(sheet, "equipmentSave")->click();
    ASSERT_TRUE(waitFor([&] { return !sheet; }));
    // Exactly one event, so the failed attempt left nothing behind and the retry did not write
    // twice.
    ASSERT_EQ(equipmentEvents().size(), 1u);
    EXPECT_FALSE(HiveEquipment::parse(db().hives().findById(QStringLiteral("h1"))->equipmentJson).isEmpty());
}

// A box count holds exactly what it shows: a text that spells no count stays as typed with its
// message, and Save writes nothing until it is mended; boxes beyond what a hive holds in all are
// refused at the editor, never cut back to the first forty on reading.
TEST_F(HiveCareScreensTest, TheEquipmentSheetSavesTheCountsShownOrNothing) {
    const Hive hive = *db().hives().findById(QStringLiteral("h1"));
    QPointer<BottomSheet> sheet = showHiveEquipmentSheet(&m_window, hive, m_container.get());
    ASSERT_TRUE(waitFor([&] { return sheet && sheet->isVisible(); }));
    // Clears the field and types with real key events, so the text passes through the field as a
    // user's would. QLineEdit::setText() would not send textEdited.
    const auto type = [&](const char* field, const char* text) {
        QLineEdit* edit = careChild<CountField>(sheet, field)->editor();
        edit->setFocus();
        edit->selectAll();
        QTest::keyClick(edit, Qt::Key_Backspace);
        QTest::keyClicks(edit, QString::fromLatin1(text));
    };
    auto* save = careChild<QPushButton>(sheet, "equipmentSave");
    // A fraction with a point or a comma, an exponent, a number too large for a 32-bit int, a
    // negative one, and 41, which is just one above the limit for a single size.
    for (const char* typed : {"2.5", "1e3", "99999999999", "-5", "2,5", "41"}) {
        SCOPED_TRACE(typed);
        type("deepBoxes", typed);
        save->click();
        // A save that should not happen gives nothing to wait for, so the event loop runs for a
        // fixed time in which a wrong write or a closing sheet would show.
        waitFor([] { return false; }, 50);
        ASSERT_TRUE(sheet);
        EXPECT_EQ(careChild<CountField>(sheet, "deepBoxes")->editor()->text(), QString::fromLatin1(typed));
        EXPECT_EQ(careChild<CountField>(sheet, "deepBoxes")->message(),
                  QStringLiteral("Whole numbers from 0 to 40 only."));
        EXPECT_TRUE(equipmentEvents().empty());
    }
    // Each count is within 40 by itself, but 25 + 13 + 9 makes 47, so only the check on the total
    // can refuse them.
    type("deepBoxes", "25");
    type("mediumBoxes", "13");
    type("shallowBoxes", "9");
    save->click();
    waitFor([] { return false; }, 50);
    ASSERT_TRUE(sheet);
    auto* total = careChild<QLabel>(sheet, "equipmentTotalMessage");
    EXPECT_TRUE(total->isVisibleTo(sheet));
    EXPECT_EQ(total->text(), QStringLiteral("These add up to 47 boxes; a hive holds at most 40 in all."));
    EXPECT_TRUE(equipmentEvents().empty());
    // The picture is taken only when a folder is set; the rest of the test runs either way.
    if (const QString folder = screenshotFolder(); !folder.isEmpty()) {
        // Laid out as the window's own loop would before it paints.
        QCoreApplication::sendPostedEvents(nullptr, QEvent::LayoutRequest);
        m_window.grab().save(QDir(folder).filePath(QStringLiteral("hive-equipment-refused.png")));
    }
    // 25 + 13 + 2 is exactly 40, which is still allowed.
    type("shallowBoxes", "2");
    save->click();
    ASSERT_TRUE(waitFor([&] { return !sheet; }));
    ASSERT_EQ(equipmentEvents().size(), 1u);
    const HiveEquipment stored =
        HiveEquipment::parse(db().hives().findById(QStringLiteral("h1"))->equipmentJson);
    // The stored JSON is parsed again, so this shows that reading gives back all 40 boxes and cuts
    // none.
    EXPECT_EQ(stored.boxes.size(), 40u);
    EXPECT_EQ(describeEquipment(AppLocalizations::ofOrTemplate(), stored),
              QStringLiteral("25 deep + 13 medium + 2 shallow · 10-frame"));
}

// The store refuses what a reader would cut back, whoever asks it.
TEST_F(HiveCareScreensTest, SavedEquipmentBeyondWhatAHiveHoldsIsRefusedNotCut) {
    HiveEquipment many;
    // 47 boxes handed straight to the service, past the editor and its own check on the total.
    many.boxes.assign(47, HiveBox{FrameSize::deep, 10, HiveBoxRole::brood});
    auto answer = m_container->read(faceProvider<HivesApi>())->saveEquipment(QStringLiteral("h1"), many);
    ASSERT_TRUE(waitFor([&] { return answer.isFinished(); }));
    const Result<std::optional<HiveEquipment>> saved = answer.result();
    // The failure comes back as a value of kind refused, with the same sentence that the sheet
    // shows for the same total, and no event is written.
    ASSERT_FALSE(saved);
    EXPECT_EQ(saved.failure().kind, FailureKind::refused);
    EXPECT_EQ(saved.failure().message,
              QStringLiteral("These add up to 47 boxes; a hive holds at most 40 in all."));
    EXPECT_TRUE(equipmentEvents().empty());
}

// Adds helpers for the event form. They act on the screen opened last, so a test has to call
// open() before any of them.
class LogEventScreenTest : public HiveCareScreensTest {
protected:
    // Takes an event to edit, a type to start from, or neither, which gives a new event with the
    // form's own default type. The fixed wait lets what the form loads arrive first, so that it
    // does not change a field a test has already set.
    LogEventScreen* open(std::optional<HiveEvent> edited = {}, std::optional<HiveEventType> preset = {}) {
        auto* screen = new LogEventScreen(QStringLiteral("h1"), std::move(edited), preset, m_container.get());
        m_navigator->push(screen);
        m_screen = screen;
        // The hive and the feeding advice reach the screen.
        waitFor([] { return false; }, 200);
        return screen;
    }
    // Setting the index changes what the box shows; the chosen signal is then sent by hand, as a
    // user's pick would. A text that is not in the list fails the test, but ASSERT_GE leaves only
    // this helper, so the lines after the call still run.
    void choose(const char* name, const QString& text) {
        auto* drop = careChild<ChoiceDropDown>(m_screen, name);
        const int index = drop->findText(text);
        ASSERT_GE(index, 0) << text.toStdString();
        drop->setCurrentIndex(index);
        Q_EMIT drop->chosen(index);
    }
    // All entries in the order of the list, whether or not one of them is selected.
    QStringList items(const char* name) {
        QStringList out;
        auto* drop = careChild<ChoiceDropDown>(m_screen, name);
        for (int i = 0; i < drop->count(); ++i)
            out << drop->itemText(i);
        return out;
    }
    QLineEdit* number() { return careChild<QLineEdit>(m_screen, "eventNumber"); }
    // SQLite's rowid follows the order of insertion here, so the first element is the event
    // written first.
    std::vector<HiveEvent> allEvents() { return db().hiveEvents().select({}, {}, QStringLiteral("rowid")); }
    // Presses Save and reports whether the form went away, either deleted or no longer the top
    // page. False means that it stayed open until the wait ran out, as it does when a save is
    // refused.
    bool saveAndClose() {
        careChild<QPushButton>(m_screen, "eventSave")->click();
        return waitFor([&] { return !m_screen || topPage() != m_screen; });
    }

    QPointer<LogEventScreen> m_screen;
};

// Opened with neither an event nor a preset, the form starts as a mite count dated to the pinned
// day.
TEST_F(LogEventScreenTest, ANewEventStartsAsAMiteCountTodayAndItsCountIsWhole) {
    auto* screen = open();
    EXPECT_EQ(careChild<ChoiceDropDown>(screen, "eventType")->currentText(), QStringLiteral("Mite count"));
    EXPECT_EQ(careChild<QPushButton>(screen, "eventWhen")->text(), QStringLiteral("When: Sep 10, 2026"));
    EXPECT_TRUE(number()->text().isEmpty());
    // Mites are counted: neither a word nor a fraction of one is saved.
    for (const char* typed : {"abc", "2,5"}) {
        SCOPED_TRACE(typed);
        number()->setText(QString::fromLatin1(typed));
        careChild<QPushButton>(screen, "eventSave")->click();
        // The problem shows right after the click, with no wait, because the number is checked
        // before anything is sent to the database.
        EXPECT_TRUE(careChild<QLabel>(screen, "eventNumberProblem")->isVisibleTo(screen));
        EXPECT_TRUE(allEvents().empty());
    }
    number()->setText(QStringLiteral("12"));
    ASSERT_TRUE(saveAndClose());
    ASSERT_TRUE(waitFor([&] { return allEvents().size() == 1u; }));
    EXPECT_EQ(allEvents()[0].value, 12);
    // The day is stored as a date only; the pinned time of 10:00 does not go into the event.
    EXPECT_EQ(allEvents()[0].occurredAt, dateOnly(QDate(2026, 9, 10)));
}

// The 12 belongs to the mite count the form starts with. Changing the type only hides the number
// field, which may still hold its text, so saving has to go by the type and drop the value.
TEST_F(LogEventScreenTest, ANumberTypedUnderAnotherTypeIsNotKeptWhereNoFieldAsksForIt) {
    open();
    number()->setText(QStringLiteral("12"));
    choose("eventType", QStringLiteral("Absconded"));
    EXPECT_FALSE(number()->isVisibleTo(m_screen));
    ASSERT_TRUE(saveAndClose());
    ASSERT_TRUE(waitFor([&] { return allEvents().size() == 1u; }));
    EXPECT_EQ(allEvents()[0].eventType, HiveEventType::absconded);
    EXPECT_EQ(allEvents()[0].value, std::nullopt);
}

// Walks through the feed kinds in turn, because the unit offered depends on both the kind picked
// and the unit chosen before it. The order of the choices matters to the checks.
TEST_F(LogEventScreenTest, AFeedingStartsWithTheAdvisedFeedAndUnitsFollowTheKind) {
    auto* screen = open({}, HiveEventType::fed);
    // Northern September: the fall advice, 2:1 syrup by the gallon.
    EXPECT_EQ(screen->feedType(), FeedType::syrup2to1);
    EXPECT_EQ(screen->feedUnit(), FeedUnit::gallon);
    EXPECT_TRUE(careChild<QLabel>(screen, "eventSuggested")
                    ->text()
                    .startsWith(QStringLiteral("Suggested now: Fall")));
    EXPECT_FALSE(careChild<QLabel>(screen, "eventOtherFeedNote")->isVisibleTo(screen));
    // This is not the advised feed, so the note appears. It tells the user so but does not stop
    // the feeding from being logged.
    choose("eventFeedType", QStringLiteral("1:1 syrup (light)"));
    choose("eventUnit", QStringLiteral("qt"));
    EXPECT_TRUE(careChild<QLabel>(screen, "eventOtherFeedNote")
                    ->text()
                    .endsWith(QStringLiteral(" You can still log what you actually fed.")));
    // Quarts were chosen for the syrup just before. They do not fit a solid feed, so the unit
    // moves to pounds.
    choose("eventFeedType", QStringLiteral("Fondant / sugar brick"));
    EXPECT_EQ(screen->feedUnit(), FeedUnit::pound);
    choose("eventFeedType", QStringLiteral("Other"));
    EXPECT_EQ(screen->feedUnit(), FeedUnit::pound);
    // Without a kind there is nothing to narrow the units by, so liquid and solid ones are all
    // listed, along with a dash for no unit.
    choose("eventFeedType", QStringLiteral("Not specified"));
    EXPECT_EQ(items("eventUnit"), (QStringList{QString::fromUtf8("—"), "qt", "gal", "L", "lb", "kg"}));
    choose("eventFeedType", QStringLiteral("Dry sugar"));
    number()->setText(QStringLiteral("4"));
    ASSERT_TRUE(saveAndClose());
    ASSERT_TRUE(waitFor([&] { return allEvents().size() == 1u; }));
    EXPECT_EQ(allEvents()[0].feedType, FeedType::drySugar);
    EXPECT_EQ(allEvents()[0].feedUnit, FeedUnit::pound);
    EXPECT_EQ(allEvents()[0].value, 4);
}

// Editing must not fill gaps in an old record. The stored feeding has no feed type and no unit,
// and the season's advice is not put in their place.
TEST_F(LogEventScreenTest, AnEditedFeedingGetsNoDefaultAndAnEquipmentChangeKeepsItsType) {
    const HiveEvent feeding{.id = QStringLiteral("e1"),
                            .hiveId = QStringLiteral("h1"),
                            .eventType = HiveEventType::fed,
                            .occurredAt = kCareNow.addDays(-3),
                            .value = 3};
    db().hiveEvents().insert(feeding.toCompanion());
    auto* screen = open(feeding);
    EXPECT_EQ(screen->feedType(), std::nullopt);
    // The stored value is a floating-point number and is shown with its decimal, so 3 reads as
    // 3.0.
    EXPECT_EQ(number()->text(), QStringLiteral("3.0"));
    ASSERT_TRUE(saveAndClose());

    const HiveEvent change{.id = QStringLiteral("e2"),
                           .hiveId = QStringLiteral("h1"),
                           .eventType = HiveEventType::equipmentChanged,
                           .occurredAt = kCareNow.addDays(-2),
                           .payloadJson = QStringLiteral("{}")};
    db().hiveEvents().insert(change.toCompanion());
    screen = open(change);
    // Equipment changes are not among the types offered, so nothing is selected. Saving then has
    // to keep the stored type instead of reading one from the empty selection.
    EXPECT_EQ(careChild<ChoiceDropDown>(screen, "eventType")->currentIndex(), -1);
    careChild<QPlainTextEdit>(screen, "eventNotes")->setPlainText(QStringLiteral("new floor"));
    ASSERT_TRUE(saveAndClose());
    ASSERT_TRUE(waitFor([&] {
        return db().hiveEvents().findById(QStringLiteral("e2"))->notes == QStringLiteral("new floor");
    }));
    // Only the notes were edited; the type and the payload, which the form has no field for, come
    // through the save unchanged.
    EXPECT_EQ(db().hiveEvents().findById(QStringLiteral("e2"))->eventType, HiveEventType::equipmentChanged);
    EXPECT_EQ(db().hiveEvents().findById(QStringLiteral("e2"))->payloadJson, QStringLiteral("{}"));
}

// The trigger refuses the reminder, not the event. That no event is left either shows that the
// parts of a treatment are kept together or not at all.
TEST_F(LogEventScreenTest, ATreatmentThatCannotBeWrittenKeepsNothingAndTheScreenSaysSo) {
    db().execute(QStringLiteral("CREATE TRIGGER refuse BEFORE INSERT ON reminders BEGIN "
                                "SELECT RAISE(ABORT, 'disk full'); END"));
    auto* screen = open({}, HiveEventType::treatedManual);
    careChild<QPushButton>(screen, "eventSave")->click();
    auto* failure = careChild<QLabel>(screen, "eventFailure");
    ASSERT_TRUE(waitFor([&] { return failure->isVisibleTo(screen); }));
    EXPECT_TRUE(failure->text().contains(QStringLiteral("disk full")));
    EXPECT_EQ(topPage(), screen);
    EXPECT_TRUE(allEvents().empty());
    db().execute(QStringLiteral("DROP TRIGGER refuse"));
    // The same form is saved again with an earlier day, which also shows that the re-test counts
    // from the day of treatment and not from today.
    screen->setDay({2026, 9, 1});
    ASSERT_TRUE(saveAndClose());
    ASSERT_TRUE(waitFor([&] { return !db().reminders().all().empty(); }));
    const Reminder retest = db().reminders().all().front();
    EXPECT_EQ(retest.title, QStringLiteral("Re-test mites — Blue"));
    // 1 September plus 14 days is 15 September. The body speaks of 14 days ago because it is read
    // on the day the reminder falls due.
    EXPECT_EQ(retest.scheduledFor, dateOnly(QDate(2026, 9, 15)));
    EXPECT_EQ(
        retest.body,
        QStringLiteral("You treated 14 days ago. Run a fresh mite count to confirm the treatment worked."));
}

// A treatment records when it ends: the label's course from the day at first, or the day picked.
TEST_F(LogEventScreenTest, ATreatmentEndsWhenItsLabelSaysOrOnTheDayPicked) {
    // The course of 42 days sits in the JSON of the treatment type. From 10 September it ends on
    // 22 October, and from 1 September on 13 October.
    db().treatmentTypes().insert(TreatmentTypesCompanion{
        .id = QStringLiteral("strips"),
        .name = QStringLiteral("Amitraz strips"),
        .targetKind = TreatmentTargetKind::hive,
        .source = SourceKind::preset,
        .withdrawalsJson = QStringLiteral(R"([{"species":"honeyBee","honey":14,"course_days":42}])")});
    auto* screen = open({}, HiveEventType::treatedManual);
    auto* end = careChild<QWidget>(screen, "eventTreatmentEnd");
    EXPECT_FALSE(end->isVisibleTo(screen)) << "nothing picked, nothing ends";
    // The treatment types are loaded after the form opens, so the entry has to arrive in the list
    // before it can be chosen.
    ASSERT_TRUE(waitFor([&] { return items("treatmentCombo").contains(QStringLiteral("Amitraz strips")); }));
    choose("treatmentCombo", QStringLiteral("Amitraz strips"));
    EXPECT_TRUE(end->isVisibleTo(screen));
    EXPECT_EQ(careChild<QPushButton>(screen, "eventTreatmentEnds")->text(),
              QStringLiteral("Treatment ends: Oct 22, 2026"));
    screen->setDay({2026, 9, 1});
    EXPECT_EQ(screen->endDay(), QDate(2026, 10, 13)) << "the course follows the day it went in";
    // A day picked by hand takes the place of the one worked out from the course, and it is the
    // day that gets stored with the treatment.
    screen->setEndDay({2026, 10, 6});
    EXPECT_EQ(careChild<QPushButton>(screen, "eventTreatmentEnds")->text(),
              QStringLiteral("Treatment ends: Oct 6, 2026"));
    ASSERT_TRUE(saveAndClose());
    ASSERT_TRUE(waitFor([&] { return !db().treatments().all().empty(); }));
    const Treatment given = db().treatments().all().front();
    EXPECT_EQ(given.appliedAt, dateOnly(QDate(2026, 9, 1)));
    EXPECT_EQ(given.endsAt, dateOnly(QDate(2026, 10, 6)));
}

// No queen is on record for the hive, so the swarm leaves it queenless. The user learns this after
// the form has closed, from the snack bar, and a single event is stored.
TEST_F(LogEventScreenTest, ASwarmOfAQueenlessHiveSaysSoInASnackBar) {
    open({}, HiveEventType::swarmed);
    ASSERT_TRUE(saveAndClose());
    ASSERT_TRUE(
        waitFor([&] { return snackText() == QStringLiteral("Logged swarm — Blue is now queenless."); }));
    EXPECT_EQ(allEvents().size(), 1u);
    EXPECT_EQ(allEvents()[0].eventType, HiveEventType::swarmed);
}

TEST_F(HiveCareScreensTest, TheHivePageSharesItsInspectionReport) {
    QTemporaryDir temporary;
    // Both standard folders point into a temporary directory for this test, so the exported report
    // does not land in the user's own ones.
    StandardFolders::overrideTemporary(temporary.path());
    StandardFolders::overrideRuntime(temporary.path());
    test::FakePlatform platform;
    // The test and the registry hold the same recorder, so a request made by the page can be read
    // here.
    auto shares = std::make_shared<test::RecordedShares>();
    platform.registry.add<ShareSheet>(shares);
    addInspection(db(), QStringLiteral("i1"), QStringLiteral("h1"), kCareNow.addDays(-2));
    auto* detail = new HiveDetailScreen(QStringLiteral("h1"), m_container.get());
    m_navigator->push(detail);
    ReportPdfAction* pdf = nullptr;
    // The action has to exist and also be shown on the page before it is used, so the wait asks
    // for both.
    ASSERT_TRUE(
        waitFor([&] { return (pdf = detail->findChild<ReportPdfAction*>()) && pdf->isVisibleTo(detail); }));
    QString shared;
    QObject::connect(pdf, &ReportPdfAction::exported, [&](const QString& path) { shared = path; });
    pdf->exportNow();
    // The report is built in the background and can take a while, hence ten seconds instead of the
    // usual wait.
    ASSERT_TRUE(waitFor([&] { return !shares->requests.empty(); }, 10000));
    // A PDF file begins with these bytes, so this tells a real document from an empty or
    // half-started one.
    EXPECT_TRUE(shares->contents[0].startsWith("%PDF"));
    EXPECT_EQ(shares->requests[0].subject, QString::fromUtf8("Verdamira — Blue inspection report"));
    EXPECT_TRUE(QFileInfo(shares->requests[0].filePaths.value(0)).fileName().startsWith("verdamira-blue-"));
    StandardFolders::clearOverrides();
}

// Mild and dry on odd days, cold and wet on even ones, from 2010 to today.
QByteArray hivePageDays() {
    // Four parallel arrays: the same index in each stands for the same day, so every pass of the
    // loop must append to all of them. After a month of 31 days two mild days follow each other,
    // since the 31st and the 1st are both odd.
    QJsonArray time, maxes, mins, rain;
    for (QDate d(2010, 1, 1); d <= kCareNow.date(); d = d.addDays(1)) {
        time.append(d.toString(Qt::ISODate));
        maxes.append(d.day() % 2 ? 70.0 : 40.0);
        mins.append(d.day() % 2 ? 50.0 : 30.0);
        rain.append(d.day() % 2 ? 0.0 : 0.2);
    }
    return QJsonDocument(QJsonObject{{"daily", QJsonObject{{"time", time},
                                                           {"temperature_2m_max", maxes},
                                                           {"temperature_2m_min", mins},
                                                           {"precipitation_sum", rain}}}})
        .toJson(QJsonDocument::Compact);
}

TEST_F(HiveCareScreensTest, TheHivePageShowsTheWeatherWhereTheHiveStands) {
    // A local server stands in for the public weather services, so the test needs no network. Both
    // paths return the same days, which cover the past as well as the current date.
    LocalHttpServer server;
    server.on(QStringLiteral("/v1/archive"), {.body = hivePageDays()});
    server.on(QStringLiteral("/v1/forecast"), {.body = hivePageDays()});
    // The results of serve() are kept in named variables so that they last until the end of the
    // test; unnamed, they would be destroyed at once.
    auto archive = server.serve(FrostDateService::kArchiveService, "/v1");
    auto forecast = server.serve(FrostDateService::kForecastService, "/v1");
    auto* detail = new HiveDetailScreen(QStringLiteral("h1"), m_container.get());
    m_navigator->push(detail);
    ASSERT_TRUE(waitFor([&] { return detail->findChild<QWidget*>(QStringLiteral("foragingRow")); }, 10000));

    // Away at a place without coordinates: the card says the weather cannot be had there.
    db().hiveLocationPeriods().insert(HiveLocationPeriodsCompanion{.id = QStringLiteral("s1"),
                                                                   .hiveId = QStringLiteral("h1"),
                                                                   .label = QStringLiteral("Orchard"),
                                                                   .startedAt = kCareNow.addDays(-1)});
    // The stay began the day before the pinned now and has no end, so it is where the hive stands
    // at present. The page is already open and has to pick the change up by itself.
    ASSERT_TRUE(waitFor([&] { return detail->findChild<QLabel*>(QStringLiteral("weatherAway")); }, 10000));
}

// Half a frame counted is half a frame's honey: the stores line, the total and the verdict weigh
// 5.5 frames as 5.5, not as the 6 the whole count rounds to.
TEST_F(HiveCareScreensTest, TheWinterReadWeighsTheFramesAsCounted) {
    // The whole count of 6 and the exact count of 5.5 are both stored. At 6 lb a frame, 5.5 gives
    // the 33 lb expected, where 6 would give 36; the nine frames of the box give the 54 lb it can
    // hold.
    HiveEquipment nine;
    nine.boxes = {{FrameSize::deep, 9, HiveBoxRole::brood}};
    db().hives().update(HivesCompanion{.equipmentJson = nine.toJsonString()},
                        QStringLiteral("\"id\" = 'h1'"));
    db().hiveInspections().insert(HiveInspectionsCompanion{.id = QStringLiteral("i1"),
                                                           .hiveId = QStringLiteral("h1"),
                                                           .inspectedAt = kCareNow.addDays(-1),
                                                           .framesOfBees = 8,
                                                           .framesOfHoney = 6,
                                                           .framesOfHoneyExact = 5.5});
    HiveWinterCard fall(QStringLiteral("h1"), &m_window, m_container.get());
    ASSERT_TRUE(waitFor([&] {
        return careChild<QLabel>(&fall, "winterStoresTitle")->text() == "Winter stores: ~33 lb";
    })) << careChild<QLabel>(&fall, "winterStoresTitle")->text().toStdString();
    EXPECT_EQ(careChild<QLabel>(&fall, "winterStoresDetail")->text(),
              "5.5 honey frames (~33 lb), of the ~54 lb this hive holds");
    // The clock moves before the second card is built, so that the card comes up in November, when
    // the verdict is given.
    at(QDateTime(QDate(2026, 11, 15), QTime(10, 0)));
    HiveWinterCard november(QStringLiteral("h1"), &m_window, m_container.get());
    // The verdict measures the same 33 lb against a target of 85 lb, not against the 54 lb that
    // the boxes can hold.
    auto* figure = careChild<QLabel>(&november, "winterVerdictFigure");
    ASSERT_TRUE(waitFor([&] { return figure->text() == "~33 lb of ~85 lb"; }))
        << figure->text().toStdString();
}

TEST_F(HiveCareScreensTest, TheWinterReadStatesStoresAndTheVerdictInSeason) {
    HiveEquipment nine;
    nine.boxes = {{FrameSize::deep, 9, HiveBoxRole::brood}};
    db().hives().update(HivesCompanion{.equipmentJson = nine.toJsonString()},
                        QStringLiteral("\"id\" = 'h1'"));
    // No exact count is stored here, so the whole count of 4 frames is the one weighed: 24 lb.
    db().hiveInspections().insert(HiveInspectionsCompanion{.id = QStringLiteral("i1"),
                                                           .hiveId = QStringLiteral("h1"),
                                                           .inspectedAt = kCareNow.addDays(-1),
                                                           .framesOfBees = 8,
                                                           .framesOfHoney = 4});
    // September: the fall window shows the stores line, the verdict waits for October.
    HiveWinterCard fall(QStringLiteral("h1"), &m_window, m_container.get());
    ASSERT_TRUE(waitFor(
        [&] { return careChild<QLabel>(&fall, "winterStoresTitle")->text() == "Winter stores: ~24 lb"; }));
    EXPECT_EQ(careChild<QLabel>(&fall, "winterStoresDetail")->text(),
              "4 honey frames (~24 lb), of the ~54 lb this hive holds");
    // isHidden() asks whether the card itself was hidden. It does not depend on the window or on
    // any parent being shown.
    EXPECT_TRUE(careChild<QWidget>(&fall, "winterReadinessCard")->isHidden());

    at(QDateTime(QDate(2026, 11, 15), QTime(10, 0)));
    HiveWinterCard november(QStringLiteral("h1"), &m_window, m_container.get());
    auto* title = careChild<QLabel>(&november, "winterVerdictTitle");
    // 24 lb is far below the 85 lb target, and the title words this as a doubt instead of a plain
    // no.
    ASSERT_TRUE(waitFor([&] { return title->text() == "May not be ready for winter"; }));
    EXPECT_EQ(careChild<QLabel>(&november, "winterVerdictFigure")->text(), "~24 lb of ~85 lb");
    // The count came from an inspection without a per-box breakdown: the figure is rough.
    EXPECT_TRUE(waitFor([&] {
        return careChild<QLabel>(&november, "winterVerdictText")->text() ==
               QString::fromUtf8(
                   "well below the stores target · estimated across your box sizes — break honey "
                   "down by box for a firmer number");
    }));
}

// Pictures to look at (VD_SCREENSHOTS): each screen at 1280 and 700 wide, in English and Arabic.
TEST_F(HiveCareScreensTest, Screenshots) {
    ScreenshotLooks looks{.folder = screenshotFolder(), .window = &m_window, .navigator = m_navigator};
    if (looks.folder.isEmpty())
        GTEST_SKIP() << "set VD_SCREENSHOTS to a folder to take the pictures";
    // Gives the loads and the layout a fixed time to finish before each picture is taken.
    looks.settle = [this] { waitFor([] { return false; }, 150); };
    fed(propertyDateTime({2025, 10, 5}, QTime(9, 0)), FeedType::syrup2to1, FeedUnit::gallon, 2.25);
    fed(propertyDateTime({2025, 11, 5}, QTime(9, 0)), FeedType::fondant, FeedUnit::pound, 10);
    fed(propertyDateTime({2024, 10, 5}, QTime(9, 0)), FeedType::syrup1to1, FeedUnit::quart, 6);
    fed(propertyDateTime({2024, 10, 6}, QTime(9, 0)), FeedType::other, FeedUnit::pound, 2);
    db().hiveWinterConfigs().insert(
        HiveWinterConfigsCompanion{.id = QStringLiteral("w1"),
                                   .hiveId = QStringLiteral("h1"),
                                   .winterStartYear = 2025,
                                   .configJson = QStringLiteral("{}"),
                                   .outcome = WinterOutcome::survived,
                                   .notes = QStringLiteral("wrapped in tar paper")});
    // The first pass is in English, and the second in Arabic after the switch at the end of the
    // first. Every screen is built anew in each pass, so its texts are made in the language then
    // in force.
    for (int pass = 0; pass < 2; ++pass) {
        auto* history = new FeedingHistoryScreen(QStringLiteral("h1"), m_container.get());
        m_navigator->push(history);
        auto reading = history->findChild<FeedPeriodCard*>()->showRange({2025, 9, 1}, {2025, 12, 31});
        looks.shoot(&m_window, QStringLiteral("feeding-history"));
        m_navigator->pop();
        auto* log =
            new LogEventScreen(QStringLiteral("h1"), std::nullopt, HiveEventType::fed, m_container.get());
        m_navigator->push(log);
        looks.shoot(&m_window, QStringLiteral("log-event-feeding"));
        m_navigator->pop();
        auto* detail = new HiveDetailScreen(QStringLiteral("h1"), m_container.get());
        m_navigator->push(detail);
        waitFor([] { return false; }, 300);
        auto* s = detail->findChild<WinterConfigsSection*>();
        // The section is folded when the page opens, so it is opened and scrolled into view;
        // otherwise the picture would not show the winters.
        careChild<QPushButton>(s, "winterSectionHeader")->click();
        detail->findChild<QScrollArea*>()->ensureWidgetVisible(s);
        looks.shoot(&m_window, QStringLiteral("hive-feeding-winters"));
        s->showEditor();
        // The path comes without an extension, so it is added here. The whole window is grabbed,
        // which shows the editor over the page behind it.
        looks.each(QStringLiteral("winter-editor"), [this](const QString& path) {
            QApplication::processEvents();
            m_window.grab().save(path + QStringLiteral(".png"));
        });
        // The editor is closed before its page is popped, so that it does not lie over the screens
        // of the next pass.
        if (auto* editor = qobject_cast<WinterConfigEditor*>(InWindowDialog::topmost()))
            editor->reject();
        m_navigator->pop();
        if (pass == 0)
            looks.inArabic();
    }
    // The second pass ends in Arabic, laid out from right to left. Language and direction are put
    // back, because other tests compare English texts.
    LocalizationScope::install(QStringLiteral("en"));
    m_window.setLayoutDirection(Qt::LeftToRight);
}

// With a metric profile a feeding starts in litres of syrup or kilograms of solid feed.
TEST_F(LogEventScreenTest, AMetricFeedingStartsInLitresOrKilograms) {
    db().execute(QStringLiteral("UPDATE user_profile SET units = 'metric'"));
    // The profile may have been read before the SQL above changed it. Invalidating the provider
    // makes the next read fetch the metric units.
    m_container->invalidate(userProfileProvider);
    auto* screen = open({}, HiveEventType::fed);
    EXPECT_EQ(screen->feedType(), FeedType::syrup2to1);
    // The unit turns to litres only once the profile has been read again, so it is waited for; the
    // later choices switch at once.
    EXPECT_TRUE(waitFor([&] { return screen->feedUnit() == FeedUnit::liter; }));
    choose("eventFeedType", QStringLiteral("Fondant / sugar brick"));
    EXPECT_EQ(screen->feedUnit(), FeedUnit::kilogram);
    choose("eventFeedType", QStringLiteral("1:1 syrup (light)"));
    EXPECT_EQ(screen->feedUnit(), FeedUnit::liter);
    // From syrup to a solid feed the unit goes from litres to kilograms, and the event is stored
    // in the unit shown, not turned into pounds.
    choose("eventFeedType", QStringLiteral("Dry sugar"));
    number()->setText(QStringLiteral("2"));
    ASSERT_TRUE(saveAndClose());
    ASSERT_TRUE(waitFor([&] { return allEvents().size() == 1u; }));
    EXPECT_EQ(allEvents()[0].feedUnit, FeedUnit::kilogram);
}

} // namespace
} // namespace vd
