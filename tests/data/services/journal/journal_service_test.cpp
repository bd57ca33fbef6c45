#include "data/db/garden_database.h"
#include "data/errors.h"
#include "data/services/journal/journal_service.h"
#include "data/tables/deleted_rows_table.h"
#include "platform/clock.h"
#include "support/temp_database.h"

#include <QTimeZone>
#include <gtest/gtest.h>

namespace vd {
namespace {

TEST(JournalPreviewTest, LongBodiesAreCutAtTheLimitAndNeverInsideACharacter) {
    const QString exact(140, u'a');
    EXPECT_EQ(JournalService::preview(exact), exact);
    EXPECT_EQ(JournalService::preview(exact + u'b'), exact + QStringLiteral("…"));
    // An emoji whose first half is unit 140: the cut goes before it.
    const QString emoji = QString(139, u'a') + QString::fromUtf8("🌱") + QStringLiteral("tail");
    const QString shown = JournalService::preview(emoji);
    EXPECT_EQ(shown, QString(139, u'a') + QStringLiteral("…"));
    EXPECT_FALSE(shown.at(shown.size() - 2).isHighSurrogate());
}

class JournalServiceTest : public ::testing::Test {
protected:
    GardenDatabase& db() { return m_db.db(); }
    static QDateTime noon(int day) {
        return QDateTime(QDate(2026, 5, day), QTime(12, 0), QTimeZone("Europe/Berlin"));
    }
    ScopedClock clock{QDateTime(QDate(2026, 5, 20), QTime(9, 0), QTimeZone("Europe/Berlin"))};
    test::TempDatabase m_db;
};

// Later days first; on one day the entry written later first, even within one second.
TEST_F(JournalServiceTest, EntriesListNewestDayFirstThenNewestWritten) {
    JournalService journal(db());
    const QString first = journal.add({noon(3), {}, QStringLiteral("first of the 3rd")});
    const QString second = journal.add({noon(3), {}, QStringLiteral("second of the 3rd")});
    const QString older = journal.add({noon(1), {}, QStringLiteral("the 1st, written last")});
    const QString later = journal.add({noon(9), {}, QStringLiteral("the 9th")});
    QStringList order;
    for (const auto& e : journal.entries())
        order << e.id;
    EXPECT_EQ(order, (QStringList{later, second, first, older}));
}

TEST_F(JournalServiceTest, TitlesAndNotesAreTrimmedAndBlankNotesRefused) {
    JournalService journal(db());
    const QString id = journal.add({noon(3), QStringLiteral("   "), QStringLiteral("  First frost  ")});
    const auto row = db().journalEntries().selectOne(QStringLiteral("id = ?"), {id});
    EXPECT_FALSE(row->title);
    EXPECT_EQ(row->body, QStringLiteral("First frost"));
    EXPECT_THROW(journal.add({noon(3), QStringLiteral("Title only"), QStringLiteral(" \n ")}),
                 InvalidDataException);
    EXPECT_EQ(db().journalEntries().select().size(), 1u);
}

// An edit keeps the creation time and link, and clearing the title removes it; an entry deleted
// meanwhile is told apart, so the editor can keep the text.
TEST_F(JournalServiceTest, AnEditKeepsWhatItDoesNotChangeAndADeletedEntryIsToldApart) {
    JournalService journal(db());
    const QString id = journal.add({noon(3), QStringLiteral("Frost"), QStringLiteral("White lawn")});
    db().execute(
        QStringLiteral("UPDATE journal_entries SET linked_entity_type = 'planting', linked_entity_id = 'p1' "
                       "WHERE id = ?"),
        {id});
    const auto before = *db().journalEntries().selectOne(QStringLiteral("id = ?"), {id});
    ScopedClock later(QDateTime(QDate(2026, 5, 21), QTime(8, 0), QTimeZone("Europe/Berlin")));
    EXPECT_TRUE(journal.update(id, {noon(4), {}, QStringLiteral("White lawn, thin ice")}));
    const auto after = *db().journalEntries().selectOne(QStringLiteral("id = ?"), {id});
    EXPECT_EQ(after.createdAt, before.createdAt);
    EXPECT_EQ(after.linkedEntityId, QStringLiteral("p1"));
    EXPECT_FALSE(after.title);
    EXPECT_EQ(after.entryDate, noon(4));
    EXPECT_GT(after.updatedAt, before.updatedAt);

    EXPECT_TRUE(journal.remove(id));
    EXPECT_FALSE(journal.remove(id));
    EXPECT_FALSE(journal.update(id, {noon(4), {}, QStringLiteral("lost?")}));
    const auto tombstones = db().deletedRows().select();
    ASSERT_EQ(tombstones.size(), 1u);
    EXPECT_EQ(tombstones[0].entityTable, QStringLiteral("journal_entries"));
    EXPECT_TRUE(tombstones[0].payloadJson);
}

} // namespace
} // namespace vd
