/*
 * Drives restores of a backup end to end through real dialogs, from three starting points: the
 * hub's restore flow, the tiles of the restore points screen and that screen's file picker button.
 * The fixture seeds a small database, swaps the file picker, the folders and the preferences for
 * fakes, and wraps each run in a driver that answers dialogs by name and records which were shown.
 * A test writes an archive, points the fake picker or the backup folder at it, scripts the
 * answers, then checks texts, row counts, the database dump and the restore point files. Answers
 * must be scripted before the flow starts, and callbacks copy dialog texts into local variables,
 * because the dialogs are gone by the time the checks run.
 */
#include "data/services/backup/backup_location.h"
#include "data/services/backup/export_service.h"
#include "features/backup/restore_flows.h"
#include "features/backup/restore_points_screen.h"
#include "features/backup/restore_texts.h"
#include "l10n/date_formats.h"
#include "l10n/localization_scope.h"
#include "platform/file_picker.h"
#include "shared/error_box.h"
#include "shared/loading_dialog.h"
#include "shared/restore_gaps/restore_gap_dialogs.h"
#include "shared/restore_gaps/restore_gap_texts.h"
#include "support/archive_files.h"
#include "support/backup_files.h"
#include "support/fake_plugins.h"
#include "support/modal_driver.h"
#include "support/place_screen_fixture.h"

#include <QDir>
#include <QLabel>
#include <QPushButton>
#include <QTemporaryDir>

namespace vd {
namespace {

using json = nlohmann::ordered_json;
using Answers = test::ModalAnswers;

// Answers the open and folder dialogs as told, and records the extensions asked for.
class PickerForRestores : public FilePicker {
public:
    // Answers as a cancelled dialog would, since an empty optional stands for "nothing chosen".
    std::optional<QString> pickSaveFile(QWidget*, const QString&, const QString&) override { return {}; }
    // The count goes up before the answer is given, so a test can tell "asked and cancelled" from
    // "not asked at all" even while `folder` is empty.
    std::optional<QString> pickFolder(QWidget*, const QString&, const QString&) override {
        ++foldersAsked;
        return folder;
    }
    // Each call adds one entry, even when the extension list is empty: the join then gives an
    // empty string. The length of `asked` therefore counts the requests, and {"json", "zip"} is
    // kept as "json,zip".
    std::optional<QString> pickOpenFile(QWidget*, const QString&, const QStringList& extensions) override {
        asked << extensions.join(u',');
        return file;
    }
    // Both answers start empty, so a picker that a test does not set up behaves as cancelled.
    std::optional<QString> folder;
    std::optional<QString> file;
    int foldersAsked = 0;
    QStringList asked;
};

// The documents folder that cannot be resolved while `failing` holds.
class FailingFolders : public test::FakeFolders {
public:
    using FakeFolders::FakeFolders;
    // Throws in place of returning a path, which gives the screen a read that fails before any
    // folder is listed. The flag is read on each call, so a test can switch it off and have the
    // next attempt succeed.
    QString documents() const override {
        if (failing)
            throw std::runtime_error("no documents folder");
        return FakeFolders::documents();
    }
    // Must stay false until the fixture's SetUp is done, because SetUp itself calls documents() to
    // create the folder.
    bool failing = false;
};

// Gives just the id, name and kind of a flock. The ids used with it ("f1", "f2", "f3") differ from
// the seeded "f-old" and "f-old2", so the seeded flocks count as missing from the backup.
json flockRow(const char* id) {
    return json{{"id", id}, {"name", std::string("Flock ") + id}, {"kind", "chicken"}};
}

// Searches the whole widget tree under `in` by object name. Callers that expect a single label use
// value(0), which gives an empty string when there is none, so a missing label fails a comparison
// instead of indexing past the end.
QStringList labelTexts(QWidget* in, const char* name) {
    QStringList texts;
    for (auto* label : in->findChildren<QLabel*>(QString::fromLatin1(name)))
        texts << label->text();
    return texts;
}

// Matches the complete text whatever the label's object name is, for texts that the tests do not
// look up by name.
bool hasLabel(QWidget* in, const QString& text) {
    for (auto* label : in->findChildren<QLabel*>())
        if (label->text() == text)
            return true;
    return false;
}

// Shared state of the tests: a fresh database with two flocks, fake plugins and two temporary
// folders. The helpers below hide the waiting, since the flows go on in the event loop after the
// call that starts them.
class RestoreFlowsTest : public test::PlaceScreenTest {
protected:
    void SetUp() override {
        // The folders must exist before a test writes into them or a screen lists them. mkpath
        // also creates missing parents and succeeds when the folder is already there.
        for (const QString& folder : {m_folders->temporary(), m_folders->documents(), m_folders->downloads()})
            QDir().mkpath(folder);
        // The base SetUp comes before the registry, the database and the root page are touched
        // below.
        PlaceScreenTest::SetUp();
        m_registry.add<Preferences>(m_prefs);
        m_registry.add<FoldersPlugin>(m_folders);
        m_registry.add<FilePicker>(m_picker);
        // Two flocks share one name but not one id. They are what a restore of another garden's
        // archive would delete, so "flocks: 2 on device" and "FLOCK (2)" in the tests go back to
        // these two rows.
        db().execute(QStringLiteral("INSERT INTO flocks (id, name) VALUES ('f-old', 'Old flock')"));
        db().execute(QStringLiteral("INSERT INTO flocks (id, name) VALUES ('f-old2', 'Old flock')"));
        // The hub's flow takes this page as the widget it belongs to.
        m_home = showRoot(new Page(QStringLiteral("Home")));
    }

    // Writes under the same default name on each call, so a test that needs the name to decide
    // something, such as the title of the question, must pass its own.
    QString archive(const json& doc, const QString& name = QStringLiteral("verdamira-export-a.json")) {
        return test::writeBackupFile(m_files.path(), name, QByteArray::fromStdString(doc.dump()));
    }
    // The garden as it is now, exported: restoring it loses nothing.
    QString ownExport() {
        // The export writes its archive to a place of its own and also logs itself in the
        // database, so calling this changes the data that a later restore is compared with.
        const QString built = ExportService(db()).exportAllToZip();
        const QString path = m_files.filePath(QStringLiteral("verdamira-export-own.zip"));
        // QFile::copy refuses to overwrite, so without the removal a second call would leave the
        // older archive in place and return its path.
        QFile::remove(path);
        QFile::copy(built, path);
        return path;
    }
    // Reads the names from disk, so it shows restore points whether or not a screen has listed
    // them.
    QStringList restorePoints() const { return test::fileNames(ExportService::restorePointsDir()); }
    // Taken before and after a step, two equal dumps show that no table changed, which row counts
    // alone would miss.
    QString dump() { return QString::fromUtf8(test::sqliteDump(m_db.path())); }

    // Runs the hub's restore to its end with the dialogs answered as given.
    QStringList runHub(std::map<QString, std::deque<Answers::Answer>> answers) {
        // The driver must exist before the flow starts, or the first dialog could open with nobody
        // to answer it. It maps a dialog name to a queue of answers, used one by one when that
        // dialog is to be answered.
        Answers driver(std::move(answers));
        auto flow = RestoreFlows::restoreFromBackup(m_home, m_container.get());
        // EXPECT is used because the ASSERT macros return without a value and so do not compile in
        // a function that returns a list. The generous limit of 20 seconds covers a whole restore.
        EXPECT_TRUE(waitFor([&] { return flow.isReady(); }, 20000));
        // An answer left over means that an expected dialog did not come up, or not as often as
        // scripted. The names that were shown are printed to tell which.
        EXPECT_TRUE(driver.used()) << driver.shown().join(u' ').toStdString();
        return driver.shown();
    }

    // Waits for the "lookInFolder" button, which is absent while the screen shows a read error. A
    // test of a failing read must therefore push the screen itself, or this wait would run out.
    RestorePointsScreen* openScreen() {
        auto* screen = new RestorePointsScreen(m_container.get());
        m_navigator->push(screen);
        EXPECT_TRUE(waitFor([&] { return screen->findChild<QPushButton*>(QStringLiteral("lookInFolder")); }));
        return screen;
    }
    // Returns the subtitles in the order the tiles are found in the screen, which the tests take
    // as the order of the list. Each tile must hold a "tileSubtitle" label, as the result of the
    // lookup is used without a check.
    static QStringList tileLines(QWidget* in) {
        QStringList lines;
        for (auto* tile : in->findChildren<QPushButton*>(QStringLiteral("backupTile")))
            lines << tile->findChild<QLabel*>(QStringLiteral("tileSubtitle"))->text();
        return lines;
    }
    // Taps the tile whose subtitle starts with `kind` and waits for the flow to run its course.
    QStringList tapTile(QWidget* screen, const QString& kind,
                        std::map<QString, std::deque<Answers::Answer>> answers) {
        Answers driver(std::move(answers));
        // Taps the first match and stops, so with two tiles of one kind the upper one is used. If
        // no tile matches, nothing is clicked and the wait below runs out, provided that answers
        // were scripted.
        for (auto* tile : screen->findChildren<QPushButton*>(QStringLiteral("backupTile")))
            if (tile->findChild<QLabel*>(QStringLiteral("tileSubtitle"))->text().startsWith(kind)) {
                tile->click();
                break;
            }
        // There is no handle to the flow here as there is in runHub, so the end is judged by the
        // scripted answers being used up. With no answers given this holds at once, and the caller
        // has to wait for the outcome itself.
        EXPECT_TRUE(waitFor([&] { return driver.used(); }, 20000)) << driver.shown().join(u' ').toStdString();
        // Work goes on after the last answer, such as closing a dialog or reloading the list. The
        // pause also lets an unexpected further dialog appear and be recorded while the driver is
        // still there.
        QTest::qWait(200);
        return driver.shown();
    }
    // Where the tests put backups that the screen should list by itself, as opposed to m_files,
    // from which files are picked by hand.
    QString backupFolder() const { return m_folders->downloads() + QStringLiteral("/Verdamira"); }

    // QTemporaryDir deletes its folder when the fixture is destroyed, so neither backups nor
    // restore points carry over to the next test.
    QTemporaryDir m_root;
    // Kept apart from m_root, so that an archive written for the picker does not turn up as a tile
    // on the screen.
    QTemporaryDir m_files;
    // Must be declared after m_root: members are initialized in the order of declaration, and this
    // one reads m_root.path().
    std::shared_ptr<FailingFolders> m_folders = std::make_shared<FailingFolders>(m_root.path());
    std::shared_ptr<PickerForRestores> m_picker = std::make_shared<PickerForRestores>();
    std::shared_ptr<test::FakePreferences> m_prefs = std::make_shared<test::FakePreferences>();
    Page* m_home = nullptr;
};

// The hub's dialog: the schema line only for this version, the warning first for any other;
// declining the warning or the confirmation changes nothing and says nothing.
TEST_F(RestoreFlowsTest, HubAsksWithTheSchemaLineOrTheVersionWarningFirst) {
    // The versions are taken relative to the current one, so the table stays right when the schema
    // version goes up. `shown` is the exact sequence of dialogs, which also proves that declining
    // the warning stops the flow before the confirmation.
    const struct {
        const char* name;
        int version;
        std::map<QString, std::deque<Answers::Answer>> answers;
        QStringList shown;
        bool schemaLine;
    } cases[] = {
        {"this version, cancelled",
         kCurrentSchemaVersion,
         {{RestoreFlows::kConfirmName, {Answers::click("confirmCancel")}}},
         {RestoreFlows::kConfirmName},
         true},
        {"older version, warning declined",
         kCurrentSchemaVersion - 1,
         {{"versionMismatchDialog", {Answers::click("versionCancel")}}},
         {QStringLiteral("versionMismatchDialog")},
         false},
        {"newer version, warning accepted, confirmation dismissed",
         kCurrentSchemaVersion + 1,
         {{"versionMismatchDialog", {Answers::click("versionRestoreAnyway")}},
          {RestoreFlows::kConfirmName, {Answers::reject()}}},
         {QStringLiteral("versionMismatchDialog"), RestoreFlows::kConfirmName},
         false},
    };
    // One dump serves for all three cases, because none of them may change the data.
    const QString before = dump();
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        m_picker->file =
            archive(test::exportDocument(json{{"flocks", json::array({flockRow("f1")})}}, c.version));
        // Stays false when the confirmation is not reached, which is what the declined warning
        // expects.
        bool schemaSeen = false;
        std::map<QString, std::deque<Answers::Answer>> answers = c.answers;
        // operator[] inserts an empty queue when the case has no answer for the confirmation. That
        // entry is erased again below, so that the script holds just the dialogs the case names.
        auto& confirm = answers[RestoreFlows::kConfirmName];
        if (!confirm.empty()) {
            // The scripted answer is copied out and captured by value, because the next statement
            // overwrites the place it is stored in. The wrapper looks at the dialog first and then
            // gives the original answer, which closes it.
            auto answer = confirm.front();
            confirm.front() = [&schemaSeen, answer](QWidget* dialog) {
                schemaSeen = dialog->findChild<QLabel*>(QStringLiteral("restoreSchema")) != nullptr;
                if (schemaSeen) {
                    EXPECT_EQ(dialog->findChild<QLabel*>(QStringLiteral("restoreSchema"))->text(),
                              QStringLiteral("Schema: v%1 (matches this app)").arg(kCurrentSchemaVersion));
                }
                answer(dialog);
            };
        } else {
            answers.erase(RestoreFlows::kConfirmName);
        }
        EXPECT_EQ(runHub(answers), c.shown);
        EXPECT_EQ(schemaSeen, c.schemaLine);
        EXPECT_EQ(snackText(), QString());
        EXPECT_EQ(dump(), before);
        // Restore points belong to a restore that goes ahead, so asking and declining must leave
        // none behind.
        EXPECT_EQ(restorePoints(), QStringList());
    }
    // One request per case, three in all, each limited to the two archive formats.
    EXPECT_EQ(m_picker->asked, QStringList(3, QStringLiteral("json,zip")));

    // An empty optional makes the picker answer as cancelled.
    m_picker->file.reset();
    EXPECT_EQ(runHub({}), QStringList()) << "a cancelled picker asks nothing";
    EXPECT_EQ(snackText(), QString());
}

// The warning, the details, the counts compared and the deletion sentence with its review.
TEST_F(RestoreFlowsTest, HubConfirmationShowsCountsAndWhatWouldBeLost) {
    m_picker->file = archive(test::exportDocument(json{{"flocks", json::array({flockRow("f1")})}}));
    // Filled by the callbacks below and reused by the later runs of this test, each of which
    // overwrites the ones it checks.
    QStringList counts, sentence, preview, kept;
    QString warning, exported;
    // The confirmation has two answers in its queue. The first reads the texts and opens the
    // review, the preview's own answer goes back, and then the second one cancels the
    // confirmation.
    runHub({{RestoreFlows::kConfirmName,
             {[&](QWidget* dialog) {
                  warning = labelTexts(dialog, "restoreWarningText").value(0);
                  exported = labelTexts(dialog, "restoreExported").value(0);
                  counts = labelTexts(dialog, "restoreCount");
                  sentence = labelTexts(dialog, "deletionSentence");
                  EXPECT_TRUE(hasLabel(dialog, QStringLiteral("Notable counts")));
                  Answers::click("reviewDeletions")(dialog);
              },
              Answers::click("confirmCancel")}},
            {"restoreDeletionPreviewDialog", {[&](QWidget* dialog) {
                 preview = labelTexts(dialog, "deletionGroupHeading");
                 kept = labelTexts(dialog, "deletionKeptText");
                 Answers::click("previewBack")(dialog);
             }}}});
    // Compares the end of the text alone, which leaves open how many current rows the sentence
    // starts with. That number covers more than the seeded flocks.
    EXPECT_TRUE(
        warning.endsWith(QStringLiteral(" current rows with the 1 rows from %1.\n\nA fresh snapshot of your "
                                        "current data is saved first, so "
                                        "this is itself undoable.")
                             .arg(DateFormats::yMMMdWithTime(QDateTime(QDate(2026, 3, 1), QTime(10, 30))))))
        << warning.toStdString();
    EXPECT_EQ(exported, QStringLiteral("Exported: Mar 1, 2026 10:30 AM")) << "the export time in local time";
    // The two seeded flocks against the single "f1" of the archive. Tables that are empty on both
    // sides get no line.
    EXPECT_EQ(counts, QStringList{QStringLiteral("\u2022 flocks: 2 on device \u2192 1 in backup")});
    // Every table the restore empties counts: the honey bucket the file started with goes too.
    EXPECT_EQ(sentence,
              QStringList{QStringLiteral(
                  "3 items on this device aren't in this backup and would be permanently deleted.")});
    // The groups add up to the number in the sentence: two flocks and one honey bucket make 3.
    EXPECT_EQ(preview, (QStringList{QStringLiteral("FLOCK (2)"), QStringLiteral("HONEY BUCKET (1)")}))
        << preview.join(u',').toStdString();
    // This device's identity stays: named, not listed.
    EXPECT_EQ(kept, QStringList{QStringLiteral("Kept on this device as they are: Device identity.")});

    // Empty on both sides: the heading without lines, and nothing would be lost.
    db().execute(QStringLiteral("DELETE FROM flocks"));
    // With the flocks and the bucket gone, an archive without rows has nothing left to delete.
    db().execute(QStringLiteral("DELETE FROM buckets"));
    json noTime = test::exportDocument(json::object());
    // Dropping the export time prepares the "unknown date" text, which is checked in the last run
    // of this test.
    noTime.erase("exported_at");
    m_picker->file = archive(noTime);
    // Both flags start at the opposite of the expected value, so a callback that did not run would
    // fail the checks. `counts` and `sentence` likewise still hold lines from the first run.
    bool headingSeen = false;
    bool reviewOffered = true;
    runHub({{RestoreFlows::kConfirmName, {[&](QWidget* dialog) {
                 headingSeen = hasLabel(dialog, QStringLiteral("Notable counts"));
                 counts = labelTexts(dialog, "restoreCount");
                 sentence = labelTexts(dialog, "deletionSentence");
                 reviewOffered =
                     dialog->findChild<QPushButton*>(QStringLiteral("reviewDeletions")) != nullptr;
                 Answers::click("confirmCancel")(dialog);
             }}}});
    EXPECT_TRUE(headingSeen);
    EXPECT_EQ(counts, QStringList());
    EXPECT_EQ(sentence, QStringList());
    EXPECT_FALSE(reviewOffered);

    // The garden's own export lacks only the log line of that very export, written after it.
    m_picker->file = ownExport();
    // Needs the review again, because the sentence gives just the number 1 and the heading is what
    // shows that the item is a log entry.
    runHub({{RestoreFlows::kConfirmName,
             {[&](QWidget* dialog) {
                  sentence = labelTexts(dialog, "deletionSentence");
                  exported = labelTexts(dialog, "restoreExported").value(0);
                  Answers::click("reviewDeletions")(dialog);
              },
              Answers::click("confirmCancel")}},
            {"restoreDeletionPreviewDialog", {[&](QWidget* dialog) {
                 preview = labelTexts(dialog, "deletionGroupHeading");
                 Answers::click("previewBack")(dialog);
             }}}});
    EXPECT_EQ(sentence, QStringList{QStringLiteral(
                            "1 item on this device isn't in this backup and would be permanently deleted.")});
    EXPECT_EQ(preview, QStringList{QStringLiteral("EXPORT LOG ENTRY (1)")})
        << preview.join(u',').toStdString();
    // This export was made with the real clock, so its exact time is not known. The English format
    // puts a comma before the year, and ", 20" matches any year of this century.
    EXPECT_TRUE(exported.contains(QStringLiteral(", 20"))) << exported.toStdString();

    // Without this the log entry would count as well, and the sentence would speak of 2 items. The
    // new flock is then the single row the archive lacks.
    db().execute(QStringLiteral("DELETE FROM export_logs"));
    db().execute(QStringLiteral("INSERT INTO flocks (id, name) VALUES ('f-new', 'New flock')"));
    m_picker->file = archive(noTime);
    runHub({{RestoreFlows::kConfirmName, {[&](QWidget* dialog) {
                 sentence = labelTexts(dialog, "deletionSentence");
                 exported = labelTexts(dialog, "restoreExported").value(0);
                 Answers::click("confirmCancel")(dialog);
             }}}});
    EXPECT_EQ(sentence, QStringList{QStringLiteral(
                            "1 item on this device isn't in this backup and would be permanently deleted.")});
    EXPECT_EQ(exported, QStringLiteral("Exported: unknown date"));
}

// The export time reads in the interface language's way, with the digits of the amounts.
TEST_F(RestoreFlowsTest, TheExportTimeFollowsTheInterfaceLanguage) {
    // One archive serves all languages, so the differences in the text come from the formatting
    // and not from the file.
    m_picker->file = archive(test::exportDocument(json{{"flocks", json::array({flockRow("f1")})}}));
    const std::pair<const char*, QString> cases[] = {
        {"fr", QStringLiteral("Exported: 1 mars 2026 10:30")},
        {"es", QStringLiteral("Exported: 1 mar 2026 10:30")},
        {"ar", QStringLiteral("Exported: 1 \u0645\u0627\u0631\u0633 2026 10:30 \u0635")},
    };
    for (const auto& [language, expected] : cases) {
        // The language is set outside the fixture and would outlive the test, which is why it is
        // cleared after the loop.
        LocalizationScope::install(QString::fromLatin1(language));
        QString exported;
        runHub({{RestoreFlows::kConfirmName, {[&](QWidget* dialog) {
                     exported = labelTexts(dialog, "restoreExported").value(0);
                     Answers::click("confirmCancel")(dialog);
                 }}}});
        // An EXPECT lets the loop go on after a mismatch. An ASSERT would leave the test at once
        // and skip the clearing, and the tests after it would run in the wrong language.
        EXPECT_EQ(exported, expected) << language;
    }
    LocalizationScope::clear();
}

// A long deletion list reads the shown columns a page at a time: 50 lines at first, more on
// "Show more", the heading and the sentence counting them all from the start.
TEST_F(RestoreFlowsTest, DeletionPreviewPagesItsRows) {
    // The number is padded to three digits, r000 to r119, so that sorting by id gives the order of
    // insertion. Unpadded, "r10" would sort before "r2" and the check of the first two lines would
    // depend on how the rows are sorted.
    for (int i = 0; i < 120; ++i)
        db().execute(
            QStringLiteral("INSERT INTO reminders (id, title, scheduled_for) VALUES (?, ?, 1772360000)"),
            {QStringLiteral("r%1").arg(i, 3, 10, QChar(u'0')), QStringLiteral("Task %1").arg(i)});
    // An archive without rows makes each of the 120 reminders a deletion, along with the rows that
    // were there before.
    m_picker->file = archive(test::exportDocument(json::object()));
    QStringList sentence, headings;
    std::vector<int> linesShown;
    QStringList firstLines;
    // Starts true so that the final check fails if the preview does not open.
    bool moreAtEnd = true;
    runHub({{RestoreFlows::kConfirmName,
             {[&](QWidget* dialog) {
                  sentence = labelTexts(dialog, "deletionSentence");
                  Answers::click("reviewDeletions")(dialog);
              },
              Answers::click("confirmCancel")}},
            {"restoreDeletionPreviewDialog", {[&](QWidget* dialog) {
                 headings = labelTexts(dialog, "deletionGroupHeading");
                 // The row labels of all groups share one object name, so the reminders are picked
                 // out by the word their lines begin with. It searches anew on each call, because
                 // paging adds labels.
                 const auto reminderLines = [&] {
                     QStringList lines;
                     for (const QString& line : labelTexts(dialog, "deletionRowText"))
                         if (line.startsWith(QStringLiteral("Reminder")))
                             lines << line;
                     return lines;
                 };
                 // Other groups may have such a button too. The right one is the one that still
                 // hides 120 - 50 = 70 rows. It is looked up before the first click, as its text
                 // changes with each page.
                 QPushButton* more = nullptr;
                 for (auto* button : dialog->findChildren<QPushButton*>(QStringLiteral("deletionShowMore")))
                     if (button->text().contains(QStringLiteral("(70 not shown yet)")))
                         more = button;
                 for (const int expected : {50, 100, 120}) {
                     // The rows arrive after the click, so each page is waited for. The sizes step
                     // by 50 and end with the remaining 20: 50, 100, 120.
                     EXPECT_TRUE(waitFor([&] { return reminderLines().size() == expected; }));
                     linesShown.push_back(static_cast<int>(reminderLines().size()));
                     // Keeps the first two lines of the first page, before any paging could move
                     // them.
                     if (expected == 50)
                         firstLines = reminderLines().mid(0, 2);
                     if (more && expected < 120)
                         more->click();
                 }
                 // Also false when the button was not found, but then the count would stay at 50
                 // and the waits for 100 and 120 would already have failed.
                 moreAtEnd = more && more->isVisible();
                 Answers::click("previewBack")(dialog);
             }}}});
    // 120 reminders, two flocks and one honey bucket make 123. The trailing space rules out a
    // longer number such as 1230.
    EXPECT_EQ(sentence.value(0).left(4), QStringLiteral("123 ")) << headings.join(u',').toStdString();
    EXPECT_TRUE(headings.contains(QStringLiteral("REMINDER (120)")));
    EXPECT_TRUE(headings.contains(QStringLiteral("FLOCK (2)")));
    EXPECT_EQ(linesShown, (std::vector<int>{50, 100, 120}));
    // Stops the test here if fewer lines came, because the checks below index into the list.
    ASSERT_EQ(firstLines.size(), 2);
    EXPECT_TRUE(firstLines[0].startsWith(QStringLiteral("Reminder: Task 0 \u00b7 ")))
        << firstLines[0].toStdString();
    // The separator after the number matters: without it "Task 10" would match as well.
    EXPECT_TRUE(firstLines[1].startsWith(QStringLiteral("Reminder: Task 1 \u00b7 "))) << "in storage order";
    EXPECT_FALSE(moreAtEnd);
}

// Applied behind "Restoring…": one record in the singular, gaps summed up with their details,
// failures of the file or of the restore told in the snack bar with the dialog gone.
TEST_F(RestoreFlowsTest, HubRestoresAndReportsTheOutcome) {
    m_picker->file = archive(test::exportDocument(json{{"flocks", json::array({flockRow("f1")})}}));
    QString text;
    // Starts true, so the later check also fails if the closing dialog did not come up.
    bool summary = true;
    const QStringList shown =
        runHub({{RestoreFlows::kConfirmName, {Answers::click("confirmAccept")}},
                {RestoreFlows::kCompleteName, {[&](QWidget* dialog) {
                     text = labelTexts(dialog, "dialogMessage").value(0);
                     summary =
                         dialog->findChild<QLabel*>(QStringLiteral("restoreGapSummary")) != nullptr ||
                         dialog->findChild<QPushButton*>(QStringLiteral("restoreGapDetails")) != nullptr;
                     Answers::click("confirmAccept")(dialog);
                 }}}});
    // The driver records the loading dialog under its class name, although no answer is scripted
    // for it. Its place in the list shows that it comes after the question and before the result.
    EXPECT_EQ(shown, (QStringList{RestoreFlows::kConfirmName, QStringLiteral("vd::LoadingDialog"),
                                  RestoreFlows::kCompleteName}));
    EXPECT_EQ(text, QStringLiteral("Restored 1 record from the backup. What it replaced was saved first as a "
                                   "restore point, so this restore can be undone from Backups and restore "
                                   "points."));
    EXPECT_FALSE(summary);
    // The two seeded flocks are gone and "f1" is in, so the restore replaces the data and does not
    // merge it.
    EXPECT_EQ(count("flocks"), 1);
    EXPECT_EQ(restorePoints().size(), 1);
    EXPECT_FALSE(m_window.findChild<LoadingDialog*>());

    // An older archive with a column this version dropped.
    json old = flockRow("f2");
    // Just one of the two rows carries the extra column, and both rows are still restored. The
    // column makes a single gap line.
    old["retired_column"] = 1;
    // The version must differ from kCurrentSchemaVersion, or the warning scripted below would not
    // come up and its answer would be left over.
    m_picker->file = archive(test::exportDocument(json{{"flocks", json::array({old, flockRow("f3")})}}, 140));
    QStringList gapLines;
    runHub({{"versionMismatchDialog", {Answers::click("versionRestoreAnyway")}},
            {RestoreFlows::kConfirmName, {Answers::click("confirmAccept")}},
            {RestoreFlows::kCompleteName,
             {[&](QWidget* dialog) {
                  text = labelTexts(dialog, "dialogMessage").value(0);
                  EXPECT_FALSE(labelTexts(dialog, "restoreGapSummary").value(0).isEmpty());
                  Answers::click("restoreGapDetails")(dialog);
              },
              Answers::click("confirmAccept")}},
            {"restoreGapDetailsDialog", {[&](QWidget* dialog) {
                 gapLines = labelTexts(dialog, "gapLine");
                 Answers::click("detailsClose")(dialog);
             }}}});
    EXPECT_TRUE(text.startsWith(QStringLiteral("Restored 2 records from the backup."))) << text.toStdString();
    EXPECT_EQ(gapLines.size(), 1);
    // One restore point for each of the two restores so far. The failures below must leave this
    // number as it is.
    EXPECT_EQ(restorePoints().size(), 2);

    // A file that is no backup: its message alone. A restore refused: its message, nothing changed.
    m_picker->file =
        test::writeBackupFile(m_files.path(), QStringLiteral("notes.zip"), "PK\x03\x04 truncated");
    // With nothing scripted and no dialog to wait for, the snack bar is the whole outcome.
    runHub({});
    EXPECT_EQ(snackText(), QStringLiteral("This file is damaged or is not a Verdamira backup."))
        << snackText().toStdString();
    // A backup whose data is declared larger than a restore reads names the limit.
    const QString huge = m_files.filePath(QStringLiteral("huge.zip"));
    // The archive declares 2^30 bytes for its entry, which is the 1,024 MB of the message, while
    // the zeros in it are made for 2^20 bytes, 1 MB. The refusal therefore follows from the
    // declared size and not from unpacking a gigabyte.
    test::writeRawZip(huge, QStringLiteral("garden-export.json"), test::deflatedZeros(1 << 20), 0,
                      quint64(1) << 30);
    m_picker->file = huge;
    runHub({});
    EXPECT_EQ(snackText(),
              QStringLiteral("This backup's data takes 1,024 MB, more than the 768 MB a restore can read."))
        << snackText().toStdString();
    // Well-formed JSON, but an array at the top where an object is required, so it gets past the
    // parser and fails on its shape.
    m_picker->file = test::writeBackupFile(m_files.path(), QStringLiteral("notes.json"), "[1, 2]");
    runHub({});
    EXPECT_EQ(snackText(), QStringLiteral("File is not valid JSON: the document is not a JSON object."))
        << snackText().toStdString();
    // Taken anew here, because the two restores above changed the data.
    const QString before = dump();
    // The bird refers to a flock that the archive does not contain. That does not stop the
    // question from being asked; the restore is refused after the user has accepted, and the data
    // must then be as before.
    m_picker->file = archive(test::exportDocument(
        json{{"birds",
              json::array({json{{"id", "b1"}, {"flock_id", "nowhere"}, {"acquired_date", 1700000000}}})}}));
    runHub({{RestoreFlows::kConfirmName, {Answers::click("confirmAccept")}}});
    EXPECT_EQ(
        snackText(),
        QStringLiteral("This backup cannot be restored: rows of birds refer to rows it does not hold."));
    EXPECT_EQ(dump(), before);
    // The refused restore adds no third restore point.
    EXPECT_EQ(restorePoints().size(), 2);
    EXPECT_FALSE(m_window.findChild<LoadingDialog*>());
}

// Each text and button of a dialog, by name, to compare one dialog with another word for word.
QStringList dialogTexts(QWidget* dialog) {
    // The entries have the form name=text, so two dialogs with equal words in different places
    // still differ. Empty labels are left out, while a button is listed even without text. The
    // order follows the widget tree, so a changed arrangement shows up too.
    QStringList texts;
    for (auto* label : dialog->findChildren<QLabel*>())
        if (!label->text().isEmpty())
            texts << label->objectName() + u'=' + label->text();
    for (auto* button : dialog->findChildren<QPushButton*>())
        texts << button->objectName() + u'=' + button->text();
    return texts;
}

// "Restore from backup" and "Pick a backup file" are one restore: the same file gets the same
// question, word for word, which says what is replaced, that a restore point is saved first, and
// what is deleted, with the list.
TEST_F(RestoreFlowsTest, BothWaysToRestoreAFileAskTheSameQuestion) {
    // Both ways get the same path. The name must not be that of a restore point, which would
    // change the title of the question.
    const QString file = archive(test::exportDocument(json{{"flocks", json::array({flockRow("f1")})}}),
                                 QStringLiteral("garden.json"));
    QStringList fromHub, fromPick;
    m_picker->file = file;
    // Cancelling leaves the data as it was, so the second question is asked about the same garden
    // and can be compared with the first.
    runHub({{RestoreFlows::kConfirmName, {[&](QWidget* dialog) {
                 fromHub = dialogTexts(dialog);
                 Answers::click("confirmCancel")(dialog);
             }}}});
    auto* screen = openScreen();
    {
        // runHub cannot be used here, as this restore starts from a button on the screen. The
        // driver is set up before the click for the same reason as there.
        Answers driver({{RestoreFlows::kConfirmName, {[&](QWidget* dialog) {
                             fromPick = dialogTexts(dialog);
                             Answers::click("confirmCancel")(dialog);
                         }}}});
        click(screen, "pickBackupFile");
        ASSERT_TRUE(waitFor([&] { return driver.used(); }, 10000));
    }
    EXPECT_EQ(fromHub, fromPick);
    // The two lists are equal by now, so looking at one of them is enough for the checks that
    // follow.
    const QString all = fromHub.join(u'\n');
    EXPECT_TRUE(
        all.contains(QStringLiteral("A fresh snapshot of your current data is saved first, so this is "
                                    "itself undoable.")))
        << all.toStdString();
    EXPECT_FALSE(all.contains(QStringLiteral("cannot be undone"))) << all.toStdString();
    EXPECT_TRUE(all.contains(QStringLiteral(
        "deletionSentence=3 items on this device aren't in this backup and would be permanently deleted.")))
        << all.toStdString();
    EXPECT_TRUE(all.contains(QStringLiteral("reviewDeletions=Review what will be deleted")));
}

// Both ways end alike too: the same file restored by each ends on the same dialog, word for
// word, which says what was restored and that the restore point of what it replaced undoes it.
TEST_F(RestoreFlowsTest, BothWaysToRestoreAFileEndWithTheSameMessage) {
    const QString file = archive(test::exportDocument(json{{"flocks", json::array({flockRow("f1")})}}),
                                 QStringLiteral("garden.json"));
    QStringList fromHub, fromPick;
    m_picker->file = file;
    // This restore really replaces the data. The second one then finds the garden equal to the
    // file, and must still report one restored record and save a restore point.
    runHub({{RestoreFlows::kConfirmName, {Answers::click("confirmAccept")}},
            {RestoreFlows::kCompleteName, {[&](QWidget* dialog) {
                 fromHub = dialogTexts(dialog);
                 Answers::click("confirmAccept")(dialog);
             }}}});
    ASSERT_EQ(restorePoints().size(), 1);
    auto* screen = openScreen();
    {
        Answers driver({{RestoreFlows::kConfirmName, {Answers::click("confirmAccept")}},
                        {RestoreFlows::kCompleteName, {[&](QWidget* dialog) {
                             fromPick = dialogTexts(dialog);
                             Answers::click("confirmAccept")(dialog);
                         }}}});
        click(screen, "pickBackupFile");
        ASSERT_TRUE(waitFor([&] { return driver.used(); }, 20000)) << driver.shown().join(u' ').toStdString();
    }
    // Each way saved its own restore point, even though the second had nothing different to
    // replace.
    EXPECT_EQ(restorePoints().size(), 2);
    EXPECT_EQ(count("flocks"), 1);
    EXPECT_EQ(fromHub, fromPick);
    const QString all = fromHub.join(u'\n');
    EXPECT_TRUE(all.contains(QStringLiteral("dialogTitle=Restore complete"))) << all.toStdString();
    EXPECT_TRUE(
        all.contains(QStringLiteral("dialogMessage=Restored 1 record from the backup. What it replaced was "
                                    "saved first as a restore point, "
                                    "so this restore can be undone from Backups and restore points.")))
        << all.toStdString();
    EXPECT_FALSE(all.contains(QStringLiteral("snapshot"))) << all.toStdString();
    EXPECT_FALSE(all.contains(QStringLiteral("reopen"))) << all.toStdString();
}

// The preview names each row it deletes as the user knows it (its name, its kind, amount and
// date, or the name of what it belongs to), and says how many rows go back to the backup's version.
TEST_F(RestoreFlowsTest, ThePreviewNamesWhatItDeletesAndCountsWhatItPutsBack) {
    // Parents go in before the rows that refer to them: profile, property, zone, then hive and
    // inspection. Each reference thus has its target when the row is inserted.
    db().execute(QStringLiteral("INSERT INTO user_profile (id, display_name) VALUES ('u', 'Ana')"));
    db().execute(
        QStringLiteral("INSERT INTO properties (id, user_profile_id, name) VALUES ('p', 'u', 'Farm')"));
    db().execute(QStringLiteral("INSERT INTO zones (id, property_id, name) VALUES ('z', 'p', 'Bed 25')"));
    db().execute(
        QStringLiteral("INSERT INTO hives (id, name, established_date) VALUES ('h', 'Hive C', 1700000000)"));
    db().execute(QStringLiteral("INSERT INTO hive_inspections (id, hive_id, inspected_at) VALUES ('i', 'h', "
                                "1751200000)"));
    // Noon in local time keeps the day the same when it is formatted in local time again.
    const QDateTime dec28(QDate(2025, 12, 28), QTime(12, 0));
    // Two entries that differ in type and amount, to see that both make it into the line. Whole
    // amounts are expected without decimals, "100 USD" for 100.0.
    for (const auto& [id, type, amount] : {std::tuple{"s", "sale", 100.0}, std::tuple{"e", "expense", 55.0}})
        db().execute(QStringLiteral("INSERT INTO finance_entries (id, entry_type, amount, currency_code, "
                                    "occurred_at, category) VALUES (?, ?, ?, 'USD', ?, 'other')"),
                     {QString::fromLatin1(id), QString::fromLatin1(type), amount, dec28.toSecsSinceEpoch()});
    // The backup holds the profile, the place and the two flocks as they are, one of them under
    // another name.
    const auto stored = [&](const char* table) {
        json rows = json::array();
        for (const ResultRow& row : db().select(QStringLiteral("SELECT * FROM ") + QLatin1String(table))) {
            json object = json::object();
            for (int i = 0; i < row.size(); ++i)
                object[row.name(i).toStdString()] = sqlValueToJson(row.at(i));
            rows.push_back(object);
        }
        return rows;
    };
    json doc = test::exportDocument(json::object());
    // These tables go into the archive, so their rows are not deletions. The zone, the hive, the
    // inspection, the two finance entries and the honey bucket are left out and will be listed.
    for (const char* table : {"user_profile", "properties", "flocks"})
        doc["tables"][table] = stored(table);
    // Changes one flock in the archive and leaves the other equal to the stored one. Only the
    // changed one may be counted as going back, hence "Flock (1)". Which of the two it is does not
    // matter.
    doc["tables"]["flocks"][0]["name"] = "Layers";
    m_picker->file = archive(doc);
    QStringList lines, reverted;
    runHub({{RestoreFlows::kConfirmName,
             {[&](QWidget* dialog) {
                  reverted = labelTexts(dialog, "revertedSentence");
                  Answers::click("reviewDeletions")(dialog);
              },
              Answers::click("confirmCancel")}},
            {"restoreDeletionPreviewDialog", {[&](QWidget* dialog) {
                 // Six rows are due: one zone, one hive, one inspection, two finance entries and
                 // one bucket. If they do not all come, the checks below name the missing line.
                 waitFor([&] { return labelTexts(dialog, "deletionRowText").size() >= 6; });
                 lines = labelTexts(dialog, "deletionRowText");
                 Answers::click("previewBack")(dialog);
             }}}});
    const QString day = DateFormats::yMMMd(dec28);
    // The zone is shown as "Plot", and the inspection, which has no name of its own, takes that of
    // its hive. Dates are built with the same formatter as in the app, so the check does not
    // depend on the time zone.
    for (const QString& line : {QStringLiteral("Hive: Hive C"), QStringLiteral("Plot: Bed 25"),
                                QStringLiteral("Hive inspection: Hive C · ") +
                                    DateFormats::yMMMd(QDateTime::fromSecsSinceEpoch(1751200000)),
                                QStringLiteral("Finance entry: Sale · 100 USD · ") + day,
                                QStringLiteral("Finance entry: Expense · 55 USD · ") + day})
        EXPECT_TRUE(lines.contains(line)) << line.toStdString() << " in " << lines.join(u'|').toStdString();
    EXPECT_EQ(reverted,
              QStringList{QStringLiteral("1 record here goes back to how the backup has it: Flock (1).")})
        << reverted.join(u'|').toStdString();
}

TEST_F(RestoreFlowsTest, AnEmptyFolderWithoutRestorePointsShowsBothEmptyTextsAndTheButtons) {
    // SetUp has created the folders, so this is a successful read of empty folders and not a
    // failed one.
    auto* screen = openScreen();
    EXPECT_EQ(labelTexts(screen, "noBackups"), QStringList{QStringLiteral("No backups here yet.")});
    EXPECT_TRUE(labelTexts(screen, "restorePointsNote")
                    .value(0)
                    .startsWith(QStringLiteral("No restore points yet.\n\n")));
    EXPECT_EQ(labelTexts(screen, "backupsHint").size(), 1);
    EXPECT_TRUE(hasLabel(screen, QStringLiteral("Backups in ") + BackupLocation::defaultLabel()));
    // The two buttons have to work without any backup listed, as they are then the way to reach an
    // archive kept elsewhere.
    for (const char* name : {"lookInFolder", "pickBackupFile"})
        EXPECT_TRUE(find(screen, name)->isEnabled()) << name;
    EXPECT_EQ(tileLines(screen), QStringList());
}

// A read that fails shows the reason in an error box with "Retry", which lists the folders again.
TEST_F(RestoreFlowsTest, AFailedReadOffersRetry) {
    m_folders->failing = true;
    // Built by hand, because openScreen waits for a button that does not exist while the read has
    // failed.
    auto* screen = new RestorePointsScreen(m_container.get());
    m_navigator->push(screen);
    auto* error = screen->findChild<ErrorBox*>(QStringLiteral("restorePointsError"));
    ASSERT_TRUE(error);
    // The box is there as soon as the screen is, but its text arrives with the result of the read.
    ASSERT_TRUE(waitFor([&] { return !error->text().isEmpty(); }));
    EXPECT_EQ(error->text(), QStringLiteral("Couldn't load your backups. Please try again."));
    EXPECT_FALSE(screen->findChild<QPushButton*>(QStringLiteral("lookInFolder")));
    // The cause has to be gone before the click, since the retry asks for the folder again.
    m_folders->failing = false;
    click(screen, "restorePointsRetry");
    EXPECT_TRUE(waitFor([&] { return screen->findChild<QPushButton*>(QStringLiteral("lookInFolder")); }));
    EXPECT_EQ(labelTexts(screen, "noBackups").size(), 1);
}

// Kinds from the name alone, sizes in whole kibibytes, restore points after the backups.
TEST_F(RestoreFlowsTest, TilesShowKindAndSize) {
    // A fixed time given to the files, so that the tile's date can be compared exactly.
    const QDateTime when(QDate(2026, 3, 5), QTime(15, 4));
    // An empty file could not be read as an archive, yet it is listed as a daily backup of 0 KB:
    // the list does not open the files.
    test::writeBackupFile(backupFolder(), QStringLiteral("verdamira-auto-2026-03-05-abc.zip"), QByteArray(),
                          when);
    // 1536 bytes are one and a half kibibytes and are shown as 2 KB. The file is a day older than
    // the daily backup and comes after it.
    test::writeBackupFile(backupFolder(), QStringLiteral("verdamira-export-2026-03-04.json"),
                          QByteArray(1536, 'x'), when.addDays(-1));
    // As new as the daily backup and newer than the export, but still listed last, so the two
    // groups are not mixed by date.
    test::writeBackupFile(ExportService::restorePointsDir(), QStringLiteral("verdamira-restore-point-1.zip"),
                          QByteArray(2048, 'x'), when);
    auto* screen = openScreen();
    EXPECT_EQ(tileLines(screen), (QStringList{QStringLiteral("Daily backup \u00b7 0 KB"),
                                              QStringLiteral("Saved export \u00b7 2 KB"),
                                              QStringLiteral("Restore point \u00b7 2 KB")}));
    EXPECT_TRUE(hasLabel(screen, DateFormats::yMMMdWithTime(when)));
    EXPECT_TRUE(labelTexts(screen, "restorePointsNote").value(0).startsWith(QStringLiteral("Each snapshot")));
}

// Cancelling the folder picker, the sheet or the file picker does nothing; a folder without
// archives shows its title and the empty text alone.
TEST_F(RestoreFlowsTest, CancellingAPickerOrTheSheetDoesNothing) {
    auto* screen = openScreen();
    {
        // The driver does nothing and just tells whether a dialog came up. That something does not
        // happen cannot be waited for, so a short fixed pause is used.
        test::ModalDriver driver([](QWidget*) {});
        click(screen, "lookInFolder");
        QTest::qWait(150);
        EXPECT_FALSE(driver.fired());
    }
    // Shows that the button did reach the picker, so the silence above comes from the cancelled
    // choice.
    EXPECT_EQ(m_picker->foldersAsked, 1);

    QTemporaryDir empty;
    m_picker->folder = empty.path();
    QStringList sheetTexts;
    // A value that no count can have, so a sheet that did not open is not mistaken for one with
    // zero tiles.
    int tiles = -1;
    {
        test::ModalDriver driver([&](QWidget* sheet) {
            for (auto* label : sheet->findChildren<QLabel*>())
                if (!label->text().isEmpty())
                    sheetTexts << label->text();
            tiles = static_cast<int>(sheet->findChildren<QPushButton*>(QStringLiteral("backupTile")).size());
            // Closes the sheet from within the callback, as the user would by dismissing it.
            qobject_cast<QDialog*>(sheet)->reject();
        });
        click(screen, "lookInFolder");
        ASSERT_TRUE(waitFor([&] { return driver.fired(); }));
    }
    // The list is compared as a whole, so any further text in the sheet would fail here.
    EXPECT_EQ(sheetTexts, (QStringList{QStringLiteral("Backups in ") + empty.path(),
                                       QStringLiteral("No backups found in ") + empty.path() + u'.'}));
    EXPECT_EQ(tiles, 0);

    {
        test::ModalDriver driver([](QWidget*) {});
        click(screen, "pickBackupFile");
        QTest::qWait(150);
        EXPECT_FALSE(driver.fired());
    }
    // One request with no extensions, unlike the hub, which asks for json and zip. Folder requests
    // are counted elsewhere and leave no entry here.
    EXPECT_EQ(m_picker->asked, QStringList{QString()}) << "any file may be picked";
    EXPECT_EQ(snackText(), QString());
}

// A file picked anywhere goes by its own name: a restore point is offered for re-applying.
TEST_F(RestoreFlowsTest, APickedFileIsOfferedByItsName) {
    auto* screen = openScreen();
    const json doc = test::exportDocument(json{{"flocks", json::array({flockRow("f1")})}});
    const QString before = dump();
    // The two names hold the same document, so a difference in the title can come from the name
    // alone.
    for (const auto& [name, title] :
         {std::pair{QStringLiteral("verdamira-restore-point-x.json"),
                    QStringLiteral("Re-apply this restore point?")},
          std::pair{QStringLiteral("garden.json"),
                    QStringLiteral("Replace ALL local data with this backup?")}}) {
        m_picker->file = archive(doc, name);
        QString seen, text;
        QStringList sentence;
        // A new driver for each pass, because its answers are used up after one question.
        Answers driver({{RestoreFlows::kConfirmName, {[&](QWidget* dialog) {
                             seen = labelTexts(dialog, "dialogTitle").value(0);
                             text = labelTexts(dialog, "restoreWarningText").value(0);
                             sentence = labelTexts(dialog, "deletionSentence");
                             Answers::click("confirmCancel")(dialog);
                         }}}});
        click(screen, "pickBackupFile");
        ASSERT_TRUE(waitFor([&] { return driver.used(); }, 10000));
        EXPECT_EQ(seen, title);
        EXPECT_TRUE(
            text.endsWith(QStringLiteral(" rows with the 1 rows from ") +
                          DateFormats::yMMMdWithTime(QDateTime(QDate(2026, 3, 1), QTime(10, 30))) +
                          QStringLiteral(".\n\nA fresh snapshot of your current data is saved first, so "
                                         "this is itself undoable.")))
            << text.toStdString();
        // The same for both names: calling a file a restore point changes the title but not what
        // would be deleted.
        EXPECT_EQ(sentence,
                  QStringList{QStringLiteral(
                      "3 items on this device aren't in this backup and would be permanently deleted.")})
            << sentence.join(u',').toStdString();
    }
    // Gives the cancelled flow time to end before the checks that nothing happened.
    QTest::qWait(100);
    EXPECT_EQ(dump(), before);
    EXPECT_EQ(snackText(), QString());
    EXPECT_EQ(restorePoints(), QStringList());
}

// A restore from a tile: the snack bar without gaps for 4 s, the restore point listed at the top;
// re-applying that one saves another; gaps give the action for 8 s.
TEST_F(RestoreFlowsTest, RestoringFromATileListsTheNewRestorePointFirst) {
    test::writeBackupFile(backupFolder(), QStringLiteral("verdamira-export-1.json"),
                          QByteArray::fromStdString(
                              test::exportDocument(json{{"flocks", json::array({flockRow("f1")})}}).dump()));
    auto* screen = openScreen();
    QString text;
    bool summary = true;
    // Shared by the first two restores. It overwrites `text` and `summary` each time, so they have
    // to be checked before the next restore.
    const auto readComplete = [&](QWidget* dialog) {
        text = labelTexts(dialog, "dialogMessage").value(0);
        summary = dialog->findChild<QPushButton*>(QStringLiteral("restoreGapDetails")) != nullptr;
        Answers::click("confirmAccept")(dialog);
    };
    QStringList shown = tapTile(screen, QStringLiteral("Saved export"),
                                {{RestoreFlows::kConfirmName, {Answers::click("confirmAccept")}},
                                 {RestoreFlows::kCompleteName, {readComplete}}});
    EXPECT_EQ(shown, (QStringList{RestoreFlows::kConfirmName, QStringLiteral("vd::LoadingDialog"),
                                  RestoreFlows::kCompleteName}));
    EXPECT_TRUE(
        text.startsWith(QStringLiteral("Restored 1 record from the backup. What it replaced was saved "
                                       "first as a restore point")))
        << text.toStdString();
    EXPECT_FALSE(summary);
    // The list reloads on its own after a restore. It now has the backup and the restore point,
    // with the restore point after the backup.
    ASSERT_TRUE(waitFor([&] { return tileLines(screen).size() == 2; }));
    EXPECT_TRUE(tileLines(screen).value(1).startsWith(QStringLiteral("Restore point")));
    EXPECT_EQ(count("flocks"), 1);

    // Re-applying it brings the two flocks back and saves a restore point of the one.
    QString title;
    // At this moment there is one restore point, so the tile is unambiguous. It holds the garden
    // from before the first restore.
    tapTile(screen, QStringLiteral("Restore point"),
            {{RestoreFlows::kConfirmName, {[&](QWidget* dialog) {
                  title = labelTexts(dialog, "dialogTitle").value(0);
                  Answers::click("confirmAccept")(dialog);
              }}},
             {RestoreFlows::kCompleteName, {readComplete}}});
    EXPECT_EQ(title, QStringLiteral("Re-apply this restore point?"));
    // One backup and two restore points: the one applied stays, and what it replaced is saved as
    // another.
    ASSERT_TRUE(waitFor([&] { return tileLines(screen).size() == 3; }));
    EXPECT_EQ(count("flocks"), 2);
    const QStringList points = restorePoints();
    ASSERT_EQ(points.size(), 2);
    EXPECT_TRUE(text.startsWith(QStringLiteral("Restored "))) << text.toStdString();
    // More than one row comes back, the two flocks among them, so the singular must not be used.
    EXPECT_FALSE(text.startsWith(QStringLiteral("Restored 1 record"))) << text.toStdString();

    // An older archive with a dropped column: the warning first, the gaps in the closing dialog.
    json old = flockRow("f2");
    old["retired_column"] = 1;
    test::writeBackupFile(
        backupFolder(), QStringLiteral("verdamira-auto-2.json"),
        QByteArray::fromStdString(test::exportDocument(json{{"flocks", json::array({old})}}, 139).dump()));
    // The file was put into the folder while the screen was open, so the screen has to be told to
    // list again. Two backups and two restore points make four tiles.
    screen->reload();
    ASSERT_TRUE(waitFor([&] { return tileLines(screen).size() == 4; }));
    QString gapSummary, detailsLabel;
    QStringList gapLines;
    shown = tapTile(screen, QStringLiteral("Daily backup"),
                    {{"versionMismatchDialog", {Answers::click("versionRestoreAnyway")}},
                     {RestoreFlows::kConfirmName, {Answers::click("confirmAccept")}},
                     {RestoreFlows::kCompleteName,
                      {[&](QWidget* dialog) {
                           text = labelTexts(dialog, "dialogMessage").value(0);
                           gapSummary = labelTexts(dialog, "restoreGapSummary").value(0);
                           // The button is looked up with a check, so that a missing one leaves an
                           // empty label and fails the comparison below.
                           if (auto* details =
                                   dialog->findChild<QPushButton*>(QStringLiteral("restoreGapDetails")))
                               detailsLabel = details->text();
                           Answers::click("restoreGapDetails")(dialog);
                       },
                       Answers::click("confirmAccept")}},
                     {"restoreGapDetailsDialog", {[&](QWidget* dialog) {
                          gapLines = labelTexts(dialog, "gapLine");
                          Answers::click("detailsClose")(dialog);
                      }}}});
    // The closing dialog is answered twice but is listed once, with the details opened on top of
    // it at the end.
    EXPECT_EQ(shown, (QStringList{QStringLiteral("versionMismatchDialog"), RestoreFlows::kConfirmName,
                                  QStringLiteral("vd::LoadingDialog"), RestoreFlows::kCompleteName,
                                  QStringLiteral("restoreGapDetailsDialog")}));
    EXPECT_TRUE(text.startsWith(QStringLiteral("Restored 1 record from the backup."))) << text.toStdString();
    EXPECT_FALSE(gapSummary.isEmpty());
    EXPECT_EQ(detailsLabel, QStringLiteral("See what's affected"));
    EXPECT_EQ(gapLines.size(), 1);
}

// What cannot be read says so after "Could not read this snapshot: "; a refused restore after
// "Restore failed: ", with nothing changed and no restore point left behind.
TEST_F(RestoreFlowsTest, TileFailuresAreToldWithTheirReason) {
    test::writeBackupFile(backupFolder(), QStringLiteral("verdamira-auto-bad.zip"), "PK\x03\x04 truncated");
    test::writeBackupFile(
        backupFolder(), QStringLiteral("verdamira-export-dangling.json"),
        QByteArray::fromStdString(
            test::exportDocument(
                json{{"birds", json::array({json{
                                   {"id", "b1"}, {"flock_id", "nowhere"}, {"acquired_date", 1700000000}}})}})
                .dump()));
    auto* screen = openScreen();
    // Taken after the screen has loaded, so anything that opening it writes is not mistaken for an
    // effect of the restores.
    const QString before = dump();
    // The file starts like a zip but cannot be read as one, so the flow ends before any question.
    // With no answers to use up, the message has to be waited for separately.
    EXPECT_EQ(tapTile(screen, QStringLiteral("Daily backup"), {}), QStringList());
    ASSERT_TRUE(waitFor([&] {
        return snackText() ==
               QStringLiteral(
                   "Could not read this snapshot: This file is damaged or is not a Verdamira backup.");
    })) << snackText().toStdString();
    tapTile(screen, QStringLiteral("Saved export"),
            {{RestoreFlows::kConfirmName, {Answers::click("confirmAccept")}}});
    // The snack bar may still show the message of the first failure, so the wait is for the new
    // beginning of the text and the exact comparison follows after it.
    ASSERT_TRUE(waitFor([&] { return snackText().startsWith(QStringLiteral("Restore failed: ")); }));
    EXPECT_EQ(snackText(),
              QStringLiteral("Restore failed: This backup cannot be restored: rows of birds refer to "
                             "rows it does not hold."));
    EXPECT_FALSE(m_window.findChild<LoadingDialog*>());
    EXPECT_EQ(dump(), before);
    EXPECT_EQ(restorePoints(), QStringList());
}

} // namespace
} // namespace vd
