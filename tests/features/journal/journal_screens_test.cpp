/*
 * Tests the journal list and its editor on a real window and database, with the clock fixed so
 * that entry dates are repeatable. A test adds rows or leaves the journal empty, shows the list,
 * waits for its state() to read "empty" or "list", and opens the editor from there; a successful
 * save returns to the same list page. Loads and writes finish later than the call that starts
 * them, so checks come after settle() or waitFor(). The last test only takes pictures.
 */
#include "data/services/journal/journal_service.h"
#include "data/tables/journal_entries_table.h"
#include "features/journal/journal_editor_screen.h"
#include "features/journal/journal_entry_list_model.h"
#include "features/journal/journal_screen.h"
#include "l10n/localization_scope.h"
#include "platform/clock.h"
#include "shared/outlined_field.h"

#include "support/modal_driver.h"
#include "support/screen_window_test.h"
#include "support/screenshot_looks.h"

#include <QLabel>
#include <QLineEdit>
#include <QListView>
#include <QPlainTextEdit>
#include <QPushButton>

namespace vd {
namespace {

// The zone is fixed as well as the time, so the expected entry dates do not depend on the machine.
// On this date Berlin is two hours ahead of UTC, so 09:00 here is 07:00 UTC.
const QDateTime kJournalNow(QDate(2026, 5, 20), QTime(9, 0), QTimeZone("Europe/Berlin"));

class JournalScreensTest : public test::ScreenWindowTest {
protected:
    // The clock is set before the base class builds its window and data, so nothing made there
    // sees the real time. TearDown goes the other way round and frees the clock last.
    void SetUp() override {
        Clock::setFixed(kJournalNow);
        ScreenWindowTest::SetUp();
    }
    void TearDown() override {
        ScreenWindowTest::TearDown();
        Clock::reset();
    }
    // Events can start data work and finished data work posts events back, so the two take turns.
    // Five rounds cover short chains of this kind; a step that takes longer needs waitFor().
    void settle() {
        for (int i = 0; i < 5; ++i) {
            QCoreApplication::processEvents();
            drainData();
        }
        QCoreApplication::processEvents();
    }
    // Opens the editor without an entry, which means a blank new one. The result is null if
    // another page is on top, so callers should check it before use.
    JournalEditorScreen* openNew(JournalScreen* list) {
        list->openEditor();
        settle();
        return qobject_cast<JournalEditorScreen*>(topPage());
    }
};

// The empty journal's hint has the height its lines need, wide and narrow.
TEST_F(JournalScreensTest, TheEmptyHintIsNotCut) {
    auto* list = showRoot(new JournalScreen(m_container.get()));
    ASSERT_TRUE(waitFor([&] { return list->state() == QStringLiteral("empty"); }));
    for (const int width : {1280, 700, 420}) {
        m_window.resize(width, 700);
        // The navigator is resized along with the window so the page has the new width at once;
        // settle() then lets the layouts finish.
        m_navigator->resize(width, 700);
        settle();
        auto* hint = list->findChild<QLabel*>(QStringLiteral("journalEmptyHint"));
        ASSERT_TRUE(hint && hint->isVisible()) << width;
        // The label wraps, so the height it needs depends on its width: at each size its real
        // height is compared with heightForWidth() of the width it was given. The width itself
        // stays at 420 or less even in the 1280 window.
        EXPECT_GE(hint->height(), hint->heightForWidth(hint->width())) << width;
        EXPECT_LE(hint->width(), 420) << width;
    }
}

// SAVE waits for visible notes; the first entry brings back the list with its card.
TEST_F(JournalScreensTest, AFirstEntryIsWrittenFromTheEmptyList) {
    auto* list = showRoot(new JournalScreen(m_container.get()));
    ASSERT_TRUE(waitFor([&] { return list->state() == QStringLiteral("empty"); }));
    auto* editor = openNew(list);
    ASSERT_TRUE(editor);
    EXPECT_FALSE(editor->saveButton()->isEnabled());
    editor->titleField()->edit()->setText(QStringLiteral("First frost"));
    EXPECT_FALSE(editor->saveButton()->isEnabled()) << "a title alone does not make an entry";
    // Spaces and a line break count as empty, so an entry needs at least one visible character in
    // the notes.
    editor->notesField()->setPlainText(QStringLiteral("  \n "));
    EXPECT_FALSE(editor->saveButton()->isEnabled());
    editor->notesField()->setPlainText(QStringLiteral("White lawn at dawn."));
    EXPECT_TRUE(editor->saveButton()->isEnabled());
    editor->setEntryDay(QDate(2005, 1, 1)); // before 2010: held at the first day offered
    EXPECT_EQ(editor->entryDay(), QDate(2010, 1, 1));
    editor->setEntryDay(QDate(2026, 5, 18));
    editor->saveButton()->click();
    // Pressed again at once, while the first save may still be running; the single row below shows
    // that the second press adds nothing.
    editor->saveButton()->click();
    ASSERT_TRUE(waitFor([&] { return topPage() == list && list->state() == QStringLiteral("list"); }));
    EXPECT_EQ(list->model()->rowCount(), 1);
    const auto rows = db().journalEntries().select();
    ASSERT_EQ(rows.size(), 1u);
    // Only the day is chosen, and it is stored as noon in the local zone: 18 May 12:00 in Berlin,
    // 10:00 UTC. The time of the fixed clock, 09:00, plays no part.
    EXPECT_EQ(rows[0].entryDate, QDateTime(QDate(2026, 5, 18), QTime(12, 0), QTimeZone("Europe/Berlin")));
}

// An edit of an entry deleted meanwhile keeps the text and offers to save it as new.
TEST_F(JournalScreensTest, AnEntryDeletedWhileEditedCanBeSavedAsNew) {
    const QString id = JournalService(db()).add({kJournalNow, {}, QStringLiteral("Bees on the willow")});
    auto* list = showRoot(new JournalScreen(m_container.get()));
    ASSERT_TRUE(waitFor([&] { return list->state() == QStringLiteral("list"); }));
    list->openEditor(list->model()->entryAt(0));
    auto* editor = qobject_cast<JournalEditorScreen*>(topPage());
    ASSERT_TRUE(editor);
    EXPECT_EQ(editor->notesField()->toPlainText(), QStringLiteral("Bees on the willow"));
    // Deletes the row behind the editor's back, after its text was loaded. The save then finds
    // nothing to update and has to ask.
    JournalService(db()).remove(id);
    editor->notesField()->setPlainText(QStringLiteral("Bees on the willow, and a wren"));
    // Accepts the offer to save as new. It is created before the click so that it is there when
    // the question appears.
    test::ModalDriver driver(
        [](QWidget* modal) { modal->findChild<QPushButton*>(QStringLiteral("confirmAccept"))->click(); });
    editor->saveButton()->click();
    ASSERT_TRUE(waitFor([&] { return driver.fired(); }));
    ASSERT_TRUE(waitFor([&] { return topPage() == list; }));
    const auto rows = db().journalEntries().select();
    ASSERT_EQ(rows.size(), 1u);
    // The text comes back under a new id; the deleted one is not brought to life again.
    EXPECT_NE(rows[0].id, id);
    EXPECT_EQ(rows[0].body, QStringLiteral("Bees on the willow, and a wren"));
}

// A failed write says so on the page and keeps the text.
TEST_F(JournalScreensTest, AFailedSaveKeepsTheTextAndSaysWhy) {
    // Reads are untouched by this trigger, so the list and editor open normally and only the
    // insert fails.
    db().execute(QStringLiteral("CREATE TRIGGER refuse BEFORE INSERT ON journal_entries BEGIN "
                                "SELECT RAISE(ABORT, 'no room'); END"));
    auto* list = showRoot(new JournalScreen(m_container.get()));
    auto* editor = openNew(list);
    editor->notesField()->setPlainText(QStringLiteral("Kept"));
    editor->saveButton()->click();
    auto* error = editor->findChild<QWidget*>(QStringLiteral("journalError"));
    ASSERT_TRUE(waitFor([&] { return error->isVisibleTo(editor); }));
    EXPECT_EQ(topPage(), editor);
    EXPECT_EQ(editor->notesField()->toPlainText(), QStringLiteral("Kept"));
    // The button must come back on after the failure, or the kept text could not be saved again.
    EXPECT_TRUE(editor->saveButton()->isEnabled());
}

// 20,000 entries are listed without building a widget per entry (the time to list them is
// measured by the journal screen's benchmark).
TEST_F(JournalScreensTest, ALongJournalIsOneListNotAWidgetPerEntry) {
    // One transaction for all the rows, since a commit for each of 20,000 inserts would make the
    // set-up far slower.
    db().transaction([&] {
        for (int i = 0; i < 20'000; ++i)
            db().execute(
                QStringLiteral("INSERT INTO journal_entries (id, entry_date, body) VALUES (?, ?, ?)"),
                {QStringLiteral("j%1").arg(i), kJournalNow.toSecsSinceEpoch() - i * 3600LL,
                 QStringLiteral("Entry %1: the robins are back in the hedge by the gate.").arg(i)});
    });
    auto* list = showRoot(new JournalScreen(m_container.get()));
    ASSERT_TRUE(waitFor([&] { return list->state() == QStringLiteral("list"); }, 20'000));
    // Forces a paint before the widgets are counted, so anything created only when rows are drawn
    // is part of the count.
    list->list()->viewport()->repaint();
    EXPECT_EQ(list->model()->rowCount(), 20'000);
    // Each entry is an hour older than the one before, so entry 0 is the newest and must be in row
    // 0. The colon is compared too: it tells "Entry 0:" from a longer number.
    EXPECT_EQ(list->model()->index(0, 0).data(JournalEntryListModel::PreviewRole).toString().left(8),
              QStringLiteral("Entry 0:"));
    EXPECT_LT(list->findChildren<QWidget*>().size(), 100) << "widgets on the journal page";
}

// Makes pictures for people to look at and compares nothing, so it is skipped unless a folder is
// set.
TEST_F(JournalScreensTest, Screenshots) {
    const QString folder = test::screenshotFolder();
    if (folder.isEmpty())
        GTEST_SKIP() << "VD_SCREENSHOTS is not set";
    JournalService journal(db());
    journal.add({kJournalNow.addDays(-1), QStringLiteral("First frost"),
                 QStringLiteral("White lawn at dawn; the dahlias are black.")});
    // The 300 letters are replaced five at a time, giving "word " 60 times: a long body that still
    // has places to wrap, in an entry without a title.
    journal.add({kJournalNow.addDays(-3),
                 {},
                 QString(300, u'x').replace(QStringLiteral("xxxxx"), QStringLiteral("word "))});
    for (const char* language : {"en", "ar"}) {
        LocalizationScope::install(QString::fromLatin1(language));
        m_window.setLayoutDirection(QLatin1String(language) == QLatin1String("ar") ? Qt::RightToLeft
                                                                                   : Qt::LeftToRight);
        // A new list is built for each language, after the language and direction are set, so its
        // texts are made in that language from the start.
        auto* list = showRoot(new JournalScreen(m_container.get()));
        ASSERT_TRUE(waitFor([&] { return list->state() == QStringLiteral("list"); }));
        test::ScreenshotLooks looks{folder, &m_window, m_navigator, [this] { settle(); },
                                    QString::fromLatin1(language)};
        looks.shoot(&m_window, QStringLiteral("journal-list"));
        list->openEditor(list->model()->entryAt(0));
        settle();
        looks.shoot(&m_window, QStringLiteral("journal-editor"));
    }
    // The language was installed for the whole process, not just this test, so English and
    // left-to-right are put back for whatever runs next.
    LocalizationScope::install(QStringLiteral("en"));
    m_window.setLayoutDirection(Qt::LeftToRight);
}

} // namespace
} // namespace vd
